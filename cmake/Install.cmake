# cmake --install, through GNUInstallDirs: ladder-cli in bin/, the font in
# share/ladder/, the manual pages, and the licences and changelog in
# share/doc/ladder/; with the editor (LADDER_WINDOW) also the editor, its
# manual page, desktop entry, icons, AppStream metadata and the MIME type of
# its program files. Without the editor none of those is installed.

# The programs find the font from their own folder (../share/ladder/), which
# holds only while bin/ and share/ are siblings.
file(RELATIVE_PATH font_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/ladder)
if(NOT font_from_bin STREQUAL "../share/ladder")
  message(FATAL_ERROR "The programs look for their font in ../share/ladder/ from their own "
    "folder, but CMAKE_INSTALL_BINDIR and CMAKE_INSTALL_DATADIR put it in ${font_from_bin}")
endif()

# This version's entry in CHANGELOG.md ("## 0.1.0 - 2026-12-22") dates the
# manual pages, the metadata and the package's changelog.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/CHANGELOG.md)
string(REPLACE "." "\\." version_pattern "${PROJECT_VERSION}")
file(STRINGS ${CMAKE_SOURCE_DIR}/CHANGELOG.md release_heading
     REGEX "^## ${version_pattern} - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
if(NOT release_heading)
  message(FATAL_ERROR "CHANGELOG.md has no entry '## ${PROJECT_VERSION} - YYYY-MM-DD' "
    "for the project's version")
endif()
string(REGEX MATCH "[0-9-]+$" LADDER_RELEASE_DATE "${release_heading}")

# The AppStream component id; the desktop entry keeps the plain name ladder.desktop.
set(LADDER_APP_ID "org.example.ladder" CACHE STRING "AppStream component id (reverse DNS)")

find_program(GZIP gzip REQUIRED)
# ladder_gzip(OUTPUT_VARIABLE FILE): FILE.gz made at build time at the
# highest compression and without a time stamp, as Debian installs documents.
function(ladder_gzip var file)
  add_custom_command(OUTPUT ${file}.gz
    COMMAND ${GZIP} -9nkf ${file}
    DEPENDS ${file}
    VERBATIM)
  set(${var} ${file}.gz PARENT_SCOPE)
endfunction()

# ladder_man_page(NAME): doc/NAME.in with the version and date filled in, compressed.
set(man_pages)
function(ladder_man_page name)
  configure_file(${CMAKE_SOURCE_DIR}/doc/${name}.in ${CMAKE_BINARY_DIR}/doc/${name} @ONLY)
  ladder_gzip(page ${CMAKE_BINARY_DIR}/doc/${name})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  set(man_pages ${man_pages} ${page} PARENT_SCOPE)
endfunction()

install(TARGETS ladder-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${LADDER_HZK16} DESTINATION ${CMAKE_INSTALL_DATADIR}/ladder)
ladder_man_page(ladder-cli.1)
install(FILES ${CMAKE_SOURCE_DIR}/data/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(LADDER_WINDOW)
  install(TARGETS ladder RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  ladder_man_page(ladder.1)

  # The icon: the palette's contact button, drawn by ladder-cli.
  set(LADDER_ICON_SIZES 48 96)
  set(icons)
  foreach(size ${LADDER_ICON_SIZES})
    set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/ladder.png)
    add_custom_command(OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
      COMMAND ladder-cli icon ${icon} ${size}
      DEPENDS ladder-cli
      COMMENT "Drawing the ${size}x${size} icon"
      VERBATIM)
    list(APPEND icons ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(ladder_icons ALL DEPENDS ${icons})

  install(FILES ${CMAKE_SOURCE_DIR}/data/ladder.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/data/ladder-mime.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ladder.xml)
  set(LADDER_METAINFO ${CMAKE_BINARY_DIR}/data/${LADDER_APP_ID}.metainfo.xml)
  configure_file(${CMAKE_SOURCE_DIR}/data/ladder.metainfo.xml.in ${LADDER_METAINFO} @ONLY)
  install(FILES ${LADDER_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
add_custom_target(ladder_man_pages ALL DEPENDS ${man_pages})
