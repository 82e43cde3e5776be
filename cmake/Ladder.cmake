# Test and benchmark folders hold one source file per executable, so a file
# that does not build yet never stops the others from building.
if(NOT EMSCRIPTEN)
  find_package(GTest REQUIRED)
endif()

# ladder_add_gtests([MAIN lib] LIBS lib...): every *_test.cpp beside the calling
# CMakeLists.txt becomes a GoogleTest executable registered with CTest. MAIN
# is the library holding main(), one that installs a front end
# (tests/mains); GoogleTest's own main by default.
function(ladder_add_gtests)
  cmake_parse_arguments(ARG "" "MAIN" "LIBS" ${ARGN})
  if(NOT ARG_MAIN)
    set(ARG_MAIN GTest::gtest_main)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(source ${sources})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest ${ARG_MAIN})
    gtest_discover_tests(${name}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      DISCOVERY_TIMEOUT 60)
  endforeach()
endfunction()

include(GoogleTest)

# ladder_add_benchmarks([MAIN lib] LIBS lib...): every *_bench.cpp becomes a
# Google Benchmark executable (not run by CTest: speed is measured, never
# asserted). MAIN as for ladder_add_gtests (bench/mains).
function(ladder_add_benchmarks)
  cmake_parse_arguments(ARG "" "MAIN" "LIBS" ${ARGN})
  if(NOT ARG_MAIN)
    set(ARG_MAIN benchmark::benchmark_main)
  endif()
  find_package(benchmark REQUIRED)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_bench.cpp)
  foreach(source ${sources})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark ${ARG_MAIN})
  endforeach()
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

# ladder_library(NAME GLOBS pattern... [EXCLUDE regex] LIBS lib...): a static
# library from the sources that match; an interface library while none exist
# yet, so that the targets linking it still configure.
function(ladder_library name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "GLOBS;LIBS" ${ARGN})
  set(patterns)
  foreach(g ${ARG_GLOBS})
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${g})
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()

# Adds every sub-folder that has a CMakeLists.txt.
function(ladder_add_subfolders)
  file(GLOB entries LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(entry ${entries})
    if(IS_DIRECTORY ${entry} AND EXISTS ${entry}/CMakeLists.txt)
      add_subdirectory(${entry})
    endif()
  endforeach()
endfunction()

# The environment of every test that runs a real window under Xvfb. In the
# sanitizer build Xvfb runs without GLX: Mesa's software GL driver leaks and is
# unloaded at exit, so its leaks can be neither named nor suppressed; SDL then
# draws with its software renderer, through the same calls of ours.
set(LADDER_WINDOW_TEST_ENVIRONMENT
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/window/lsan.supp")
if(CMAKE_CXX_FLAGS MATCHES "sanitize=address")
  list(APPEND LADDER_WINDOW_TEST_ENVIRONMENT "XVFB_EXTRA=-extension GLX")
endif()
