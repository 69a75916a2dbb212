# add_manual_page(<program target> DESCRIPTION <one line> [SECTION <n>] [INCLUDE <file>]
#                 [HELP_OPTION <option>])
#
# Generates the program's manual page from its own --help and --version with help2man at build
# time, compressed as Debian wants it, and installs it into the man folder of GNUInstallDirs
# (man/man1/<program>.1.gz), so the page never drifts from the program. The program runs in the
# C locale (an English page; UTF-8, so the Chinese names of buttons come through) on Qt's
# offscreen platform, so no display is needed. INCLUDE adds sections help2man cannot read from
# --help (see help2man's --include: lines such as "[DESCRIPTION]" or "[SEE ALSO]" followed by
# roff text). HELP_OPTION
# names the option that prints the whole help (default --help), for programs whose commands each
# have their own.
find_program(HELP2MAN_PROGRAM help2man REQUIRED)

function(add_manual_page target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION;SECTION;INCLUDE;HELP_OPTION" "")
  if(NOT arg_DESCRIPTION)
    message(FATAL_ERROR "add_manual_page(${target}): DESCRIPTION is required")
  endif()
  if(NOT arg_SECTION)
    set(arg_SECTION 1)
  endif()
  set(page "${CMAKE_CURRENT_BINARY_DIR}/man/${target}.${arg_SECTION}")
  set(packed "${page}.gz")
  string(REPLACE "_" "-" source "${PROJECT_NAME} ${PROJECT_VERSION}")
  if(NOT arg_HELP_OPTION)
    set(arg_HELP_OPTION --help)
  endif()
  set(include_options)
  set(include_depends)
  if(arg_INCLUDE)
    cmake_path(ABSOLUTE_PATH arg_INCLUDE BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
    set(include_options "--include=${arg_INCLUDE}")
    set(include_depends "${arg_INCLUDE}")
  endif()
  add_custom_command(
    OUTPUT "${packed}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/man"
    COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8 LANG=C.UTF-8 LANGUAGE= QT_QPA_PLATFORM=offscreen
            "${HELP2MAN_PROGRAM}" --locale=C.UTF-8 --no-info --section=${arg_SECTION}
            "--name=${arg_DESCRIPTION}"
            "--source=${source}" "--help-option=${arg_HELP_OPTION}" ${include_options}
            "--output=${page}" "$<TARGET_FILE:${target}>"
    # Debian installs manual pages compressed at the highest level, without a time stamp.
    COMMAND gzip -9 -n -f "${page}"
    DEPENDS ${target} ${include_depends}
    COMMENT "Writing the manual page of ${target}"
    VERBATIM)
  add_custom_target(${target}_manual_page ALL DEPENDS "${packed}")
  install(FILES "${packed}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man${arg_SECTION}")
endfunction()
