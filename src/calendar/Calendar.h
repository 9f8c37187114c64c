#pragma once

#include <QPointer>
#include <QWidget>

namespace kalv
{

// The perpetual calendar window. At most one exists; instance() creates it hidden.
// Closing it stores its position for the settings line and destroys it.
class Calendar : public QWidget
{
    Q_OBJECT
public:
    static Calendar& instance();
    // The window if one exists; never creates one.
    static Calendar* existing();

    bool Visible() const { return isVisible(); }
    // Closes and destroys the window; its close event has run when this returns.
    void Close() { close(); }

    void Event_Open();
    void Event_Close();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit Calendar(QWidget* parent);
    static QPointer<Calendar>& holder();
};

} // namespace kalv
