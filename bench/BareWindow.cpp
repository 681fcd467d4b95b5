// The floor for the program's start-up and memory: a Qt window with nothing in it, as large as the program's,
// started the same way. Given a text, the window shows it in a label: the floor of a window that draws text,
// which brings in the font configuration, a font and text shaping.
// Usage: bare_window [TEXT]
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setGeometry(window.screen()->geometry());
    if (argc > 1) {
        auto* label = new QLabel(QString::fromLocal8Bit(argv[1]), &window);
        label->move(16, 16);
    }
    window.show();
    return app.exec();
}
