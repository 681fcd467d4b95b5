# Install rules for the program, its manual page, its menu entry, its icons and its software-centre entry;
# included from this folder's CMakeLists.txt once the elastic-pendulum target exists. Paths follow GNUInstallDirs so that
# packagers can move them. The menu entry, the icons and the software-centre entry are named after the
# program's id.
include(GNUInstallDirs)

configure_file(${CMAKE_CURRENT_LIST_DIR}/elastic-pendulum.desktop.in
               ${CMAKE_CURRENT_BINARY_DIR}/${PENDULUM_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/elastic-pendulum.metainfo.xml.in
               ${CMAKE_CURRENT_BINARY_DIR}/${PENDULUM_APP_ID}.metainfo.xml @ONLY)

install(TARGETS elastic-pendulum RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual page, compressed as Debian keeps them: at the highest level, without a name or a time inside.
configure_file(${CMAKE_CURRENT_LIST_DIR}/elastic-pendulum.1.in ${CMAKE_CURRENT_BINARY_DIR}/elastic-pendulum.1 @ONLY)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/elastic-pendulum.1.gz
                   COMMAND gzip -9nkf elastic-pendulum.1
                   DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/elastic-pendulum.1
                   WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} VERBATIM)
add_custom_target(manual_page ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/elastic-pendulum.1.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/elastic-pendulum.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${PENDULUM_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${PENDULUM_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Desktops look icons up in the hicolor theme by the name the menu entry gives.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/elastic-pendulum.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${PENDULUM_APP_ID}.svg)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/elastic-pendulum.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME ${PENDULUM_APP_ID}.png)
