# The Windows program: its icon and version, and the folder it is installed as, with the Qt libraries and
# plugins and the MinGW runtime it loads; included from this folder's CMakeLists.txt instead of Install.cmake
# and Package.cmake when building for Windows. `.ci/windows` makes the installer (installer.nsi) and the zip
# archive from what this installs.

# A desktop program: no console window opens beside it.
set_target_properties(elastic-pendulum PROPERTIES WIN32_EXECUTABLE ON)

# The icon of the program file, of its Start-menu entry and of its window (Qt takes the first icon of the
# program for its windows), made from the PNG icon, which Windows scales for the smaller sizes.
find_program(PENDULUM_ICOTOOL icotool REQUIRED)
set(icon ${CMAKE_CURRENT_BINARY_DIR}/elastic-pendulum.ico)
add_custom_command(OUTPUT ${icon}
                   COMMAND ${PENDULUM_ICOTOOL} --create --raw=${CMAKE_CURRENT_LIST_DIR}/icons/elastic-pendulum.png
                           --output=${icon}
                   DEPENDS ${CMAKE_CURRENT_LIST_DIR}/icons/elastic-pendulum.png VERBATIM)
# The version resource takes four numbers; the project's version has two.
set(PENDULUM_VERSION_NUMBERS ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0)
configure_file(${CMAKE_CURRENT_LIST_DIR}/elastic-pendulum.rc.in ${CMAKE_CURRENT_BINARY_DIR}/elastic-pendulum.rc
               @ONLY)
target_sources(elastic-pendulum PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/elastic-pendulum.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/elastic-pendulum.rc PROPERTIES OBJECT_DEPENDS ${icon})

# One folder: the program beside the libraries it loads, the plugins in the subfolders where Qt looks for
# them next to the program. `cmake --install --strip` strips the program; .ci/windows strips the rest.
install(TARGETS elastic-pendulum RUNTIME DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets> DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
# MinGW's C++ runtime, the GCC runtime, POSIX threads and the stack protector, as the compiler finds them.
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll libssp-0.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime} OUTPUT_VARIABLE found
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not find ${runtime}")
  endif()
  install(FILES ${found} DESTINATION .)
endforeach()
