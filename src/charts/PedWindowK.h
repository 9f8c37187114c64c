#pragma once

#include "mainwindow/SingleWindow.h"

#include <QWidget>

namespace kalv
{

// The descendant chart window. At most one exists; instance() creates it and it shows at
// once. Closing it stores its position for the settings line and destroys it.
class PedWindowK : public QWidget, public SingleWindow<PedWindowK>
{
    Q_OBJECT
public:
    bool Visible() const { return isVisible(); }
    // Closes and destroys the window; its close event has run when this returns.
    void Close() { close(); }

    void Event_Open();
    void Event_Close();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class SingleWindow<PedWindowK>;
    explicit PedWindowK(QWidget* parent);
};

} // namespace kalv
