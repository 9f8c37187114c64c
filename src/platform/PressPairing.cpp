#include "PressPairing.h"

#include <QCoreApplication>
#include <QPointer>

namespace kalv
{
namespace
{

// Counts every mouse press the application delivers, in any window. One press reaches its window and
// then each widget it is passed on to, all with the same time stamp, so it is counted once; a double-click
// comes as the window's press and the double-click event, again with one time stamp.
class PressCounter : public QObject
{
public:
    using QObject::QObject;

    uint64_t presses = 0;

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonDblClick: {
            // An event made by the program itself may carry no time stamp: each one counts.
            const quint64 stamp = static_cast<const QInputEvent*>(event)->timestamp();
            if (stamp == 0 || stamp != m_lastStamp)
                ++presses;
            m_lastStamp = stamp;
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    quint64 m_lastStamp = 0;
};

QPointer<PressCounter>& counter()
{
    static QPointer<PressCounter> instance;
    return instance;
}

uint64_t pressCount()
{
    const QPointer<PressCounter>& instance = counter();
    return instance ? instance->presses : 0;
}

} // namespace

PressPairing::PressPairing()
{
    QPointer<PressCounter>& instance = counter();
    if (!instance && QCoreApplication::instance()) {
        instance = new PressCounter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(instance);
    }
}

void PressPairing::pressed(uint64_t content)
{
    m_press = pressCount();
    m_content = content;
}

bool PressPairing::secondClick(uint64_t content) const
{
    return m_press != 0 && pressCount() == m_press + 1 && content == m_content;
}

} // namespace kalv
