#include "Form1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The desktop shows the menu entry's name and icon for the window when it can match the two: on Wayland
    // by this name, on X11 by the window's class, which the entry gives as StartupWMClass.
    QApplication::setDesktopFileName(QStringLiteral(PENDULUM_APP_ID));
    Form1 form;
    form.show();
    return app.exec();
}
