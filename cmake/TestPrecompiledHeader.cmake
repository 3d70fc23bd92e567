# One precompiled header for every test program (zarn_test takes it): the
# headers nine test batches in ten parse, GoogleTest and the drawing,
# Windows and MFC stand-ins' most included ones. Parsing them was about a
# third of a test batch's compile. clang takes a precompiled header only
# into a compile with the same language options, so ztest_pch compiles with
# a test program's flags (position-independent executable code, not a
# library's; a test program's sanitizers). Headers are named by full path:
# a program whose include folders lack them still finds them. No timestamps inside, so that ccache
# can reuse what includes it. Made before the first test program, which
# names it.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/ztest_pch.cpp CONTENT "")
add_library(ztest_pch OBJECT ${CMAKE_BINARY_DIR}/ztest_pch.cpp)
set_target_properties(ztest_pch PROPERTIES POSITION_INDEPENDENT_CODE OFF)
target_compile_options(ztest_pch PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE} ${ZARN_TEST_COMPILE_OPTIONS})
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  target_compile_options(ztest_pch PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
endif()
# Include folders without a link: the header needs no library built first.
target_include_directories(ztest_pch PRIVATE
  $<TARGET_PROPERTY:zdrawing,INTERFACE_INCLUDE_DIRECTORIES>
  $<TARGET_PROPERTY:zmfc,INTERFACE_INCLUDE_DIRECTORIES>
  $<TARGET_PROPERTY:zwin32,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(ztest_pch PRIVATE GTest::gtest)
set(platform ${PROJECT_SOURCE_DIR}/platform)
set(drawing ${platform}/drawing/include/drawing)
target_precompile_headers(ztest_pch PRIVATE
  <gtest/gtest.h> <algorithm> <cmath> <cstring> <filesystem>
  ${drawing}/DbDatabase.h ${drawing}/DbEntity.h ${drawing}/DbLine.h ${drawing}/DbCircle.h
  ${drawing}/DbPolyline.h ${drawing}/DbBlockTableRecord.h ${drawing}/GeMatrix3d.h
  ${platform}/win32/include/win32/Types.h ${platform}/mfc/include/mfc/CString.h)
