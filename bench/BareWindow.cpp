// The floor for the program's start-up: a Qt window with nothing in it, as large as the program's, started
// the same way.
#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setGeometry(window.screen()->geometry());
    window.show();
    return app.exec();
}
