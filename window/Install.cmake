# Install rules for the program, its menu entry and its icons; included from this folder's CMakeLists.txt
# once the elastic-pendulum target exists. Paths follow GNUInstallDirs so that packagers can move them.
include(GNUInstallDirs)

install(TARGETS elastic-pendulum RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/elastic-pendulum.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# Desktops look icons up in the hicolor theme by the name the .desktop entry gives.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/elastic-pendulum.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/elastic-pendulum.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
