add_executable(textnumber_tests ${CMAKE_CURRENT_LIST_DIR}/run/TextNumberTest.cpp)
target_link_libraries(textnumber_tests PRIVATE textnumber GTest::gtest_main)
gtest_discover_tests(textnumber_tests)

# Painting the diagram's text needs a QGuiApplication.
add_executable(window_pure_tests
  ${CMAKE_CURRENT_LIST_DIR}/window/StartupSizingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window/TextFitTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window/DiagramTest.cpp
  ${QT_TEST_MAIN})
target_link_libraries(window_pure_tests PRIVATE windowpure diagram GTest::gtest)
gtest_discover_tests(window_pure_tests PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
