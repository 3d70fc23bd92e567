# The fuzzing flavour (-DZARN_FUZZ=ON, with CC=clang CXX=clang++): every
# library built with libFuzzer's coverage and checked by AddressSanitizer and
# UndefinedBehaviorSanitizer, so that a fault anywhere behind a reader stops
# the run. The sanitizers' runtime is the shared one, since the modules are
# shared libraries linked with --no-undefined.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "ZARN_FUZZ needs clang: configure with CC=clang CXX=clang++")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g -O1)
add_link_options(-fsanitize=address,undefined)
include(${CMAKE_SOURCE_DIR}/cmake/ClangSanitizerRuntime.cmake)
