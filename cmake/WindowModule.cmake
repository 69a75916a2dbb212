# Each program's window lives in a module of its own, loaded only when the window opens, so that a
# command starts without Qt Widgets. The module lies at the same place relative to its program in
# the build tree and under an installed prefix; the program looks for it there first. A copy of
# the program (in a game folder) falls back on the module of its build or of the install, where
# the administrator or the user running it owns it; never on the current folder or the
# environment, so a game folder cannot supply it.

# A folder below the package's own library folder: for a module right in lib/<package>, CPack's
# .deb would call ldconfig, which a private module does not need and Debian's checker warns of.
set(GLYPHKILN_MODULE_INSTALL_DIR "${CMAKE_INSTALL_LIBDIR}/glyphkiln-rosterpen/modules")
file(RELATIVE_PATH GLYPHKILN_MODULE_FROM_PROGRAM "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_LIBDIR}/glyphkiln-rosterpen/modules")

# add_window_module(<program> SOURCES <file>... LIBRARIES <library>...): the module
# <program>_window_module, "<program>-window.so", which exports the window's entry
# (platform/window_main.h); built with the program, which is told where to find it.
function(add_window_module program)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  get_target_property(program_dir ${program} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT program_dir)
    get_target_property(program_dir ${program} BINARY_DIR)
  endif()
  cmake_path(ABSOLUTE_PATH GLYPHKILN_MODULE_FROM_PROGRAM BASE_DIRECTORY "${program_dir}" NORMALIZE
             OUTPUT_VARIABLE module_dir)
  cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${module_dir}" NORMALIZE inside_build_tree)
  if(NOT inside_build_tree)
    message(FATAL_ERROR "The window modules would be built outside the build tree, in ${module_dir}: "
            "CMAKE_INSTALL_LIBDIR must lie under the prefix beside CMAKE_INSTALL_BINDIR")
  endif()
  set(module ${program}_window_module)
  add_library(${module} MODULE ${arg_SOURCES})
  set_target_properties(${module} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${program}-window
    LIBRARY_OUTPUT_DIRECTORY "${module_dir}"
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  # The static libraries' names stay inside the module: the program's own copies cannot stand in.
  target_link_options(${module} PRIVATE LINKER:--exclude-libs,ALL)
  target_link_libraries(${module} PRIVATE ${arg_LIBRARIES})
  set(file ${program}-window${CMAKE_SHARED_MODULE_SUFFIX})
  # Beside the program first; a copy of the program elsewhere falls back on the build's module,
  # then the install's.
  target_compile_definitions(${program} PRIVATE
    WINDOW_MODULE="${GLYPHKILN_MODULE_FROM_PROGRAM}/${file}"
    WINDOW_MODULE_BUILT="${module_dir}/${file}"
    WINDOW_MODULE_INSTALLED="${CMAKE_INSTALL_FULL_LIBDIR}/glyphkiln-rosterpen/modules/${file}")
  add_dependencies(${program} ${module})
endfunction()
