#pragma once

#include "mainwindow/SingleWindow.h"

namespace kalv
{

// The ancestor chart window. At most one exists; instance() creates it hidden until its
// menu action shows it. Closing it stores its position for the settings line and destroys it.
class PedWindowO : public SingleWindow<PedWindowO>
{
    Q_OBJECT
public:
    void Event_Open();
    void Event_Close();

private:
    friend class SingleWindow<PedWindowO>;
    explicit PedWindowO(QWidget* parent);
};

} // namespace kalv
