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

# The converter runs on the build machine. A cross build (the web page's)
# compiles it there with the build machine's own compiler.
if(CMAKE_CROSSCOMPILING)
  set(VG_HOST_CXX c++ CACHE STRING "The build machine's C++ compiler, for the font converter")
  set(VG_PSF_TO_CPP ${CMAKE_CURRENT_BINARY_DIR}/host/psf_to_cpp)
  add_custom_command(
    OUTPUT ${VG_PSF_TO_CPP}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/host
    COMMAND ${VG_HOST_CXX} -std=c++20 -O2 -o ${VG_PSF_TO_CPP}
            ${CMAKE_CURRENT_SOURCE_DIR}/tools/psf_to_cpp.cpp -lz
    DEPENDS tools/psf_to_cpp.cpp
    COMMENT "Building the font converter for the build machine"
    VERBATIM)
else()
  find_package(ZLIB REQUIRED)
  add_executable(psf_to_cpp tools/psf_to_cpp.cpp)
  target_link_libraries(psf_to_cpp PRIVATE ZLIB::ZLIB)
  set(VG_PSF_TO_CPP psf_to_cpp)
endif()

set(VG_FONT_GENERATED ${CMAKE_CURRENT_BINARY_DIR}/generated/font_glyphs.cpp)
add_custom_command(
  OUTPUT ${VG_FONT_GENERATED}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND ${VG_PSF_TO_CPP} ${VG_FONT_GENERATED} ${VG_FONT_8X14} glyph_8x14 14 ${VG_FONT_8X16} glyph_8x16 16
  DEPENDS ${VG_PSF_TO_CPP} ${VG_FONT_8X14} ${VG_FONT_8X16}
  COMMENT "Embedding the 8x14 and 8x16 console fonts"
  VERBATIM)
set(VG_FONT_SOURCES ${VG_FONT_GENERATED})
