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
  # The functions run per solid first, then those a session runs once (its
  # start and close, a command's road), so that code run once lies
  # together instead of keeping every page of each library resident. The
  # linker takes one list: the two are joined here, written only when they
  # change.
  set(zarn_code_lists ${CMAKE_SOURCE_DIR}/cmake/hot-functions.txt ${CMAKE_SOURCE_DIR}/cmake/start-functions.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${zarn_code_lists})
  set(zarn_code_order "")
  foreach(list IN LISTS zarn_code_lists)
    file(READ ${list} names)
    string(APPEND zarn_code_order "${names}")
  endforeach()
  set(ZARN_CODE_ORDER ${CMAKE_BINARY_DIR}/code-order.txt)
  file(GENERATE OUTPUT ${ZARN_CODE_ORDER} CONTENT "${zarn_code_order}")
  add_link_options($<$<CONFIG:Release>:-Wl,--symbol-ordering-file=${ZARN_CODE_ORDER}>
                   $<$<CONFIG:Release>:-Wl,--no-warn-symbol-ordering>)
endif()

# A library or module links again when the order of its functions changes.
function(zarn_code_layout target)
  if(ZARN_CODE_ORDER)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${ZARN_CODE_ORDER})
  endif()
endfunction()
