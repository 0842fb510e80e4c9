# Where an installation puts the program and its assets. The defaults suit a prefix of its own
# (bin/quellmoor, share/quellmoor/assets); the Debian package asks for games/ and
# share/games/quellmoor, as Debian's games do. The program finds its assets by the path from
# its own folder to theirs, so that a copy installed under any prefix finds them.
include(GNUInstallDirs)
set(QUELLMOOR_INSTALL_BINDIR "${CMAKE_INSTALL_BINDIR}" CACHE STRING
    "Where the program is installed, under the prefix")
set(QUELLMOOR_INSTALL_GAMEDATADIR "${CMAKE_INSTALL_DATADIR}/quellmoor" CACHE STRING
    "Where the game's assets/ folder is installed, under the prefix")
foreach(dir QUELLMOOR_INSTALL_BINDIR QUELLMOOR_INSTALL_GAMEDATADIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the prefix: ${${dir}}")
  endif()
endforeach()
cmake_path(RELATIVE_PATH QUELLMOOR_INSTALL_GAMEDATADIR BASE_DIRECTORY "${QUELLMOOR_INSTALL_BINDIR}"
           OUTPUT_VARIABLE QUELLMOOR_ASSETS_FROM_PROGRAM)
string(APPEND QUELLMOOR_ASSETS_FROM_PROGRAM "/assets")
