#pragma once

#include "mainwindow/Menu.h"

#include <QApplication>
#include <QPointer>

#include <string>

namespace kalv
{

// The application object: version data, the program's icon and the single menubar,
// built before the main window exists. It handles no events of its own.
class App : public QApplication
{
    Q_OBJECT
public:
    // Settings Qt needs before the application object exists (high-DPI scaling).
    static void prepare();
    App(int& argc, char** argv);
    ~App() override;

    // The registered application object, or nullptr; never creates one.
    static App* instance();

    // The menubar built at start; the main window installs the same one.
    Menu* menubar() const { return m_menubar; }

    const int MajorVersion = 1;
    const int MinorVersion = 0;
    const int BugVersion = 0;
    const int StageCode = 0; // development
    const int NonReleaseVersion = 0;
    const std::string LongVersion;
    const std::string ShortVersion;
    const std::string PackageInfo;

private:
    QPointer<Menu> m_menubar;
};

} // namespace kalv
