#pragma once

#include "mainwindow/SingleWindow.h"

namespace kalv
{

// The descendant chart window. At most one exists; instance() creates it and it shows at
// once. Closing it stores its position for the settings line and destroys it.
class PedWindowK : public SingleWindow<PedWindowK>
{
    Q_OBJECT
public:
    void Event_Open();
    void Event_Close();

private:
    friend class SingleWindow<PedWindowK>;
    explicit PedWindowK(QWidget* parent);
};

} // namespace kalv
