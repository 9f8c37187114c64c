#include "MessageBox.h"

#include "base/Encoding.h"

#include <QApplication>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>
#include <utility>
#include <vector>

namespace kalv
{
namespace
{

// Room kept free around the box: its frame and title bar, and a margin to the screen's edges.
constexpr int kFrameRoom = 80;

// The box lays a long text out when it is shown, wrapping it to a width it chooses from the screen and
// fixing its own size to that; before it is shown nothing measures what it will look like. So the text
// is fitted while the box is being shown, before it is placed.
class FittingMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

    // No screen shows more characters than a text of the room's pixels / 40: the full layout of a
    // far longer one, even the one made before the box is first shown, is never made.
    void setFullText(const QString& text)
    {
        m_room = room();
        m_text = text;
        m_most = std::min<qsizetype>(text.size(), qsizetype { m_room.width() } * m_room.height() / 40);
        setText(cutText(m_text, m_most));
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        if (!event->spontaneous() && !m_fitted) {
            m_fitted = true;
            fitText();
        }
        QMessageBox::showEvent(event);
        // Qt has placed the box by its own size: a box of a width of its own is placed anew, as Qt places
        // its own: centred over the window it belongs to, then moved onto the screen where it stands out.
        if (event->spontaneous())
            return;
        if (m_width > 0) {
            widen();
            adjustPosition(parentWidget());
        }
        keepOnScreen();
    }
    // Qt fixes its own size again whenever it lays the box out anew. A box of a width of its own is not
    // given Qt's size on the way: on a desktop the window manager sees every size a shown box takes, and
    // moves a box that is for a moment taller than the screen off its place, its title bar off the screen.
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::LayoutRequest)
            return QMessageBox::event(event);
        const bool handled = m_width > 0 ? QDialog::event(event) : QMessageBox::event(event);
        widen();
        return handled;
    }
    void changeEvent(QEvent* event) override
    {
        QMessageBox::changeEvent(event);
        widen();
    }

private:
    // Qt keeps a box of many lines 500 pixels wide, however much of the screen stays empty beside it.
    // A box given a width of its own takes that width, as high as its text then needs.
    bool widen()
    {
        const QLayout* lines = layout();
        if (m_width <= 0 || !lines)
            return false;
        const QSize size(m_width, lines->hasHeightForWidth() ? lines->totalHeightForWidth(m_width) : minimumHeight());
        if (minimumSize() == size && maximumSize() == size)
            return false;
        setFixedSize(size);
        return true;
    }
    // The size the shown box fixes for itself with `text`.
    QSize sizeFor(const QString& text)
    {
        setText(text);
        widen();
        return minimumSize();
    }
    bool fits(const QString& text)
    {
        const QSize size = sizeFor(text);
        return size.width() <= m_room.width() && size.height() <= m_room.height();
    }
    // The screen of the window the box belongs to, where Qt places it.
    const QScreen* shownOn() const
    {
        const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
        const QScreen* shown = over && over->screen() ? over->screen() : screen();
        return shown ? shown : QGuiApplication::primaryScreen();
    }
    // The room that screen leaves a box: Qt centres a box over its window and then moves it just enough to
    // lie wholly on the screen, so wherever the window stands the box may take the whole screen before its
    // text is cut.
    QSize room() const
    {
        const QScreen* screen = shownOn();
        return screen ? screen->availableGeometry().size() - QSize(kFrameRoom, kFrameRoom) : QSize(800, 600);
    }
    // Qt's placement reckons with a frame it guesses from other windows; where the box's own frame, once
    // known, still stands out past the screen's edge, the box moves in by that much.
    void keepOnScreen()
    {
        const QScreen* screen = shownOn();
        if (!screen)
            return;
        const QRect desk = screen->availableGeometry();
        const QRect frame = frameGeometry();
        // How far a span moves to lie within the desk's, its start kept on the desk where it is the longer.
        const auto inward = [](int low, int high, int deskLow, int deskHigh) {
            return std::max(deskLow, std::min(low, deskHigh - (high - low))) - low;
        };
        const QPoint shift(inward(frame.left(), frame.right(), desk.left(), desk.right()),
            inward(frame.top(), frame.bottom(), desk.top(), desk.bottom()));
        if (!shift.isNull())
            move(pos() + shift);
    }

    // A text from outside (the site's message, a file's line) can be far longer than a screen. One that
    // Qt's own box holds keeps that box; a longer one gets the narrowest box the screen has room for that
    // holds it whole; only what the full width of the screen cannot hold is cut, so the box and its OK
    // button stay on the screen.
    void fitText()
    {
        const QString whole = cutText(m_text, m_most);
        if (fits(whole))
            return;
        const int ownWidth = minimumWidth();
        m_width = m_room.width();
        if (fits(whole)) {
            int narrow = ownWidth;
            int wide = m_width;
            while (wide - narrow > 1) {
                m_width = narrow + (wide - narrow) / 2;
                (fits(whole) ? wide : narrow) = m_width;
            }
            m_width = wide;
            sizeFor(whole);
            return;
        }
        qsizetype low = 0;
        qsizetype high = m_most;
        while (low < high) {
            const qsizetype middle = (low + high + 1) / 2;
            if (fits(cutText(m_text, middle)))
                low = middle;
            else
                high = middle - 1;
        }
        sizeFor(cutText(m_text, low));
    }

    QString m_text;
    qsizetype m_most = 0;
    QSize m_room;
    int m_width = 0; // the box's own width when Qt's is too narrow for its text; 0: Qt's
    bool m_fitted = false;
};

class QtMessageBoxes : public MessageBoxes
{
public:
    void show(const std::string& text) override { showText(toQString(text)); }
    void showText(const QString& text) override { showBox(text, nullptr); }
    void showUntilWithdrawn(const std::string& text, const QObject* about) override { showBox(toQString(text), about); }
    void withdraw(const QObject* about) override
    {
        const auto standing = m_withdrawable;
        for (const auto& [boxAbout, box] : standing) {
            if (boxAbout == about && box)
                box->done(QMessageBox::Ok);
        }
    }
    void beep() override { QApplication::beep(); }

private:
    void showBox(const QString& text, const QObject* about)
    {
        QString shown = text;
        // The program's texts break lines with a carriage return alone.
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        FittingMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(QApplication::applicationName());
        box.setTextFormat(Qt::PlainText);
        box.setStandardButtons(QMessageBox::Ok);
        box.setFullText(shown);
        if (about)
            m_withdrawable.emplace_back(about, &box);
        box.exec();
        std::erase_if(m_withdrawable, [&box](const auto& entry) { return entry.second == &box; });
    }

    // The boxes standing now that withdraw() may close, with what each speaks of.
    std::vector<std::pair<const QObject*, QPointer<QMessageBox>>> m_withdrawable;
};

MessageBoxes*& installed()
{
    static MessageBoxes* boxes = nullptr;
    return boxes;
}

} // namespace

QString cutText(const QString& text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    return text.left(length) + QChar(0x2026);
}

void MessageBoxes::showText(const QString& text)
{
    show(fromQString(text));
}

void MessageBoxes::showUntilWithdrawn(const std::string& text, const QObject*)
{
    show(text);
}

void MessageBoxes::withdraw(const QObject*) { }

MessageBoxes& MessageBoxes::current()
{
    static QtMessageBoxes qtBoxes;
    return installed() ? *installed() : qtBoxes;
}

MessageBoxes* MessageBoxes::install(MessageBoxes* replacement)
{
    MessageBoxes* previous = installed();
    installed() = replacement;
    return previous;
}

void msgBox(const std::string& text)
{
    MessageBoxes::current().show(text);
}

void msgBoxNaming(const std::string& before, const std::string& path, const std::string& after)
{
    MessageBoxes::current().showText(toQString(before) + pathToQString(path) + toQString(after));
}

} // namespace kalv
