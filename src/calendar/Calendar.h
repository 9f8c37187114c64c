#pragma once

#include "mainwindow/SingleWindow.h"

#include <QWidget>

namespace kalv
{

// The perpetual calendar window. At most one exists; instance() creates it hidden.
// Closing it stores its position for the settings line and destroys it.
class Calendar : public QWidget, public SingleWindow<Calendar>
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
    friend class SingleWindow<Calendar>;
    explicit Calendar(QWidget* parent);
};

} // namespace kalv
