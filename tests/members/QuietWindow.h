#pragma once

#include "mainwindow/Window1.h"
#include "startup/Module1.h"

#include <QTimer>

#include <memory>

namespace kalv::test {

// A main window for the member tests: the phrases the index and its buttons show, no media
// folder to read, and no timer running on its own.
inline std::unique_ptr<Window1> quietMainWindow(Module1& m)
{
    m.PL[19] = "Total Index";
    m.PL[20] = "Normal Index";
    m.PL[65] = "NEW";
    m.BranchLabel = " (Zavek 1+2+3)";
    m.photo = "/nonexistent/KalvPhoto/";
    m.jpgmpg[0] = "0";
    auto window = std::make_unique<Window1>();
    window->Timer1->stop();
    window->Timer2->stop();
    window->Timer3->stop();
    return window;
}

} // namespace kalv::test
