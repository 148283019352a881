# Project-wide warning flags, applied to every target of ours through one
# interface library so third-party code is never affected.
add_library(designer_warnings INTERFACE)
target_compile_options(designer_warnings INTERFACE -Wall -Wextra)
if(DESIGNER_WERROR)
  target_compile_options(designer_warnings INTERFACE -Werror)
endif()


# designer_folder_library(<name> [DEPS <libraries>...] [PRIVATE_DEPS ...]):
# the library of one top folder, made of every .cpp below it. With no sources
# yet it is an interface library, so dependants link it all the same.
function(designer_folder_library name)
  cmake_parse_arguments(LIB "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${LIB_DEPS} PRIVATE designer_warnings ${LIB_PRIVATE_DEPS})
    # The program's own folders call one another (the application, projects,
    # printing, online, controls, collections, editors), so the linker needs
    # their archives repeated a few times to resolve every symbol.
    set_target_properties(${name} PROPERTIES LINK_INTERFACE_MULTIPLICITY 4)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${LIB_DEPS} ${LIB_PRIVATE_DEPS})
  endif()
endfunction()

# designer_host_component_servers(<target>): the program loads the component
# servers, which link none of our libraries and bind at load time to the
# framework and platform inside it, so the target exports them whole.
function(designer_host_component_servers target)
  set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
  target_link_options(${target} PRIVATE "LINKER:--whole-archive" $<TARGET_FILE:framework>
                      $<TARGET_FILE:platform> "LINKER:--no-whole-archive")
  add_dependencies(${target} framework platform)
endfunction()
