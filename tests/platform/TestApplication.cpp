#include "TestApplication.h"

#include <QApplication>

namespace kalv::test
{

void ensureApplication()
{
    if (QApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "kalvoran-test";
    static char* argv[] = { name, nullptr };
    // Kept to the end of the process: destroying it among the exit handlers races Qt's own statics.
    static QApplication* application = new QApplication(argc, argv);
    application->setQuitOnLastWindowClosed(false);
}

} // namespace kalv::test
