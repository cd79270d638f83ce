# `cmake --install` lays the game out under the prefix as a desktop expects:
#   bin/quiver, bin/quiver-<tool>          the game and its support and level-design tools
#   share/quiver/                          the assets (scenes, resources, settings, font, icon)
#   share/applications/quiver.desktop      the menu entry
#   share/icons/hicolor/256x256/apps/      the icon the menu and the window show
# The programs find share/quiver from their own folder (platform/resources/AssetSearch.h), so the
# prefix can be chosen at install time: cmake --install build/release --prefix ~/.local
install(TARGETS quiver RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The tools keep their short names in the build; installed beside other programs they carry the
# game's name, so "save-editor" in a shared bin folder cannot be mistaken for another's.
foreach(tool ${QUIVER_TOOLS})
  install(PROGRAMS $<TARGET_FILE:${tool}> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME quiver-${tool})
endforeach()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quiver)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/quiver.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/quiver.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
