// The main function of the tests that drive the real program on an X server. The tests themselves are X
// clients that take screenshots, so they need a QGuiApplication on the server they are given.
#include <gtest/gtest.h>

#include <QGuiApplication>

int main(int argc, char* argv[])
{
    // Screenshots and the X screen in device pixels, whatever the desktop's scaling.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
