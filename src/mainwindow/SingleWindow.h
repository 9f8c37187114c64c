#pragma once

#include <QCloseEvent>
#include <QPointer>
#include <QWidget>

namespace kalv
{

// The main window, as the parent of every secondary window (null before it exists).
QWidget* secondaryWindowParent();

// The secondary windows exist at most once: instance() makes the window on first use and runs
// its open event, existing() reaches it without making one, and a closed window is forgotten at
// once and destroyed, so that the next use builds a new one.
template <typename W>
class SingleWindow
{
public:
    static W& instance()
    {
        if (!slot()) {
            slot() = new W(secondaryWindowParent());
            if constexpr (requires(W& w) { w.Event_Open(); })
                slot()->Event_Open();
        }
        return *slot();
    }

    static W* existing() { return slot(); }

protected:
    // For closeEvent: runs the window's close event, then lets the window go.
    static void closeAndForget(W* window, QCloseEvent* event)
    {
        if constexpr (requires(W& w) { w.Event_Close(); })
            window->Event_Close();
        event->accept();
        if (slot() == window)
            slot() = nullptr;
        window->deleteLater();
    }

private:
    static QPointer<W>& slot()
    {
        static QPointer<W> window;
        return window;
    }
};

} // namespace kalv
