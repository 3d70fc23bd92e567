# clang links the sanitizers' runtime statically into executables only, so a
# shared library linked with --no-undefined finds none of its symbols. The
# shared runtime serves programs and modules alike; the rpath lets them find
# it without LD_LIBRARY_PATH.
add_link_options(-shared-libsan)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.asan-x86_64.so
  OUTPUT_VARIABLE ZARN_SANITIZER_RUNTIME OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(ZARN_SANITIZER_RUNTIME_DIR "${ZARN_SANITIZER_RUNTIME}" DIRECTORY)
add_link_options(-Wl,-rpath,${ZARN_SANITIZER_RUNTIME_DIR})
# Calls through function pointers cast between types (the Windows-style
# procedure tables of the stand-ins) are intended here.
add_compile_options(-fno-sanitize=function)
