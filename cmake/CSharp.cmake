# C# assemblies compiled by Mono's mcs into bin/, once per build: a change
# of one of their sources (or of an assembly they reference) rebuilds them.
find_program(ZARN_MCS mcs)
if(NOT ZARN_MCS)
  message(FATAL_ERROR "mcs (Debian package mono-mcs) is needed to build the managed interface.")
endif()

# zarn_csharp_library(<target> OUTPUT <file.dll> SOURCES <.cs ...> [REFERENCES <target ...>]
#                     [FRAMEWORK <assembly ...>] [RESOURCES <file ...>])
# REFERENCES name other targets of this function; their dlls are referenced.
# FRAMEWORK names Mono's own assemblies (System.Drawing, System.Windows.Forms);
# an assembly that references another references its framework assemblies too,
# since the types of its members come from them.
function(zarn_csharp_library target)
  cmake_parse_arguments(A "" "OUTPUT;FOLDER" "SOURCES;REFERENCES;FRAMEWORK;RESOURCES" ${ARGN})
  if(NOT A_FOLDER)
    set(A_FOLDER ${ZARN_BIN_DIR})
  endif()
  set(output ${A_FOLDER}/${A_OUTPUT})
  set(sources)
  foreach(source ${A_SOURCES})
    get_filename_component(source ${source} ABSOLUTE)
    list(APPEND sources ${source})
  endforeach()
  set(references)
  set(depends)
  set(framework ${A_FRAMEWORK})
  foreach(reference ${A_REFERENCES})
    get_target_property(file ${reference} ZARN_ASSEMBLY)
    list(APPEND references -r:${file})
    list(APPEND depends ${file} ${reference})
    get_target_property(inherited ${reference} ZARN_FRAMEWORK)
    if(inherited)
      list(APPEND framework ${inherited})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES framework)
  foreach(assembly ${framework})
    list(APPEND references -r:${assembly}.dll)
  endforeach()
  set(resources)
  foreach(resource ${A_RESOURCES})
    get_filename_component(resource ${resource} ABSOLUTE)
    get_filename_component(resourceName ${resource} NAME)
    list(APPEND resources -resource:${resource},${resourceName})
    list(APPEND depends ${resource})
  endforeach()
  add_custom_command(OUTPUT ${output}
    COMMAND ${ZARN_MCS} -nologo -target:library -debug- -optimize+ -warnaserror+ -out:${output}
            ${references} ${resources} ${sources}
    DEPENDS ${sources} ${depends}
    COMMENT "Compiling the C# assembly ${A_OUTPUT}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
  set_target_properties(${target} PROPERTIES ZARN_ASSEMBLY ${output} ZARN_FRAMEWORK "${framework}")
endfunction()
