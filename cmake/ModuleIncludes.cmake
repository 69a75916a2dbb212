# Each target reaches the headers of the libraries it links and no others: a library's include
# directory, ${CMAKE_BINARY_DIR}/include/<target>, holds a link to each header among its sources,
# under the header's path in the repository ("platform/error.h"), so an `#include` line names the
# module as it does in the source tree. A library gives its directory to whoever links it; an
# executable or a loaded module keeps its own. An include of a module the target does not link
# fails to build.

# The library and program targets of a folder and of every folder below it, the folder's own first
# (what the include directories and the translations' source list are made from).
function(collect_build_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  set(found "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    collect_build_targets(${subdir} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(give_each_module_its_include_directory)
  collect_build_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(include_dir ${CMAKE_BINARY_DIR}/include/${target})
    file(REMOVE_RECURSE ${include_dir})
    set(has_headers FALSE)
    foreach(source IN LISTS sources)
      if(NOT source MATCHES "\\.h$")
        continue()
      endif()
      get_filename_component(header ${source} ABSOLUTE BASE_DIR ${source_dir})
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${header})
      if(relative MATCHES "^\\.\\./")
        continue()  # a generated header
      endif()
      get_filename_component(link_dir ${include_dir}/${relative} DIRECTORY)
      file(MAKE_DIRECTORY ${link_dir})
      file(CREATE_LINK ${header} ${include_dir}/${relative} SYMBOLIC)
      set(has_headers TRUE)
    endforeach()
    if(NOT has_headers)
      continue()
    endif()
    if(type MATCHES "^(EXECUTABLE|MODULE_LIBRARY)$")
      target_include_directories(${target} PRIVATE ${include_dir})
    else()
      target_include_directories(${target} PUBLIC ${include_dir})
    endif()
  endforeach()
endfunction()
