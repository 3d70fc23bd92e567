# How the optimised build lays out its code (docs/performance.md, "Code
# layout of the optimised build"). Release builds by clang linked by lld
# only: the sanitized test build and other compilers are left as they are.
option(ZARN_CODE_LAYOUT "Lay out the optimised build's code for fewer cache misses (clang and lld)" ON)

if(ZARN_CODE_LAYOUT AND CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND NOT ZARN_SANITIZE AND NOT ZARN_FUZZ
   AND (zarn_packing_linker OR ZARN_HAVE_LLD))
  # Each function and datum in a section of its own, so that the linker can
  # drop what nothing reaches and place the rest.
  add_compile_options($<$<CONFIG:Release>:-ffunction-sections> $<$<CONFIG:Release>:-fdata-sections>)
  # A call into another library reads its address from the table the loader
  # fills, without passing through a stub of its own (a line of code each).
  add_compile_options($<$<CONFIG:Release>:-fno-plt>)
  add_link_options($<$<CONFIG:Release>:-Wl,--gc-sections> $<$<CONFIG:Release>:-Wl,--icf=safe>)
  set(ZARN_HOT_FUNCTIONS ${CMAKE_SOURCE_DIR}/cmake/hot-functions.txt)
  add_link_options($<$<CONFIG:Release>:-Wl,--symbol-ordering-file=${ZARN_HOT_FUNCTIONS}>
                   $<$<CONFIG:Release>:-Wl,--no-warn-symbol-ordering>)
endif()

# A library or module links again when the list of hot functions changes.
function(zarn_code_layout target)
  if(ZARN_HOT_FUNCTIONS)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${ZARN_HOT_FUNCTIONS})
  endif()
endfunction()
