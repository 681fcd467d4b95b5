// The main function of the test programs that need a Qt application: a QApplication where the program links
// the widgets, a QGuiApplication where it only paints. They run on Qt's offscreen platform unless told
// otherwise.
#include <gtest/gtest.h>

#include <QByteArray>

#ifdef QT_WIDGETS_LIB
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv)
{
    // The build lists the tests by running the program outside ctest's environment, where there may be no
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    }
    TestApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
