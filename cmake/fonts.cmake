# Embeds the 8x14 (graphics screen) and 8x16 (window text screen) glyphs from
# Debian's console fonts (package console-setup-linux) into a generated
# source in the build tree. The fonts are read at build time only.
set(VG_CONSOLE_FONT_DIR /usr/share/consolefonts CACHE PATH "Folder of the PSF console fonts")
set(VG_FONT_8X14 ${VG_CONSOLE_FONT_DIR}/Lat15-VGA14.psf.gz)
set(VG_FONT_8X16 ${VG_CONSOLE_FONT_DIR}/Lat15-VGA16.psf.gz)
foreach(font ${VG_FONT_8X14} ${VG_FONT_8X16})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "Console font ${font} is missing: install the package console-setup-linux "
                        "(tools/install-deps.sh does).")
  endif()
endforeach()

find_package(ZLIB REQUIRED)
add_executable(psf_to_cpp tools/psf_to_cpp.cpp)
target_link_libraries(psf_to_cpp PRIVATE ZLIB::ZLIB)

set(VG_FONT_GENERATED ${CMAKE_CURRENT_BINARY_DIR}/generated/font_glyphs.cpp)
add_custom_command(
  OUTPUT ${VG_FONT_GENERATED}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND psf_to_cpp ${VG_FONT_GENERATED} ${VG_FONT_8X14} glyph_8x14 14 ${VG_FONT_8X16} glyph_8x16 16
  DEPENDS psf_to_cpp ${VG_FONT_8X14} ${VG_FONT_8X16}
  COMMENT "Embedding the 8x14 and 8x16 console fonts"
  VERBATIM)
set(VG_FONT_SOURCES ${VG_FONT_GENERATED})
