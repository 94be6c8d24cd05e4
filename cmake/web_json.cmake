# nlohmann-json for the web build: the header-only library of Debian's package,
# reached through a folder of its own in the build tree, since its
# /usr/include would bring the build machine's C library headers along.
set(VG_JSON_HEADERS /usr/include/nlohmann CACHE PATH "Folder of nlohmann-json's headers")
if(NOT EXISTS ${VG_JSON_HEADERS}/json.hpp)
  message(FATAL_ERROR "nlohmann-json is missing: install nlohmann-json3-dev (tools/install-deps.sh does).")
endif()
set(VG_JSON_INCLUDE ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${VG_JSON_INCLUDE})
file(CREATE_LINK ${VG_JSON_HEADERS} ${VG_JSON_INCLUDE}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                      INTERFACE_INCLUDE_DIRECTORIES ${VG_JSON_INCLUDE})

# toml++ likewise (scenario files).
set(VG_TOML_HEADERS /usr/include/toml++ CACHE PATH "Folder of toml++'s headers")
if(NOT EXISTS ${VG_TOML_HEADERS}/toml.h)
  message(FATAL_ERROR "toml++ is missing: install libtomlplusplus-dev (tools/install-deps.sh does).")
endif()
set(VG_TOML_INCLUDE ${CMAKE_BINARY_DIR}/toml-include)
file(MAKE_DIRECTORY ${VG_TOML_INCLUDE})
file(CREATE_LINK ${VG_TOML_HEADERS} ${VG_TOML_INCLUDE}/toml++ SYMBOLIC)
add_library(vg_toml INTERFACE)
target_include_directories(vg_toml SYSTEM INTERFACE ${VG_TOML_INCLUDE})
