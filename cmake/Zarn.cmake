# Helpers shared by every component's CMakeLists.

# Compiles the target's sources in batches (a unity build): a batch parses
# the headers its files share once, and most of a file's compile time here
# goes to headers. Names at file scope, anonymous namespaces included, must
# therefore be unique within the target. Not for a static library whose
# members are linked one by one: a batch brings in all its files at once.
# Libraries and modules take larger batches than test programs, which share
# a precompiled header: without one, each batch parses its headers again.
# An optional second argument gives the batch size.
function(zarn_unity_build target)
  if(ZARN_UNITY_BUILD)
    set(size ${ZARN_LIBRARY_BATCH_SIZE})
    if(ARGC GREATER 1)
      set(size ${ARGV1})
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${size})
  endif()
endfunction()

# A stand-in library of platform/: one shared library, so that the whole
# process sees one registry, one system object and one document manager.
# Its calls to its own functions are bound at link time, as a module's are:
# fewer relocations at start and no indirect call per call.
function(zarn_platform_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES})
  zarn_unity_build(${name})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_options(${name} PRIVATE -Wl,-Bsymbolic-functions)
  target_link_libraries(${name} PUBLIC ${A_LINKS})
  zarn_code_layout(${name})
endfunction()

# A module the host loads by its Windows name: "kitbase.dll" is bin/kitbase.so.
# -Bsymbolic-functions keeps calls inside a module bound to its own code;
# data stays shared so that programs and modules see one copy.
function(zarn_module name)
  cmake_parse_arguments(A "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES})
  zarn_unity_build(${name})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so" NO_SONAME OFF)
  target_link_options(${name} PRIVATE -Wl,-Bsymbolic-functions -Wl,--no-undefined)
  target_link_libraries(${name} PUBLIC ${A_LINKS})
  zarn_code_layout(${name})
endfunction()

# A resource library: string tables and dialog templates as data.
function(zarn_resource_library name)
  cmake_parse_arguments(A "" "" "SOURCES" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so")
  target_link_libraries(${name} PRIVATE zres)
endfunction()

# A PNG picture compiled into a library as bytes (an include file of
# "0x..," items). The file is written only when its bytes change, so a
# configure run leaves the build up to date.
function(zarn_embed_picture png inc)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${png})
  file(READ ${png} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  set(text "${bytes}\n")
  if(EXISTS ${inc})
    file(READ ${inc} old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE ${inc} "${text}")
endfunction()

# A GoogleTest program. CTest runs the whole program in one process: under
# AddressSanitizer a process start costs more than most tests, so one
# process per test spent most of the test time starting up. A failing
# program's output (ctest --output-on-failure) ends with the names of its
# failed tests; a crash shows the test that was running last.
# Tests that need a fresh process (the first load of a module, state a
# process keeps) are named in APART, as gtest filters ("Suite.Test" or
# "Suite.*"): each runs alone in a process of its own, as <program>:<filter>,
# and the whole program's run leaves them out. TIMEOUT, in seconds, is per
# process (ZARN_TEST_TIMEOUT when not given).
# Tests run from the bin folder, so that modules and resource libraries are
# found as the host finds them.
function(zarn_test name)
  if(NOT ZARN_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "TIMEOUT" "SOURCES;LINKS;DEPENDS;APART" ${ARGN})
  # A test program's own files (those under a tests folder) compile with
  # ZARN_TEST_COMPILE_OPTIONS; the system's files it compiles itself keep
  # the libraries' flags, in an object library of their own.
  set(ownSources)
  set(systemSources)
  foreach(source ${A_SOURCES})
    # Judged within the checkout: where the checkout lies does not count.
    get_filename_component(path ${source} ABSOLUTE)
    file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR} ${path})
    if(path MATCHES "(^|/)tests/" OR NOT ZARN_TEST_COMPILE_OPTIONS)
      list(APPEND ownSources ${source})
    else()
      list(APPEND systemSources ${source})
    endif()
  endforeach()
  add_executable(${name} ${ownSources})
  zarn_unity_build(${name} ${ZARN_UNITY_BATCH_SIZE})
  set_target_properties(${name} PROPERTIES ZARN_TEST_PROGRAM ON)
  target_compile_options(${name} PRIVATE ${ZARN_TEST_COMPILE_OPTIONS})
  target_link_libraries(${name} PRIVATE ${A_LINKS} ztesting GTest::gtest GTest::gmock GTest::gtest_main)
  if(systemSources)
    add_library(${name}_system OBJECT ${systemSources})
    zarn_unity_build(${name}_system)
    target_link_libraries(${name}_system PRIVATE ${A_LINKS} ztesting GTest::gtest)
    target_include_directories(${name}_system PRIVATE $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${name}_system PRIVATE $<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:${name}_system>)
  endif()
  # The shared precompiled header (cmake/TestPrecompiledHeader.cmake).
  if(ZARN_TEST_PCH)
    target_precompile_headers(${name} REUSE_FROM ztest_pch)
    # ccache preprocesses a file with the header's text, whose includes
    # must then be found from every test program.
    target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:ztest_pch,INCLUDE_DIRECTORIES>)
  endif()
  if(A_DEPENDS)
    add_dependencies(${name} ${A_DEPENDS})
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT ${ZARN_TEST_TIMEOUT})
  endif()

  set(properties WORKING_DIRECTORY ${ZARN_BIN_DIR} TIMEOUT ${A_TIMEOUT}
    ENVIRONMENT "ZARN_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp")
  set(apartIndex 0)
  foreach(filter ${A_APART})
    add_test(NAME ${name}:${filter} COMMAND ${name} --gtest_filter=${filter})
    # A filter that matches nothing, or a test that skips itself in the
    # process it was given, has not run.
    set_tests_properties(${name}:${filter} PROPERTIES ${properties}
      FAIL_REGULAR_EXPRESSION "Running 0 tests from;\\[  SKIPPED \\]")
    math(EXPR apartIndex "${apartIndex} + 1")
    zarn_test_own_tmpdir(${name}:${filter} ${name}-apart${apartIndex})
    zarn_test_cost(${name}:${filter})
  endforeach()
  if(A_APART)
    list(JOIN A_APART ":" apart)
    add_test(NAME ${name} COMMAND ${name} --gtest_filter=-${apart})
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES ${properties})
  zarn_test_own_tmpdir(${name} ${name})
  zarn_test_cost(${name})
  # Labels name the module and each folder above the tests, so that
  # `ctest -L sculptor` or `ctest -L platform/drawing` runs one module's.
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/?tests(/.*)?$" "" folder "${folder}")
  set(labels)
  set(prefix)
  string(REPLACE "/" ";" steps "${folder}")
  foreach(step ${steps})
    if(prefix)
      set(prefix "${prefix}/${step}")
    else()
      set(prefix "${step}")
    endif()
    list(APPEND labels ${prefix})
  endforeach()
  if(labels)
    set(apartNames)
    foreach(filter ${A_APART})
      list(APPEND apartNames ${name}:${filter})
    endforeach()
    set_property(TEST ${name} ${apartNames} PROPERTY LABELS ${labels})
  endif()
  # Mesa keeps buffers until the process ends, by design: LeakSanitizer is
  # told to pass over that library in every test program and the zarn runs
  # they start (whatever draws a material preview). The file's path is in
  # quotes: the sanitizer's option parser ends a value at a space, and a
  # checkout may lie in a folder whose name holds one.
  set(apartTests)
  foreach(filter ${A_APART})
    list(APPEND apartTests ${name}:${filter})
  endforeach()
  set_property(TEST ${name} ${apartTests} APPEND PROPERTY ENVIRONMENT
    "LSAN_OPTIONS=suppressions=\"${PROJECT_SOURCE_DIR}/platform/win32/lsan-mesa.supp\":print_suppressions=0"
    # Mesa's renderer draws in the calling thread: its worker threads, still
    # winding down when a zarn run ends, made LeakSanitizer's exit check
    # crash ("Tracer caught signal 11") on a loaded machine.
    "LP_NUM_THREADS=0"
    # Its shaders compiled without LLVM's optimisation passes: the tests'
    # pictures are tiny, and compiling was a fifth of the material tests'
    # CPU. Every picture the material tests draw came out byte for byte
    # the same either way.
    "GALLIVM_PERF=nopt"
    # Its shader cache is written under the user's home by a thread of its
    # own: tests keep out of the home, and that thread ended the same way.
    "MESA_SHADER_CACHE_DISABLE=true"
    # The user's language as a Chinese user has it: every test program
    # pins the language it reads (its sandbox sets English, ztesting_chinese
    # Chinese, a test ScopedLanguage), so a test that reads the ambient one
    # fails here on every machine, not only on a Chinese one.
    "ZARN_LANGUAGE=zh-CN")
  zarn_test_sanitizer_options(${name} ${apartTests})
endfunction()

# AddressSanitizer keeps 256 MB of freed blocks unused by default: every
# test process then keeps touching new pages, and page faults were a third
# of the tests' system time on a virtual machine. 32 MB still catches a use
# after free of anything freed since the last 32 MB of frees. Its allocator
# also hands free pages back every five seconds, one madvise per range, each
# flushing every core's page tables: half the system time of a long zarn
# run (the tour), for memory the process takes again soon after. The
# runtime's record of __tls_get_addr's blocks can hold a bogus range under
# this C library once Mesa is loaded, and LeakSanitizer's exit check then
# crashed ("Tracer caught signal 11") depending on the process's layout
# (the checkout's path changed it): the blocks are found through the
# thread's static TLS without that record. Options given in the
# environment or by a test come later and win.
function(zarn_test_sanitizer_options)
  if(ZARN_SANITIZE)
    set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT_MODIFICATION
      "ASAN_OPTIONS=string_prepend:quarantine_size_mb=32:allocator_release_to_os_interval_ms=-1:intercept_tls_get_addr=0:")
  endif()
endfunction()

# CTest starts the costliest tests first when it runs several at once, by
# the times of its last run or, in a fresh build folder (CI's), by their
# COST: the seconds a program took there (cmake/TestCosts.cmake). Started
# last in the order they are declared, the longest left one core working
# alone at the end of the run.
include(${CMAKE_CURRENT_LIST_DIR}/TestCosts.cmake)
function(zarn_test_cost test)
  list(FIND ZARN_TEST_COSTS "${test}" index)
  if(index GREATER_EQUAL 0)
    math(EXPR index "${index} + 1")
    list(GET ZARN_TEST_COSTS ${index} seconds)
    set_tests_properties(${test} PROPERTIES COST ${seconds})
  endif()
endfunction()

# Each test process gets a temporary folder of its own: what a process
# keeps in the temporary folder (the port writer's spool, which it empties
# when it first loads, since global atoms do not reach across processes
# here) must not meet another program running beside it.
function(zarn_test_own_tmpdir test folder)
  set(tmp ${CMAKE_BINARY_DIR}/test-tmp/${folder}.tmp)
  file(MAKE_DIRECTORY ${tmp})
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "TMPDIR=${tmp}")
endfunction()
