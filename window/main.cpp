#include "Form1.h"

#include <QApplication>

#include <csignal>

int main(int argc, char* argv[])
{
    // Under a file-size limit a write beyond it would end the program; ignored, the write fails instead and
    // SAVE says why.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    Form1 form;
    form.show();
    return app.exec();
}
