# The parts of the window that are plain computation and can be tested without one: the design layout, the
# start-up sizing and the size a value label's text fits at (no Qt), and the diagram image (Qt Gui only).
add_library(windowpure STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Layout.h
  ${CMAKE_CURRENT_LIST_DIR}/StartupSizing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StartupSizing.h
  ${CMAKE_CURRENT_LIST_DIR}/TextFit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextFit.h)
target_include_directories(windowpure PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(windowpure PUBLIC twips)

add_library(diagram STATIC ${CMAKE_CURRENT_LIST_DIR}/Diagram.cpp ${CMAKE_CURRENT_LIST_DIR}/Diagram.h)
target_include_directories(diagram PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(diagram PUBLIC Qt6::Gui)
