#pragma once

#include <QCloseEvent>
#include <QPointer>
#include <QWidget>

namespace kalv
{

// The main window, as the parent of every secondary window (null before it exists).
QWidget* secondaryWindowParent();

// The secondary windows exist at most once: instance() makes the window on first use and runs
// its open event, existing() reaches it without making one. Closing one runs its close event,
// forgets it at once and destroys it, so that the next use builds a new one.
template <typename W> class SingleWindow : public QWidget
{
public:
    static W& instance()
    {
        if (!slot()) {
            slot() = new W(secondaryWindowParent());
            if constexpr (requires(W & w) { w.Event_Open(); })
                slot()->Event_Open();
        }
        return *slot();
    }

    static W* existing() { return slot(); }

    bool Visible() const { return isVisible(); }
    // Closes and destroys the window; its close event has run when this returns.
    void Close() { close(); }

protected:
    SingleWindow(QWidget* parent, Qt::WindowFlags flags)
        : QWidget(parent, flags)
    {
    }

    void closeEvent(QCloseEvent* event) override
    {
        auto* window = static_cast<W*>(this);
        if constexpr (requires(W & w) { w.Event_Close(); })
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
