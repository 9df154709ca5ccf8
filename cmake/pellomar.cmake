# Build rules shared by every folder: one target a folder, globbed sources, the layer order and the third-party targets.
include_guard(GLOBAL)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/archive)

find_program(PELLOMAR_CCACHE ccache)
if(PELLOMAR_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${PELLOMAR_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${PELLOMAR_CCACHE})
endif()
# Precompiled headers make each checkout's objects differ from every other's, so where several checkouts share one
# compiler cache (ccache's base_dir is set) the shared cache saves more and they are left off.
set(pellomar_pch_default ON)
if(PELLOMAR_CCACHE)
  execute_process(COMMAND ${PELLOMAR_CCACHE} --get-config base_dir OUTPUT_VARIABLE pellomar_ccache_base
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(pellomar_ccache_base)
    set(pellomar_pch_default OFF)
  endif()
endif()
option(PELLOMAR_PCH "Precompile the headers that nearly every file includes" ${pellomar_pch_default})
find_program(PELLOMAR_SYMBOLIZER NAMES llvm-symbolizer-16 llvm-symbolizer)
find_program(PELLOMAR_MOLD mold)
if(PELLOMAR_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

set(PELLOMAR_SANITIZE "" CACHE STRING "Sanitizers to build with, e.g. address;undefined")
option(PELLOMAR_FUZZ "Build the libFuzzer targets" OFF)
if(PELLOMAR_FUZZ)
  # Coverage for the code under test too, not only for the fuzz targets' own files.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(PELLOMAR_SANITIZE)
  list(JOIN PELLOMAR_SANITIZE "," sanitizers)
  add_compile_options(-fsanitize=${sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=${sanitizers})
endif()

# Warnings apply to our own code only; third-party headers come in as system headers.
# In debugging and sanitizer builds every layer is a shared library: each of the many test programs then links only its
# own objects, where linking every layer into each cost minutes and gigabytes. Release builds link statically.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  set(PELLOMAR_LAYER_KIND STATIC)
else()
  set(PELLOMAR_LAYER_KIND SHARED)
endif()

set(PELLOMAR_WARNINGS -Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers)

set(PELLOMAR_LAYERS platform utils core ui bridge content engines game_kit lesson notation recording practice games devscenes app
    CACHE INTERNAL "Folders of src/ from the lowest up; each includes only those before it")

include(${CMAKE_CURRENT_LIST_DIR}/third_party.cmake)

# Adds every direct sub-folder of the given roots (and of tests/ and benchmarks/, every folder at any depth) that has a
# CMakeLists.txt.
function(pellomar_add_folders)
  foreach(root IN LISTS ARGN)
    if(root STREQUAL "tests" OR root STREQUAL "benchmarks")
      file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${root}/*/CMakeLists.txt)
    else()
      file(GLOB lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${root}/*/CMakeLists.txt)
    endif()
    list(SORT lists)
    foreach(list IN LISTS lists)
      get_filename_component(dir ${list} DIRECTORY)
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
      add_subdirectory(${dir} ${CMAKE_BINARY_DIR}/folders/${rel})
    endforeach()
  endforeach()
endfunction()

function(_pellomar_sources out dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  list(SORT sources)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/pellomar_dirs.h
     CONTENT "#pragma once\n// Where the checkout and its build lie: assets, samples, test files and built media are read from them.\n#define PELLOMAR_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\"\n#define PELLOMAR_BINARY_DIR \"${CMAKE_BINARY_DIR}\"\n")

# The headers that nearly every file includes: precompiled, or else included at the top of every file, so that a file
# compiles alike either way.
function(pellomar_common_headers target)
  if(PELLOMAR_PCH)
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
  else()
    target_compile_options(${target} PRIVATE "SHELL:-include ${PROJECT_SOURCE_DIR}/cmake/pch.h")
  endif()
endfunction()

function(_pellomar_common target)
  target_compile_options(${target} PRIVATE ${PELLOMAR_WARNINGS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  # The checkout's path comes from a generated header, not a definition on every command line, so that one compiler
  # cache serves every checkout of the tree.
  target_include_directories(${target} PUBLIC ${CMAKE_BINARY_DIR}/generated)
endfunction()

# pellomar_layer(NAME [DEPS lower layers...] [LIBS third-party targets...] [PUBLIC_LIBS ...])
function(pellomar_layer name)
  cmake_parse_arguments(arg "" "" "DEPS;LIBS;PUBLIC_LIBS" ${ARGN})
  _pellomar_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(pellomar_${name} ${PELLOMAR_LAYER_KIND} ${sources})
  _pellomar_common(pellomar_${name})
  # No export macro: the layers' objects compile alike either way, so switching kinds only relinks.
  set_target_properties(pellomar_${name} PROPERTIES DEFINE_SYMBOL "")
  foreach(dep IN LISTS arg_DEPS)
    target_link_libraries(pellomar_${name} PUBLIC pellomar_${dep})
  endforeach()
  target_link_libraries(pellomar_${name} PRIVATE ${arg_LIBS} PUBLIC ${arg_PUBLIC_LIBS})
  pellomar_common_headers(pellomar_${name})
endfunction()

# pellomar_native_lib(NAME SOURCES ... [LIBS ...]): a stand-in for one of the native libraries, as lib<NAME>.so.
function(pellomar_native_lib name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${arg_SOURCES})
  target_compile_options(${name} PRIVATE ${PELLOMAR_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${arg_LIBS})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden C_VISIBILITY_PRESET hidden)
  add_dependencies(pellomar_natives ${name})
endfunction()
if(NOT TARGET pellomar_natives)
  add_custom_target(pellomar_natives)
endif()

# pellomar_tool(NAME SOURCES ... [LINKS ...]): a command-line tool of tools/, built by `make build`.
function(pellomar_tool name)
  cmake_parse_arguments(arg "" "" "LINKS;SOURCES" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  _pellomar_common(${name})
  target_link_libraries(${name} PRIVATE ${arg_LINKS})
  add_dependencies(pellomar_tools ${name})
endfunction()
if(NOT TARGET pellomar_tools)
  add_custom_target(pellomar_tools)
endif()

# pellomar_test(NAME [SHARDS N] [LINKS ...] [SOURCES ...]): one GoogleTest program of the folder's .cpp files, with
# folders of its own (tests/support/own_folders.cpp). With SHARDS, ctest runs the program as N tests side by side,
# NAME_1ofN to NAME_NofN, each on every N-th of its test cases (GoogleTest's own sharding), for a program whose cases
# take long enough together to hold up a run.
function(pellomar_test name)
  cmake_parse_arguments(arg "" "SHARDS" "LINKS;SOURCES" ${ARGN})
  _pellomar_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
  add_executable(test_${name} ${sources} ${arg_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/own_folders.cpp)
  _pellomar_common(test_${name})
  target_link_libraries(test_${name} PRIVATE ${arg_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
  file(RELATIVE_PATH test_dir ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(test_${name} PRIVATE "PELLOMAR_TEST_DIR=PELLOMAR_SOURCE_DIR \"/${test_dir}\"")
  pellomar_common_headers(test_${name})
  set(environment "PELLOMAR_LIB_DIR=${CMAKE_BINARY_DIR}/lib;ASAN_SYMBOLIZER_PATH=${PELLOMAR_SYMBOLIZER}")
  if(arg_SHARDS)
    math(EXPR last "${arg_SHARDS} - 1")
    foreach(index RANGE ${last})
      math(EXPR number "${index} + 1")
      set(shard ${name}_${number}of${arg_SHARDS})
      add_test(NAME ${shard} COMMAND test_${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
      set_tests_properties(${shard} PROPERTIES ENVIRONMENT
                           "${environment};GTEST_TOTAL_SHARDS=${arg_SHARDS};GTEST_SHARD_INDEX=${index}")
      pellomar_own_temporary_folder(${shard})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND test_${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
    pellomar_own_temporary_folder(${name})
  endif()
  add_dependencies(pellomar_tests test_${name})
  pellomar_isolate_tests()
endfunction()
if(NOT TARGET pellomar_tests)
  add_custom_target(pellomar_tests)
endif()

# pellomar_reads_media(TARGET): TARGET reads the sounds and videos the build makes from recipes when it runs. It is
# linked once they are made, and compiled while they are being made (a dependency on the media target would hold
# its compiling back too).
function(pellomar_reads_media target)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PELLOMAR_MEDIA_STAMP})
endfunction()

# pellomar_bench(NAME [LINKS ...]): one Google Benchmark program of the folder's .cpp files, run by `make bench`. Like
# a test, it keeps its data, cache and settings (and those of the programs it starts) in a temporary folder of its own.
function(pellomar_bench name)
  cmake_parse_arguments(arg "" "" "LINKS" ${ARGN})
  _pellomar_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
  add_executable(bench_${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/own_folders.cpp)
  _pellomar_common(bench_${name})
  target_link_libraries(bench_${name} PRIVATE ${arg_LINKS} benchmark::benchmark benchmark::benchmark_main)
  add_dependencies(pellomar_benches bench_${name})
endfunction()
if(NOT TARGET pellomar_benches)
  add_custom_target(pellomar_benches)
endif()

# pellomar_fuzz(NAME SOURCES ... [LINKS ...]): a libFuzzer target, built only in the fuzz preset.
function(pellomar_fuzz name)
  cmake_parse_arguments(arg "" "" "LINKS;SOURCES" ${ARGN})
  if(NOT PELLOMAR_FUZZ)
    return()
  endif()
  # Like the tests, a fuzzer keeps its data and settings in a temporary folder of its own.
  add_executable(fuzz_${name} ${arg_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/own_folders.cpp)
  _pellomar_common(fuzz_${name})
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(fuzz_${name} PRIVATE ${arg_LINKS})
  add_dependencies(pellomar_fuzzers fuzz_${name})
endfunction()
if(NOT TARGET pellomar_fuzzers)
  add_custom_target(pellomar_fuzzers)
endif()

# Links the address sanitizer's run-time defaults (cmake/sanitizer_defaults.cpp) into every program made so far. Called
# once every folder is added, so that a new program cannot miss them.
function(pellomar_link_sanitizer_defaults)
  if(NOT "address" IN_LIST PELLOMAR_SANITIZE)
    return()
  endif()
  add_library(pellomar_sanitizer_defaults OBJECT ${PROJECT_SOURCE_DIR}/cmake/sanitizer_defaults.cpp)
  set(dirs ${PROJECT_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        target_link_libraries(${target} PRIVATE pellomar_sanitizer_defaults)
      endif()
    endforeach()
  endwhile()
endfunction()

# Every test of the calling folder runs in folders of its own, below build/.../test-homes/RUN/NAME (RUN is the ctest
# run's own folder, cmake/test_run.cmake): its data, cache, configuration and temporary folders, and a home that must
# stay empty. test_homes_untouched fails when anything was
# written under a test's home, so a test that forgot its own folders shows up instead of writing over a user's sign-in
# and settings.
# Called once or more from each folder that adds tests; it applies once the folder's own file has run.
function(pellomar_isolate_tests)
  get_property(done DIRECTORY PROPERTY PELLOMAR_TESTS_ISOLATED)
  if(NOT done)
    set_property(DIRECTORY PROPERTY PELLOMAR_TESTS_ISOLATED ON)
    cmake_language(DEFER CALL _pellomar_isolate_folder_tests)
  endif()
endfunction()

# The test NAME makes its temporary folder itself (a test program's own folders do, a scenario's command does): it
# gets test-homes/RUN/NAME/tmp as TMPDIR, so that nothing it leaves there lands in the machine's /tmp.
function(pellomar_own_temporary_folder name)
  set_property(GLOBAL APPEND PROPERTY PELLOMAR_OWN_TEMPORARY_FOLDERS ${name})
endfunction()

function(_pellomar_isolate_folder_tests)
  get_property(tests DIRECTORY PROPERTY TESTS)
  get_property(ownTemporary GLOBAL PROPERTY PELLOMAR_OWN_TEMPORARY_FOLDERS)
  foreach(test IN LISTS tests)
    if(test MATCHES "^test_homes_")
      continue()
    endif()
    # ctest's own variables hold the run's folder, and the test's name is added to it.
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION "HOME=string_append:/${test}/home"
                 "XDG_DATA_HOME=string_append:/${test}/data" "XDG_CACHE_HOME=string_append:/${test}/cache"
                 "XDG_CONFIG_HOME=string_append:/${test}/config" "XDG_STATE_HOME=string_append:/${test}/state")
    if(test IN_LIST ownTemporary)
      set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION "TMPDIR=string_append:/${test}/tmp")
    else()
      set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION "TMPDIR=unset:")
    endif()
    set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED test_homes)
  endforeach()
endfunction()

enable_testing()
set(PELLOMAR_TEST_HOMES ${CMAKE_BINARY_DIR}/test-homes)
configure_file(${PROJECT_SOURCE_DIR}/cmake/test_run.cmake ${CMAKE_BINARY_DIR}/test_run.cmake @ONLY)
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_BINARY_DIR}/test_run.cmake)
add_test(NAME test_homes_fresh COMMAND ${CMAKE_COMMAND} -P ${PROJECT_SOURCE_DIR}/cmake/test_homes_fresh.cmake)
add_test(NAME test_homes_untouched COMMAND ${CMAKE_COMMAND} -P ${PROJECT_SOURCE_DIR}/cmake/check_test_homes.cmake)
set_tests_properties(test_homes_fresh PROPERTIES FIXTURES_SETUP test_homes)
set_tests_properties(test_homes_untouched PROPERTIES FIXTURES_CLEANUP test_homes)
add_test(NAME test_runs_apart COMMAND ${CMAKE_COMMAND} -D build=${CMAKE_BINARY_DIR} -P
                                       ${PROJECT_SOURCE_DIR}/cmake/test_runs_apart.cmake)
pellomar_own_temporary_folder(test_runs_apart)
pellomar_isolate_tests()
add_test(NAME layer_order COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} "-DLAYERS=${PELLOMAR_LAYERS}" -P
                                  ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake)
