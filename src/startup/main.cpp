#include "mainwindow/Window1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kalv::Window1 window;
    window.show();
    return app.exec();
}
