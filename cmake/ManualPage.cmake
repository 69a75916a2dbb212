# add_manual_page(<program target> DESCRIPTION <one line> DESCRIPTION_ZH_CN <one line>
#                 [SECTION <n>] [INCLUDE <file>] [INCLUDE_ZH_CN <file>] [HELP_OPTION <option>])
#
# Generates the program's manual pages from its own --help and --version with help2man at build
# time, compressed as Debian wants them, and installs them into the man folder of GNUInstallDirs,
# so the pages never drift from the program:
# - man/man1/<program>.1.gz, English: the program runs in the C locale (UTF-8, so the Chinese
#   names of buttons come through);
# - man/zh_CN/man1/<program>.1.gz, Simplified Chinese: the program runs in the zh_CN.UTF-8 locale
#   and speaks through its own translation, and help2man names the sections through its own.
# Both run on Qt's offscreen platform, so no display is needed. DESCRIPTION and DESCRIPTION_ZH_CN
# are the NAME line of each page. INCLUDE and INCLUDE_ZH_CN add sections help2man cannot read from
# --help (see help2man's --include: lines such as "[DESCRIPTION]" or "[SEE ALSO]", "[描述]" or
# "[参见]" in the Chinese file, followed by roff text). HELP_OPTION names the option that prints the
# whole help (default --help), for programs whose commands each have their own.
include_guard(GLOBAL)
find_program(HELP2MAN_PROGRAM help2man REQUIRED)
find_program(LOCALEDEF_PROGRAM localedef REQUIRED)
# help2man is a Perl program: Perl is there wherever it is.
find_program(PERL_PROGRAM perl REQUIRED)

# help2man needs the Chinese locale to be one the C library knows; it is compiled into the build
# tree (from the "locales" package's sources) rather than asked of the system.
set(MANUAL_PAGE_LOCALES "${PROJECT_BINARY_DIR}/locale")
set(MANUAL_PAGE_CHINESE_LOCALE "${MANUAL_PAGE_LOCALES}/zh_CN.UTF-8")
add_custom_command(
  OUTPUT "${MANUAL_PAGE_CHINESE_LOCALE}/LC_CTYPE"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${MANUAL_PAGE_LOCALES}"
  COMMAND "${LOCALEDEF_PROGRAM}" -i zh_CN -f UTF-8 "${MANUAL_PAGE_CHINESE_LOCALE}"
  COMMENT "Compiling the zh_CN.UTF-8 locale for the Chinese manual pages"
  VERBATIM)
add_custom_target(manual_page_chinese_locale DEPENDS "${MANUAL_PAGE_CHINESE_LOCALE}/LC_CTYPE")

# One page of a program: help2man run on PROGRAM (the program itself, or a wrapper of it) in
# LOCALE, written to <binary dir>/man/[FOLDER/]<target>.<SECTION>.gz and installed under
# <mandir>/[FOLDER/]man<SECTION>, FOLDER empty for the English page. NAME is the NAME line's
# description; INCLUDES are help2man include files.
function(_add_manual_page_in target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER;LOCALE;PROGRAM;NAME;SECTION;HELP_OPTION"
                        "INCLUDES;DEPENDS;FIXUP_OPTIONS")
  set(subfolder)
  if(arg_FOLDER)
    set(subfolder "${arg_FOLDER}/")
  endif()
  set(page "${CMAKE_CURRENT_BINARY_DIR}/man/${subfolder}${target}.${arg_SECTION}")
  set(packed "${page}.gz")
  string(REPLACE "_" "-" source "${PROJECT_NAME} ${PROJECT_VERSION}")
  set(options)
  if(arg_NAME)
    list(APPEND options "--name=${arg_NAME}")
  endif()
  set(include_depends)
  foreach(include IN LISTS arg_INCLUDES)
    cmake_path(ABSOLUTE_PATH include BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND options "--include=${include}")
    list(APPEND include_depends "${include}")
  endforeach()
  cmake_path(GET page PARENT_PATH page_folder)
  add_custom_command(
    OUTPUT "${packed}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${page_folder}"
    COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=${arg_LOCALE} LANG=${arg_LOCALE} LANGUAGE=
            LOCPATH=${MANUAL_PAGE_LOCALES} QT_QPA_PLATFORM=offscreen
            "${HELP2MAN_PROGRAM}" --locale=${arg_LOCALE} --no-info --section=${arg_SECTION}
            "--source=${source}" "--help-option=${arg_HELP_OPTION}" ${options}
            "--output=${page}" "${arg_PROGRAM}"
    COMMAND "${PERL_PROGRAM}" "${PROJECT_SOURCE_DIR}/cmake/manual_page_fixup.pl"
            ${arg_FIXUP_OPTIONS} < "${page}" > "${page}.fixed"
    COMMAND "${CMAKE_COMMAND}" -E rename "${page}.fixed" "${page}"
    # Debian installs manual pages compressed at the highest level, without a time stamp.
    COMMAND gzip -9 -n -f "${page}"
    DEPENDS ${target} ${include_depends} ${arg_DEPENDS}
            "${PROJECT_SOURCE_DIR}/cmake/manual_page_fixup.pl"
            "${PROJECT_SOURCE_DIR}/cmake/manual_page_glossary.txt"
    COMMENT "Writing the ${arg_LOCALE} manual page of ${target}"
    VERBATIM)
  string(MAKE_C_IDENTIFIER "${target}_${subfolder}manual_page" page_target)
  add_custom_target(${page_target} ALL DEPENDS "${packed}")
  install(FILES "${packed}" DESTINATION "${CMAKE_INSTALL_MANDIR}/${subfolder}man${arg_SECTION}")
endfunction()

function(add_manual_page target)
  cmake_parse_arguments(PARSE_ARGV 1 arg ""
                        "DESCRIPTION;DESCRIPTION_ZH_CN;SECTION;INCLUDE;INCLUDE_ZH_CN;HELP_OPTION" "")
  foreach(required IN ITEMS DESCRIPTION DESCRIPTION_ZH_CN)
    if(NOT arg_${required})
      message(FATAL_ERROR "add_manual_page(${target}): ${required} is required")
    endif()
  endforeach()
  if(NOT arg_SECTION)
    set(arg_SECTION 1)
  endif()
  if(NOT arg_HELP_OPTION)
    set(arg_HELP_OPTION --help)
  endif()

  _add_manual_page_in(${target} LOCALE C.UTF-8 PROGRAM "$<TARGET_FILE:${target}>"
                      NAME "${arg_DESCRIPTION}" INCLUDES ${arg_INCLUDE}
                      SECTION ${arg_SECTION} HELP_OPTION ${arg_HELP_OPTION}
                      FIXUP_OPTIONS
                        "--glossary=${PROJECT_SOURCE_DIR}/cmake/manual_page_glossary.txt")

  # help2man's Chinese finds a heading by an ASCII colon ("用法: ", "选项:"), where the programs'
  # Chinese, like Qt's own, ends it with a full-width one: the wrapper turns one into the other.
  set(chinese "${CMAKE_CURRENT_BINARY_DIR}/man/zh_CN")
  set(wrapper "${chinese}/program/${target}")
  file(GENERATE OUTPUT "${wrapper}"
       CONTENT "#!/bin/bash
# ${target} as help2man reads it under the Chinese locale.
set -o pipefail
\"$<TARGET_FILE:${target}>\" \"$@\" | sed -e 's/^用法：/用法: /' -e 's/^\\([^ ].*\\)：$/\\1:/'
"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                        WORLD_READ WORLD_EXECUTE)
  # help2man takes --name as bytes and writes them out as if each were a character: the Chinese
  # NAME line comes from an include file, which it reads as UTF-8.
  set(name_include "${chinese}/${target}.name.h2m")
  file(CONFIGURE OUTPUT "${name_include}" CONTENT "[名称]\n${target} \\- ${arg_DESCRIPTION_ZH_CN}\n")
  _add_manual_page_in(${target} FOLDER zh_CN LOCALE zh_CN.UTF-8 PROGRAM "${wrapper}"
                      INCLUDES "${name_include}" ${arg_INCLUDE_ZH_CN}
                      SECTION ${arg_SECTION} HELP_OPTION ${arg_HELP_OPTION}
                      DEPENDS manual_page_chinese_locale)
endfunction()
