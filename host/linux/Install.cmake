# `cmake --install` (any prefix): the program in a folder of its own, as it runs from the build
# (the executable, its plug-in modules beside it and data/app.so), a command in bin/, a desktop
# entry that menus list and the program's icon in the desktop's icon theme.
set(program_folder lib/veloran)
install(TARGETS Veloran RUNTIME DESTINATION ${program_folder})
install(TARGETS veloran_webview veloran_media LIBRARY DESTINATION ${program_folder})
install(TARGETS app LIBRARY DESTINATION ${program_folder}/data)

# The program finds data/ beside its real file, so the command is a link to it.
set(command_link "${CMAKE_CURRENT_BINARY_DIR}/install/Veloran")
file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/install")
file(CREATE_LINK "../${program_folder}/Veloran" "${command_link}" SYMBOLIC)
install(FILES "${command_link}" DESTINATION bin)

# The entry names the installed program by its full path, known only once the prefix is.
install(CODE "set(VELORAN_DESKTOP_ENTRY_TEMPLATE \"${CMAKE_CURRENT_SOURCE_DIR}/linux/veloran.desktop.in\")
set(VELORAN_DESKTOP_ENTRY_WORK \"${CMAKE_CURRENT_BINARY_DIR}/install\")
set(VELORAN_PROGRAM_FOLDER \"${program_folder}\")")
install(SCRIPT linux/DesktopEntry.cmake)

foreach(size 16 24 32 48 64 72 96 128 256)
  install(FILES linux/icons/veloran-${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME veloran.png)
endforeach()
