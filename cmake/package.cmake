# What `cmake --install` puts where (GNU layout under the prefix), and the
# Debian package `cpack -G DEB` makes of it. The fonts are embedded in the
# program at build time, so nothing of them is installed or depended on.
include(GNUInstallDirs)

# Files made at build time for installation: the manual page and the
# changelog compressed as Debian wants them (gzip -9n: best compression, no
# name or time stamp, so that every build gives the same bytes), and the icon
# in the sizes of the desktop's icon theme, drawn by tools/draw_icon.cpp.
set(VG_INSTALL_FILES_DIR ${CMAKE_CURRENT_BINARY_DIR}/install-files)
set(VG_MANUAL_GZ ${VG_INSTALL_FILES_DIR}/voltagriffin.1.gz)
set(VG_CHANGELOG_GZ ${VG_INSTALL_FILES_DIR}/changelog.gz)
foreach(source_and_output "doc/voltagriffin.1;${VG_MANUAL_GZ}" "doc/changelog;${VG_CHANGELOG_GZ}")
  list(GET source_and_output 0 source)
  list(GET source_and_output 1 output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VG_INSTALL_FILES_DIR}
    COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" gzip ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${output}
    DEPENDS ${source}
    COMMENT "Compressing ${source}"
    VERBATIM)
endforeach()

# The changelog's newest entry names the version this tree builds.
file(STRINGS doc/changelog VG_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT VG_CHANGELOG_TOP MATCHES "^voltagriffin \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "doc/changelog begins '${VG_CHANGELOG_TOP}': its newest entry must be "
                      "version ${PROJECT_VERSION}, the project's version")
endif()

add_executable(draw_icon tools/draw_icon.cpp)
target_link_libraries(draw_icon PRIVATE vg_machine PNG::PNG)
set(VG_ICON_SIZES 16 32 48 64 128 256)
set(VG_ICON_ARGUMENTS)
set(VG_ICON_FILES)
foreach(size ${VG_ICON_SIZES})
  set(icon ${VG_INSTALL_FILES_DIR}/icon-${size}.png)
  list(APPEND VG_ICON_ARGUMENTS ${size} ${icon})
  list(APPEND VG_ICON_FILES ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME voltagriffin.png)
endforeach()
add_custom_command(
  OUTPUT ${VG_ICON_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VG_INSTALL_FILES_DIR}
  COMMAND draw_icon ${VG_ICON_ARGUMENTS}
  DEPENDS draw_icon
  COMMENT "Drawing the icon"
  VERBATIM)
# Built with the program, so that installing after building only the program
# (make release) finds them.
add_custom_target(vg_install_files DEPENDS ${VG_MANUAL_GZ} ${VG_CHANGELOG_GZ} ${VG_ICON_FILES})
add_dependencies(voltagriffin vg_install_files)

install(TARGETS voltagriffin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped program still carries the compilers' names in its .comment
# section; a package has no use for them.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/voltagriffin\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")
install(FILES ${VG_MANUAL_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES doc/voltagriffin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The shipped lessons, for --scenario.
install(FILES ${VG_SCENARIO_FILES} scenarios/README.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/voltagriffin/scenarios)
install(FILES README.md doc/FONT-NOTICE.txt doc/copyright ${VG_CHANGELOG_GZ}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The package's maintainer: by default the packager Debian's own tools name
# (DEBFULLNAME and DEBEMAIL, as dch reads them), else the project's developers.
if(DEFINED ENV{DEBEMAIL} AND DEFINED ENV{DEBFULLNAME})
  set(VG_DEFAULT_MAINTAINER "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
  set(VG_DEFAULT_MAINTAINER "VOLTAGRIFFIN developers <voltagriffin@example.org>")
endif()
set(VG_PACKAGE_MAINTAINER "${VG_DEFAULT_MAINTAINER}"
    CACHE STRING "Maintainer named in the Debian package: Name <address>")
if(NOT VG_PACKAGE_MAINTAINER MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$")
  message(FATAL_ERROR "VG_PACKAGE_MAINTAINER is '${VG_PACKAGE_MAINTAINER}', not 'Name <address>'")
endif()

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
