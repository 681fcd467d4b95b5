# The Windows program: its icon and version, and the folder it is installed as, with the Qt libraries and
# plugins and the MinGW runtime it loads; included from window/CMakeLists.txt instead of Install.cmake
# and Package.cmake when building for Windows. `.ci/windows` makes the installer (installer.nsi) and the zip
# archive from what this installs.

# A desktop program: no console window opens beside it.
set_target_properties(elastic-pendulum PROPERTIES WIN32_EXECUTABLE ON)

# The icon of the program file, of its Start-menu entry, of its window (Qt takes the first icon of the
# program for its windows) and of the installer, with the sizes Windows shows: 16, 24, 32 and 48 pixels, drawn
# from the SVG icon with rsvg-convert (librsvg2-bin) and kept in icons/, and the 256-pixel PNG icon.
find_program(PENDULUM_ICOTOOL icotool REQUIRED)
set(icon ${CMAKE_CURRENT_BINARY_DIR}/elastic-pendulum.ico)
set(icon_images)
foreach(size 16 24 32 48)
  list(APPEND icon_images ${CMAKE_CURRENT_LIST_DIR}/icons/elastic-pendulum-${size}.png)
endforeach()
set(icon_large ${CMAKE_CURRENT_LIST_DIR}/icons/elastic-pendulum.png)
add_custom_command(OUTPUT ${icon}
                   COMMAND ${PENDULUM_ICOTOOL} --create --output=${icon} ${icon_images} --raw=${icon_large}
                   DEPENDS ${icon_images} ${icon_large} VERBATIM)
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
# The sound: Qt Multimedia's library holds its Windows audio output; it links Qt Network.
if(TARGET Qt6::Multimedia)
  install(FILES $<TARGET_FILE:Qt6::Multimedia> $<TARGET_FILE:Qt6::Network> DESTINATION .)
endif()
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

# What the folder is, for a user who opens it; the uninstall entry links to it too.
if(TARGET Qt6::Multimedia)
  set(PENDULUM_SOUND_LINE "The graph's menu item Sound (or Ctrl+M) makes the motion heard.")
else()
  set(PENDULUM_SOUND_LINE "This build of the program makes no sound.")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows-readme.txt.in ${CMAKE_CURRENT_BINARY_DIR}/README.txt @ONLY
               NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt DESTINATION .)

# The notices of what the folder holds from others, in notices/, and all of them in one file, NOTICES.txt,
# which the installer shows: the Qt for Windows that .ci/windows-qt built keeps its licences in its own
# notices/ folder; the MinGW runtime's come from Debian's records of the packages that hold it.
set(PENDULUM_MINGW_DOCS /usr/share/doc CACHE PATH "Where the MinGW-w64 packages keep their copyright files")
set(PENDULUM_QT_SOURCES "qt6-base" CACHE STRING "Debian's source packages of the Qt for Windows")
get_filename_component(qt_prefix ${Qt6_DIR}/../../.. ABSOLUTE)
set(gcc_copyright ${PENDULUM_MINGW_DOCS}/gcc-mingw-w64-x86-64-posix-runtime/copyright)
set(mingw_copyright ${PENDULUM_MINGW_DOCS}/mingw-w64-x86-64-dev/copyright)
foreach(needed ${qt_prefix}/notices/qt6-base ${gcc_copyright} ${mingw_copyright})
  if(NOT EXISTS ${needed})
    message(FATAL_ERROR "The notices of the Windows program need ${needed}")
  endif()
endforeach()
set(PENDULUM_QT_MULTIMEDIA_FILES "")
set(PENDULUM_QT_MULTIMEDIA_RECORD "")
if(TARGET Qt6::Multimedia)
  set(PENDULUM_QT_MULTIMEDIA_FILES ", Qt6Network.dll, Qt6Multimedia.dll")
  set(PENDULUM_QT_MULTIMEDIA_RECORD ",\n    and of Qt Multimedia's: notices\\qt6-multimedia\\debian-copyright.txt")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows-notices.txt.in ${CMAKE_CURRENT_BINARY_DIR}/notices-head.txt
               @ONLY)
# GCC's copyright record holds the runtime library exception in full, up to the next library's section.
file(READ ${gcc_copyright} gcc_record)
string(FIND "${gcc_record}" "GCC RUNTIME LIBRARY EXCEPTION\n" exception_start)
string(FIND "${gcc_record}" "\nlibquadmath/" exception_end)
if(exception_start LESS 0 OR exception_end LESS exception_start)
  message(FATAL_ERROR "${gcc_copyright} does not hold the GCC Runtime Library Exception")
endif()
math(EXPR exception_length "${exception_end} - ${exception_start}")
string(SUBSTRING "${gcc_record}" ${exception_start} ${exception_length} exception)
set(notices_folder ${CMAKE_CURRENT_BINARY_DIR}/notices)
file(WRITE ${notices_folder}/mingw-w64/GCC-runtime-library-exception.txt "${exception}")
configure_file(${gcc_copyright} ${notices_folder}/mingw-w64/gcc-copyright.txt COPYONLY)
configure_file(${mingw_copyright} ${notices_folder}/mingw-w64/mingw-w64-copyright.txt COPYONLY)
file(READ ${CMAKE_CURRENT_BINARY_DIR}/notices-head.txt notices)
foreach(part "Qt: the GNU Lesser General Public License version 3" ${qt_prefix}/notices/qt6-base/LGPL-3.0-only.txt
             "GCC's runtime libraries: the GCC Runtime Library Exception"
             ${notices_folder}/mingw-w64/GCC-runtime-library-exception.txt
             "MinGW-w64: Debian's record of its copyrights" ${mingw_copyright})
  if(EXISTS ${part})
    file(READ ${part} text)
    string(APPEND notices "${text}\n")
  else()
    string(APPEND notices "\n\n======== ${part} ========\n\n")
  endif()
endforeach()
# Windows' own programs, and the installer's page that shows the file, expect a carriage return before each
# line feed, and read UTF-8 as such only after a byte order mark.
string(REPLACE "\r\n" "\n" notices "${notices}")
string(REPLACE "\n" "\r\n" notices "${notices}")
string(ASCII 239 187 191 byte_order_mark)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/NOTICES.txt "${byte_order_mark}${notices}")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/NOTICES.txt DESTINATION .)
install(DIRECTORY ${qt_prefix}/notices/ ${notices_folder}/ DESTINATION notices)
