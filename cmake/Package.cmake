# cpack -G DEB: a Debian package of the installed tree, for /usr, with its
# dependencies found by dpkg-shlibdeps, programs stripped as Debian strips
# them and, in share/doc/ladder/, the copyright file and changelog.gz in
# Debian's form.

set(LADDER_MAINTAINER "The ladder developers <ladder@example.org>" CACHE STRING
    "Maintainer of the Debian package and signer of its changelog entries")

# changelog.gz: every entry of CHANGELOG.md in Debian's changelog form, which
# a native package carries. "## 0.1.0 - 2026-12-22" opens an entry, "- text"
# is an item and an indented line continues it.
function(ladder_rfc2822_date var iso)
  string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" parts "${iso}")
  set(full_year ${CMAKE_MATCH_1})
  set(year ${CMAKE_MATCH_1})
  math(EXPR month "${CMAKE_MATCH_2} + 0")
  math(EXPR day "${CMAKE_MATCH_3} + 0")
  # The day of the week, 0 for Sunday: a day count from month offsets and
  # leap days, January and February counted with the year before.
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  if(month LESS 3)
    math(EXPR year "${year} - 1")
  endif()
  math(EXPR weekday "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekday_name)
  list(GET months ${index} month_name)
  set(${var} "${weekday_name}, ${day} ${month_name} ${full_year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

file(STRINGS ${CMAKE_SOURCE_DIR}/CHANGELOG.md changelog_lines)
set(debian_changelog "")
set(entry_date "")
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^## ([^ ]+) - ([0-9-]+)$")
    set(version ${CMAKE_MATCH_1})
    set(date ${CMAKE_MATCH_2})
    if(entry_date)
      string(APPEND debian_changelog "\n -- ${LADDER_MAINTAINER}  ${entry_date}\n\n")
    endif()
    ladder_rfc2822_date(entry_date ${date})
    string(APPEND debian_changelog "ladder (${version}) unstable; urgency=medium\n\n")
  elseif(entry_date AND line MATCHES "^- (.*)$")
    string(APPEND debian_changelog "  * ${CMAKE_MATCH_1}\n")
  elseif(entry_date AND line MATCHES "^  (.*)$")
    string(APPEND debian_changelog "    ${CMAKE_MATCH_1}\n")
  endif()
endforeach()
string(APPEND debian_changelog "\n -- ${LADDER_MAINTAINER}  ${entry_date}\n")
# Written through a copy that changes only with the text, so an unchanged
# changelog is not compressed again.
file(WRITE ${CMAKE_BINARY_DIR}/debian/changelog.new "${debian_changelog}")
configure_file(${CMAKE_BINARY_DIR}/debian/changelog.new ${CMAKE_BINARY_DIR}/debian/changelog COPYONLY)
ladder_gzip(changelog ${CMAKE_BINARY_DIR}/debian/changelog)
add_custom_target(ladder_changelog ALL DEPENDS ${changelog})
install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ladder)
set(CPACK_PACKAGE_VENDOR "The ladder developers")
set(CPACK_PACKAGE_CONTACT "${LADDER_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/PackageStrip.cmake)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for ladder diagrams of a small PLC")
if(TARGET ladder)
  set(CPACK_PACKAGE_DESCRIPTION
      "A full-screen, mouse-driven editor for the ladder-diagram programs of a small\n"
      "programmable logic controller whose operands are named X, Y, M, S, T and C\n"
      "with a number. It draws a fixed 640x480 screen in 16 colours with Chinese\n"
      "menus, saves and opens program files, lists the first ten rows as an\n"
      "instruction list and checks the program against fourteen layout rules.\n"
      "\n"
      "The headless companion ladder-cli lists, checks, searches, compares and\n"
      "draws the same program files from a shell.")
else()
  set(CPACK_PACKAGE_DESCRIPTION
      "ladder-cli lists, checks, searches, compares and draws the ladder-diagram\n"
      "program files of a small programmable logic controller from a shell.")
endif()
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Where the package and CPack's staging tree go: the build's package/ folder.
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
