# The Debian package, made by CPack from the install rules (scripts/package). Debian's games
# go under /usr with the program in /usr/games and their data in /usr/share/games/<name>: the
# package preset sets those folders, and the program finds its assets there.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quellmoor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The maintainer, CPACK_PACKAGE_CONTACT, is set with the changelog (cmake/Desktop.cmake).
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn-based 3D archery duel between two castles")
# The summary above is the first line of the package's description; this follows it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quellmoor is a single-player, turn-based archery duel between two castles in a
3D scene. You press and drag back to aim: the drag sets the angle and the
force, a row of dots previews the flight, and on release every archer of your
castle shoots. The enemy castle answers.
.
Arrows stick where they land, bombs and hammers explode, balloons drop their
platforms when shot, and chests grant power-ups. Coins from every enemy archer
buy Army, Gear and Castle upgrades between levels, and the progress is kept
between runs.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # quellmoor_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends on the libraries the program links, as dpkg-shlibdeps finds them, and on the interface
# font, which the program reads from fonts-dejavu-core's path; recommends Mesa's GL drivers,
# whose software one draws where the machine has no other.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
