# How the layers are built. Each library publishes an include folder of its
# own that holds nothing but a link named after its source folder, so that
# `#include "model/program.h"` works in the library and in whatever links it, and
# the header of a library it does not link is not found.
if(BUILD_TESTING)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

# The include folder published for `target`: build/include/<target>.
function(ladder_include_root target out)
  set(${out} ${CMAKE_BINARY_DIR}/include/${target} PARENT_SCOPE)
endfunction()

function(ladder_add_include_root target root)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# ladder_publish_folder(target folder): the whole source folder `folder`
# (relative to the source root), as `folder/...`.
function(ladder_publish_folder target folder)
  ladder_include_root(${target} root)
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  ladder_add_include_root(${target} ${root})
endfunction()

# ladder_publish_header(target header): one header (relative to the source
# root) under its own path, and no other file of its folder.
function(ladder_publish_header target header)
  ladder_include_root(${target} root)
  get_filename_component(folder ${root}/${header} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${header} ${root}/${header} SYMBOLIC)
  ladder_add_include_root(${target} ${root})
endfunction()

# ladder_library(NAME SOURCES file... [USES lib...] [USES_INSIDE lib...]):
# a static library of the calling folder that publishes the folder's headers.
# USES are the layers its headers and callers see; USES_INSIDE are what only
# its own sources call (their headers do not reach the library's users).
function(ladder_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;USES;USES_INSIDE" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_USES} PRIVATE ${ARG_USES_INSIDE})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  ladder_publish_folder(${name} ${folder})
endfunction()

# ladder_generator(NAME SOURCES source... [LIBS lib...]): a program the build
# runs to make a file, kept out of bin/. A cross build cannot run what it
# compiles: there NAME is the same program of the native build that
# cmake/Native.cmake makes first. Commands run it as $<TARGET_FILE:NAME>.
function(ladder_generator name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(CMAKE_CROSSCOMPILING)
    file(RELATIVE_PATH folder ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR})
    add_executable(${name} IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${LADDER_NATIVE_BUILD}/${folder}/${name})
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# The tests' and the benchmarks' own helpers, as `tests/...` and `bench/...`;
# the benchmarks build their programs with the tests' builders.
add_library(ladder_test_headers INTERFACE)
ladder_publish_folder(ladder_test_headers tests)
add_library(ladder_bench_headers INTERFACE)
ladder_publish_folder(ladder_bench_headers bench)
target_link_libraries(ladder_bench_headers INTERFACE ladder_test_headers)

# ladder_add_gtests(TESTS name... [MAIN lib | TEXT_WALK] LIBS lib...): each
# NAME.cpp beside the calling CMakeLists.txt becomes a GoogleTest executable
# registered with CTest. MAIN is the library holding main(), one that installs
# a front end (tests/mains); GoogleTest's own main by default. TEXT_WALK takes
# the scenario main that can walk the texts, and registers two more runs of
# each whole executable, NAME.text_walk.zh and NAME.text_walk.en, that fail on
# any text drawn outside the editor's catalogue.
function(ladder_add_gtests)
  cmake_parse_arguments(ARG "TEXT_WALK" "MAIN" "TESTS;LIBS" ${ARGN})
  if(ARG_TEXT_WALK)
    set(ARG_MAIN ladder_gtest_main_text_walk)
  elseif(NOT ARG_MAIN)
    set(ARG_MAIN GTest::gtest_main)
  endif()
  foreach(name ${ARG_TESTS})
    add_executable(${name} ${name}.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} ladder_test_headers
                          GTest::gtest ${ARG_MAIN})
    gtest_discover_tests(${name}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      DISCOVERY_TIMEOUT 60)
    if(ARG_TEXT_WALK)
      foreach(language zh en)
        add_test(NAME ${name}.text_walk.${language} COMMAND ${name}
                 WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
        set_tests_properties(${name}.text_walk.${language} PROPERTIES
                             ENVIRONMENT LADDER_TEXT_WALK=${language} LABELS text_walk)
      endforeach()
    endif()
  endforeach()
endfunction()

# ladder_add_benchmarks(BENCHMARKS name... [MAIN lib] LIBS lib...): each
# NAME.cpp becomes a Google Benchmark executable (not run by CTest: speed is
# measured, never asserted). MAIN as for ladder_add_gtests (bench/mains).
function(ladder_add_benchmarks)
  cmake_parse_arguments(ARG "" "MAIN" "BENCHMARKS;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  if(NOT ARG_MAIN)
    set(ARG_MAIN benchmark::benchmark_main)
  endif()
  foreach(name ${ARG_BENCHMARKS})
    add_executable(${name} ${name}.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} ladder_bench_headers
                          benchmark::benchmark ${ARG_MAIN})
  endforeach()
endfunction()

# The environment of every test that runs a real window under Xvfb. In the
# sanitizer build Xvfb runs without GLX: Mesa's software GL driver leaks and is
# unloaded at exit, so its leaks can be neither named nor suppressed; SDL then
# draws with its software renderer, through the same calls of ours. The tests
# read the screen through screen_pixels (tools/screen_pixels).
set(LADDER_WINDOW_TEST_ENVIRONMENT
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/platform/frontend_window/lsan.supp"
    "SCREEN_PIXELS=$<TARGET_FILE:screen_pixels>")
if(CMAKE_CXX_FLAGS MATCHES "sanitize=address")
  list(APPEND LADDER_WINDOW_TEST_ENVIRONMENT "XVFB_EXTRA=-extension GLX")
endif()

# ladder_window_tests(TESTS name... [LABELS label...] [PROPERTIES prop value...]):
# what every test of a real window has: that environment and the label window.
# Each starts a private Xvfb on a display of its own and works in a folder of
# its own, so the tests run beside each other and beside the rest of the suite.
# In the sanitizer build they run alone (RUN_SERIAL): each waits for what the
# window shows within seconds, which a sanitized editor under a full parallel
# run did not always meet.
function(ladder_window_tests)
  cmake_parse_arguments(ARG "" "" "TESTS;LABELS;PROPERTIES" ${ARGN})
  set(labels window ${ARG_LABELS})
  set(alone FALSE)
  if(CMAKE_CXX_FLAGS MATCHES "sanitize=address")
    set(alone TRUE)
  endif()
  set_tests_properties(${ARG_TESTS} PROPERTIES ENVIRONMENT "${LADDER_WINDOW_TEST_ENVIRONMENT}"
                       LABELS "${labels}" RUN_SERIAL ${alone} ${ARG_PROPERTIES})
endfunction()
