# Reading the text boxes' numbers and writing the result labels; plain C++ without Qt.
add_library(textnumber STATIC ${CMAKE_CURRENT_LIST_DIR}/TextNumber.cpp ${CMAKE_CURRENT_LIST_DIR}/TextNumber.h)
target_include_directories(textnumber PUBLIC ${CMAKE_CURRENT_LIST_DIR})
