# The trainer as a web page, built with emscripten (make web): the same model,
# screens and dialogues on the web platform, the page in build-web/site/; and
# the model and headless tests built the same way and run under node, so that
# differences of WebAssembly and its C++ library show up in tests.

add_link_options(-sALLOW_MEMORY_GROWTH=1)

# The asyncify pass saves the call stack of a read that waits for the page
# in this many bytes, and stops the program when they do not suffice. The
# page's end-to-end run needs between 512 and 1024; this leaves room for the
# deeper dialogues.
set(VG_ASYNCIFY_STACK_SIZE 16384 CACHE STRING "Bytes of the asyncify stack of the web page")

set(VG_SITE_DIR ${CMAKE_BINARY_DIR}/site)
vg_add_layer(vg_web SOURCES ${VG_WEB_SOURCES} BELOW vg_host)
add_executable(voltagriffin_web src/main/web_main.cpp)
target_link_libraries(voltagriffin_web PRIVATE vg_web vg_commands)
target_compile_definitions(voltagriffin_web PRIVATE VG_VERSION="${PROJECT_VERSION}")
set_target_properties(voltagriffin_web PROPERTIES OUTPUT_NAME voltagriffin
                      RUNTIME_OUTPUT_DIRECTORY ${VG_SITE_DIR})
target_link_options(voltagriffin_web PRIVATE -sASYNCIFY
                    -sASYNCIFY_STACK_SIZE=${VG_ASYNCIFY_STACK_SIZE} -sENVIRONMENT=web)

# The grading page's program: the instructor's grading, called by grade.js.
add_executable(voltagriffin_grade src/main/grade_page_main.cpp)
target_link_libraries(voltagriffin_grade PRIVATE vg_commands)
set_target_properties(voltagriffin_grade PROPERTIES OUTPUT_NAME voltagriffin-grade
                      RUNTIME_OUTPUT_DIRECTORY ${VG_SITE_DIR})
target_link_options(voltagriffin_grade PRIVATE --no-entry -sENVIRONMENT=web
                    -sEXPORTED_FUNCTIONS=_vg_grade_transcripts,_malloc,_free
                    -sEXPORTED_RUNTIME_METHODS=stringToUTF8,lengthBytesUTF8,UTF8ToString)

# The page's own files beside the program.
set(VG_PAGE_FILES index.html page.js session_store.js scorm12.js style.css favicon.svg
    manifest.webmanifest service-worker.js)
# The instructor's grading page beside it (not in the course package: it
# names the faults a transcript missed).
set(VG_GRADE_PAGE_FILES grade.html grade.js)
set(VG_PAGE_OUTPUTS)
foreach(file ${VG_PAGE_FILES} ${VG_GRADE_PAGE_FILES})
  add_custom_command(
    OUTPUT ${VG_SITE_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/web/${file} ${VG_SITE_DIR}/${file}
    DEPENDS web/${file}
    VERBATIM)
  list(APPEND VG_PAGE_OUTPUTS ${VG_SITE_DIR}/${file})
endforeach()
# The scenarios, for ?scenario=NAME.
foreach(file ${VG_SCENARIO_FILES})
  add_custom_command(
    OUTPUT ${VG_SITE_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/${file} ${VG_SITE_DIR}/${file}
    DEPENDS ${file}
    VERBATIM)
  list(APPEND VG_PAGE_OUTPUTS ${VG_SITE_DIR}/${file})
endforeach()
add_custom_target(vg_site ALL DEPENDS ${VG_PAGE_OUTPUTS} voltagriffin_web voltagriffin_grade)

# The page as one SCORM 1.2 package for a course's learning system (make
# scorm): imsmanifest.xml naming every file, and the files, in one zip.
set(VG_SCORM_FILES ${VG_PAGE_FILES} voltagriffin.js voltagriffin.wasm ${VG_SCENARIO_FILES})
set(VG_SCORM_FILE_LINES)
foreach(file ${VG_SCORM_FILES})
  string(APPEND VG_SCORM_FILE_LINES "      <file href=\"${file}\"/>\n")
endforeach()
string(STRIP "${VG_SCORM_FILE_LINES}" VG_SCORM_FILE_LINES)
set(VG_SCORM_FILE_LINES "      ${VG_SCORM_FILE_LINES}")
configure_file(web/imsmanifest.xml.in ${CMAKE_BINARY_DIR}/scorm/imsmanifest.xml @ONLY)
set(VG_SCORM_ZIP ${CMAKE_BINARY_DIR}/voltagriffin-scorm12.zip)
add_custom_command(
  OUTPUT ${VG_SCORM_ZIP}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/scorm/imsmanifest.xml ${VG_SITE_DIR}/imsmanifest.xml
  COMMAND ${CMAKE_COMMAND} -E rm -f ${VG_SCORM_ZIP}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${VG_SCORM_ZIP} --format=zip imsmanifest.xml ${VG_SCORM_FILES}
  WORKING_DIRECTORY ${VG_SITE_DIR}
  DEPENDS vg_site ${CMAKE_BINARY_DIR}/scorm/imsmanifest.xml ${VG_PAGE_OUTPUTS}
  VERBATIM)
add_custom_target(vg_scorm ALL DEPENDS ${VG_SCORM_ZIP})

# Programs run under node: the tests and the timing of the simulation. This
# emscripten loads their .wasm with fetch where node has one: node's must be off.
set(VG_NODE_LINK_OPTIONS -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
set(VG_NODE node --no-experimental-fetch)

set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

enable_testing()
add_executable(vg_model_tests ${VG_MODEL_TEST_SOURCES})
target_link_libraries(vg_model_tests PRIVATE vg_model gtest gtest_main)
target_compile_definitions(vg_model_tests PRIVATE VG_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
target_link_options(vg_model_tests PRIVATE ${VG_NODE_LINK_OPTIONS})
target_compile_options(vg_model_tests PRIVATE -ffp-contract=off)
add_test(NAME wasm_model_tests COMMAND ${VG_NODE} $<TARGET_FILE:vg_model_tests>)

add_executable(vg_headless_tests ${VG_HEADLESS_TEST_SOURCES})
target_link_libraries(vg_headless_tests PRIVATE vg_commands gtest gmock gtest_main)
target_compile_definitions(vg_headless_tests PRIVATE VG_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
target_link_options(vg_headless_tests PRIVATE ${VG_NODE_LINK_OPTIONS})
# WebAssembly has no processes and no FIFOs: a printer command cannot start
# there (the printer tests of commands are named PrinterTest.ACommand...).
add_test(NAME wasm_headless_tests COMMAND ${VG_NODE} $<TARGET_FILE:vg_headless_tests>
         --gtest_filter=-PrinterTest.ACommand*:PrinterTest.AFifo*)

# The random-input soak of the whole trainer on the headless platform, as
# WebAssembly: the screens and dialogues the page runs, through every path
# the soak finds.
add_executable(vg_soak tests/soak/soak.cpp)
target_link_libraries(vg_soak PRIVATE vg_ui)
target_include_directories(vg_soak PRIVATE tests)
target_link_options(vg_soak PRIVATE ${VG_NODE_LINK_OPTIONS})
add_test(NAME wasm_soak_short COMMAND ${VG_NODE} $<TARGET_FILE:vg_soak> --events 100000 --quiet)

# The native program of `make build`, whose --replay checks the page's transcripts.
set(VG_NATIVE_PROGRAM ${CMAKE_CURRENT_SOURCE_DIR}/build/voltagriffin CACHE FILEPATH
    "The native program the page's tests replay transcripts with")
# The page in the system's headless Chromium (playwright-core from npm ci,
# which needs node's fetch), one test file a run: web_NAME_e2e runs
# tests/web/NAME.test.mjs.
foreach(name page screen_reader keyboard clicks nothing_lost layout offline scenario phone student
        scorm grade hint_button)
  add_test(NAME web_${name}_e2e
           COMMAND node --test ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/${name}.test.mjs)
  set_tests_properties(web_${name}_e2e PROPERTIES LABELS e2e TIMEOUT 180 RUN_SERIAL TRUE ENVIRONMENT
    "VG_SITE_DIR=${VG_SITE_DIR};VG_SCREENSHOT_DIR=${CMAKE_BINARY_DIR}/screenshots;VG_NATIVE_PROGRAM=${VG_NATIVE_PROGRAM};VG_SCORM_ZIP=${VG_SCORM_ZIP}")
endforeach()

add_executable(vg_web_bench bench/simulation_timing.cpp)
target_link_libraries(vg_web_bench PRIVATE vg_model)
target_link_options(vg_web_bench PRIVATE ${VG_NODE_LINK_OPTIONS})
add_executable(vg_web_debrief_bench bench/debrief_timing.cpp)
target_link_libraries(vg_web_debrief_bench PRIVATE vg_model)
target_link_options(vg_web_debrief_bench PRIVATE ${VG_NODE_LINK_OPTIONS})
