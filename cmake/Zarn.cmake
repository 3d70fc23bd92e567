# Helpers shared by every component's CMakeLists.

# A stand-in library of platform/: one shared library, so that the whole
# process sees one registry, one system object and one document manager.
function(zarn_platform_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(${name} PUBLIC ${A_LINKS})
endfunction()

# A module the host loads by its Windows name: "kitbase.dll" is bin/kitbase.so.
# -Bsymbolic-functions keeps calls inside a module bound to its own code;
# data stays shared so that programs and modules see one copy.
function(zarn_module name)
  cmake_parse_arguments(A "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so" NO_SONAME OFF)
  target_link_options(${name} PRIVATE -Wl,-Bsymbolic-functions -Wl,--no-undefined)
  target_link_libraries(${name} PUBLIC ${A_LINKS})
endfunction()

# A resource library: string tables and dialog templates as data.
function(zarn_resource_library name)
  cmake_parse_arguments(A "" "" "SOURCES" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so")
  target_link_libraries(${name} PRIVATE zres)
endfunction()

# A GoogleTest program; its tests run from the bin folder so that modules
# and resource libraries are found as the host finds them.
function(zarn_test name)
  if(NOT ZARN_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LINKS;DEPENDS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LINKS} ztesting GTest::gtest GTest::gmock GTest::gtest_main)
  if(A_DEPENDS)
    add_dependencies(${name} ${A_DEPENDS})
  endif()
  gtest_discover_tests(${name} WORKING_DIRECTORY ${ZARN_BIN_DIR}
    PROPERTIES ENVIRONMENT "ZARN_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp"
    DISCOVERY_TIMEOUT 60)
endfunction()
