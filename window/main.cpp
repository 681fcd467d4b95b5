#include "Form1.h"

#include <QApplication>

#include <csignal>

int main(int argc, char* argv[])
{
    // Under a file-size limit a write beyond it would end the program; ignored, the write fails instead and
    // SAVE says why.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    // The desktop shows the menu entry's name and icon for the window when it can match the two: on Wayland
    // by this name, on X11 by the window's class, which the entry gives as StartupWMClass.
    QApplication::setDesktopFileName(QStringLiteral(PENDULUM_APP_ID));
    Form1 form;
    form.show();
    return app.exec();
}
