#pragma once

#include "mainwindow/SingleWindow.h"

#include <QWidget>

namespace kalv
{

// The ancestor chart window. At most one exists; instance() creates it hidden until its
// menu action shows it. Closing it stores its position for the settings line and destroys it.
class PedWindowO : public QWidget, public SingleWindow<PedWindowO>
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
    friend class SingleWindow<PedWindowO>;
    explicit PedWindowO(QWidget* parent);
};

} // namespace kalv
