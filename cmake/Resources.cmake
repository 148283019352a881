# Resource libraries are packed from their text sources at build time by
# rcpack (tools/rcpack), which reports every file a source reads so that a
# changed bitmap repacks its library.

# designer_resource_library(<file name> <source>...): packs the sources into
# ${DESIGNER_RUNTIME_DIR}/<file name>, beside the programs that load it. A
# source made by the build needs its target added to resource_library_<file name>.
function(designer_resource_library name)
  set(sources)
  foreach(source ${ARGN})
    get_filename_component(source ${source} ABSOLUTE)
    list(APPEND sources ${source})
  endforeach()
  set(output ${DESIGNER_RUNTIME_DIR}/${name})
  set(depfile ${CMAKE_CURRENT_BINARY_DIR}/${name}.d)
  add_custom_command(
    OUTPUT ${output}
    COMMAND rcpack --depfile ${depfile} ${sources} ${output}
    DEPENDS rcpack ${sources}
    DEPFILE ${depfile}
    COMMENT "Packing resource library ${name}"
    VERBATIM)
  add_custom_target(resource_library_${name} ALL DEPENDS ${output})
endfunction()

# designer_embed_resources(<target> <source>): packs <source> into C++ that
# is compiled into <target>, where it becomes the program's own resources.
function(designer_embed_resources target source)
  get_filename_component(source ${source} ABSOLUTE)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  set(depfile ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.d)
  add_custom_command(
    OUTPUT ${output}
    COMMAND rcpack --cpp --depfile ${depfile} ${source} ${output}
    DEPENDS rcpack ${source}
    DEPFILE ${depfile}
    COMMENT "Packing the resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
  target_link_libraries(${target} PRIVATE platform)
endfunction()
