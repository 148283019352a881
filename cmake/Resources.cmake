# Resource libraries are packed from their text sources at build time by
# rcpack (tools/rcpack), which reports every file a source reads so that a
# changed bitmap repacks its library.

# designer_absolute_paths(<variable> <path>...): the paths made absolute.
function(designer_absolute_paths variable)
  set(paths)
  foreach(path ${ARGN})
    get_filename_component(path ${path} ABSOLUTE)
    list(APPEND paths ${path})
  endforeach()
  set(${variable} ${paths} PARENT_SCOPE)
endfunction()

# designer_resource_library(<file name> <source>...): packs the sources into
# ${DESIGNER_RUNTIME_DIR}/<file name>, beside the programs that load it. A
# source made by the build needs its target added to resource_library_<file name>.
function(designer_resource_library name)
  designer_absolute_paths(sources ${ARGN})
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

# designer_embed_resources(<target> <source>...): packs the sources into C++
# that is compiled into <target>, where they become the program's own resources.
function(designer_embed_resources target)
  designer_absolute_paths(sources ${ARGN})
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  set(depfile ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.d)
  add_custom_command(
    OUTPUT ${output}
    COMMAND rcpack --cpp --depfile ${depfile} ${sources} ${output}
    DEPENDS rcpack ${sources}
    DEPFILE ${depfile}
    COMMENT "Packing the resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
  target_link_libraries(${target} PRIVATE platform)
endfunction()
