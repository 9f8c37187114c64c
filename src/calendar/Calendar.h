#pragma once

#include "mainwindow/SingleWindow.h"

namespace kalv
{

// The perpetual calendar window. At most one exists; instance() creates it hidden.
// Closing it stores its position for the settings line and destroys it.
class Calendar : public SingleWindow<Calendar>
{
    Q_OBJECT
public:
    void Event_Open();
    void Event_Close();

private:
    friend class SingleWindow<Calendar>;
    explicit Calendar(QWidget* parent);
};

} // namespace kalv
