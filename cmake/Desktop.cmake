# What an installation brings to the desktop: the menu entry, the AppStream metadata, the icon
# at every size of the hicolor theme, the manual page, the copyright file and the changelog.
# An optimised build also installs the program stripped, its debug information split off into
# quellmoor.debug beside the built program. The Debian package is made from these rules
# (cmake/Package.cmake).
set(QUELLMOOR_RELEASE_DATE "2026-12-25")  # of the release named by the project's version
set(QUELLMOOR_RELEASE_TIME "Fri, 25 Dec 2026 12:00:00 +0000")  # the same, as Debian writes it
set(CPACK_PACKAGE_CONTACT "Quellmoor developers <quellmoor@example.org>" CACHE STRING
    "The maintainer, named by the Debian package and its changelog")
set(QUELLMOOR_PICTURES_URL "https://example.org/quellmoor/docs" CACHE STRING
    "Where the README's pictures (docs/*.png) are published: the AppStream screenshots")

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(generated ${PROJECT_BINARY_DIR}/packaging)
set(QUELLMOOR_METAINFO ${generated}/org.quellmoor.Quellmoor.metainfo.xml)
configure_file(${packaging}/quellmoor.metainfo.xml.in ${QUELLMOOR_METAINFO} @ONLY)
configure_file(${packaging}/quellmoor.6.in ${generated}/quellmoor.6 @ONLY)
configure_file(${packaging}/changelog.in ${generated}/changelog @ONLY)
# The manual page and the changelog are installed compressed, as Debian's are, without a time
# stamp (-n) so that builds are alike. They are made as the build is configured (a change to
# either configures again), so that installing needs nothing built but the program.
foreach(page quellmoor.6 changelog)
  execute_process(COMMAND gzip -9 -n -c ${generated}/${page}
                  OUTPUT_FILE ${generated}/${page}.gz COMMAND_ERROR_IS_FATAL ANY)
endforeach()

install(FILES ${packaging}/quellmoor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUELLMOOR_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256 512)
  install(FILES ${packaging}/icons/quellmoor-${size}.png RENAME quellmoor.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${packaging}/icons/quellmoor.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${generated}/quellmoor.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${packaging}/copyright ${generated}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The built program keeps its debug information (benchmarks, gdb). Installing splits it off into
# quellmoor.debug beside the built program and installs a stripped copy that names that file
# (gdb finds it there with `symbol-file`, or beside the installed program).
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  if(NOT CMAKE_OBJCOPY)
    message(FATAL_ERROR "objcopy (binutils) is needed to split off the debug information")
  endif()
  set(installed "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QUELLMOOR_INSTALL_BINDIR}/quellmoor")
  install(CODE "
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --only-keep-debug \"$<TARGET_FILE:quellmoor>\"
                            \"$<TARGET_FILE:quellmoor>.debug\"
                    COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --strip-all
                            \"--add-gnu-debuglink=$<TARGET_FILE:quellmoor>.debug\" \"${installed}\"
                    COMMAND_ERROR_IS_FATAL ANY)
    message(STATUS \"Stripped: ${installed} (debug information in $<TARGET_FILE:quellmoor>.debug)\")")
endif()
