#pragma once

#include <QMouseEvent>

#include <cstdint>

namespace kalv
{

// Qt pairs two quick clicks close together into a double-click by where they land in a window, whatever
// control each lands on: a click just beside a control followed at once by a click on it reaches the
// control as a double-click, with no press of its own before it. A control that acts on every press keeps
// a PressPairing to tell the second click of its own press from a press of its own.
class PressPairing
{
public:
    // Starts counting the application's mouse presses, once for all controls.
    PressPairing();

    // At the control's press, once it has acted on it. `content` counts the times the program has put
    // new content in the control.
    void pressed(uint64_t content);
    // At a double-click on the control: whether it is the second click of the control's latest press.
    // Qt pairs a double-click with the press just before it, within its double-click time and distance; it
    // is this control's own when no press went anywhere in between, and nothing new was put in the
    // control since (a chart built anew under the pointer is a new thing to click on).
    bool secondClick(uint64_t content) const;

private:
    uint64_t m_press = 0; // the application's press count at the control's latest press; 0 for none
    uint64_t m_content = 0;
};

// Hands `handler` the press that a double-click stands for, at its place and time, and takes over whether
// it was accepted.
template <typename Handler> void handleAsPress(QMouseEvent* doubleClick, Handler&& handler)
{
    QMouseEvent press(QEvent::MouseButtonPress, doubleClick->position(), doubleClick->scenePosition(),
        doubleClick->globalPosition(), doubleClick->button(), doubleClick->buttons(), doubleClick->modifiers(),
        doubleClick->pointingDevice());
    press.setTimestamp(doubleClick->timestamp());
    handler(&press);
    doubleClick->setAccepted(press.isAccepted());
}

} // namespace kalv
