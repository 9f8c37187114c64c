#include "mainwindow/Window1.h"
#include "startup/App.h"
#include "startup/StartUp.h"

#include <memory>

int main(int argc, char** argv)
{
    kalv::App::prepare();
    // The program reads no command line: Qt is given the program's name alone.
    int appArgc = argc > 0 ? 1 : 0;
    char* appArgv[] = { argc > 0 ? argv[0] : nullptr, nullptr };
    kalv::App app(appArgc, appArgv);
    // Told once, before any window: nothing of the program could be found from such a folder.
    if (!kalv::programFolderUsable(kalv::startupProgramFolder()))
        return 0;
    const std::unique_ptr<kalv::Window1> mainWindow(&kalv::Window1::instance());
    app.exec();
    // Every way out of the program ends with status 0.
    return 0;
}
