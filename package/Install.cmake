# Install rules for the program, its manual page, its menu entry, its icons and its software-centre entry;
# included from window/CMakeLists.txt once the elastic-pendulum target exists. Paths follow
# GNUInstallDirs so that packagers can move them. The menu entry, the icons and the software-centre entry are named after the
# program's id.
include(GNUInstallDirs)

configure_file(${CMAKE_CURRENT_LIST_DIR}/elastic-pendulum.desktop.in
               ${CMAKE_CURRENT_BINARY_DIR}/${PENDULUM_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/elastic-pendulum.metainfo.xml.in
               ${CMAKE_CURRENT_BINARY_DIR}/${PENDULUM_APP_ID}.metainfo.xml @ONLY)

install(TARGETS elastic-pendulum RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Configures NAME.in of this folder and installs it compressed as Debian keeps documents: at the highest
# level, without a name or a time inside.
function(install_compressed name destination)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${name}.in ${CMAKE_CURRENT_BINARY_DIR}/${name} @ONLY)
  add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz
                     COMMAND gzip -9nkf ${name}
                     DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${name}
                     WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} VERBATIM)
  string(MAKE_C_IDENTIFIER "compressed_${name}" target)
  add_custom_target(${target} ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz DESTINATION ${destination})
endfunction()

install_compressed(elastic-pendulum.1 ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${PENDULUM_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${PENDULUM_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Desktops look icons up in the hicolor theme by the name the menu entry gives.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/elastic-pendulum.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${PENDULUM_APP_ID}.svg)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/elastic-pendulum.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME ${PENDULUM_APP_ID}.png)
