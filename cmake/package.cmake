# What `cmake --install` puts where (GNU layout under the prefix), and the
# Debian package `cpack -G DEB` makes of it. The fonts are embedded in the
# program at build time, so nothing of them is installed or depended on.
include(GNUInstallDirs)

install(TARGETS voltagriffin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES doc/voltagriffin.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES doc/voltagriffin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES README.md doc/FONT-NOTICE.txt DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(VG_PACKAGE_MAINTAINER "VOLTAGRIFFIN developers <voltagriffin@example.org>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_PACKAGE_NAME voltagriffin)
set(CPACK_PACKAGE_VENDOR "VOLTAGRIFFIN developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "trainer for electronic fault-finding on a simulated transistor amplifier")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Hidden faults are planted in a two-stage transistor audio amplifier, modelled\n"
  "by nodal analysis, for the student to find with a simulated oscilloscope,\n"
  "ohm-meter and capacitor checker, then replace and be billed for. It runs in a\n"
  "terminal or in a window that shows the schematic.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VG_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# dpkg-shlibdeps names the Debian packages of the libraries the program links
# (ncurses, SDL2, the C and C++ runtimes).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_GENERATOR DEB)
include(CPack)
