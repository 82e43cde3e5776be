# cmake --install: the editor and ladder-cli in bin/, the font in
# share/ladder/, a desktop entry with the program's icon, and the man pages.
# The programs find the font from their own folder (../share/ladder/), so the
# layout below is fixed and an installed tree keeps working when moved.

if(LADDER_WINDOW)
  install(TARGETS ladder RUNTIME DESTINATION bin)
endif()
install(TARGETS ladder-cli RUNTIME DESTINATION bin)
install(FILES ${LADDER_HZK16} DESTINATION share/ladder)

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
  install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(ladder_icons ALL DEPENDS ${icons})

set(desktop_entry ${CMAKE_BINARY_DIR}/ladder.desktop)
file(WRITE ${desktop_entry}
  "[Desktop Entry]\n"
  "Type=Application\n"
  "Name=Ladder Editor\n"
  "Name[zh_CN]=梯形图编辑器\n"
  "Comment=Draw, list and check ladder-diagram programs of a small PLC\n"
  "Exec=ladder\n"
  "Icon=ladder\n"
  "Terminal=false\n"
  "Categories=Development;\n")
install(FILES ${desktop_entry} DESTINATION share/applications)

install(FILES ${CMAKE_SOURCE_DIR}/doc/ladder.1 ${CMAKE_SOURCE_DIR}/doc/ladder-cli.1
  DESTINATION share/man/man1)
