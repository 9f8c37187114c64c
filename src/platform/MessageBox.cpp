#include "MessageBox.h"

#include "base/Encoding.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

namespace kalv
{
namespace
{

// Room kept free around the box: its frame and title bar, and a margin to the screen's edges.
constexpr int kFrameRoom = 80;

bool fits(QMessageBox& box, const QSize& room)
{
    box.adjustSize();
    const QSize size = box.sizeHint().expandedTo(box.size());
    return size.width() <= room.width() && size.height() <= room.height();
}

// A text from outside (the site's message, a file's line) can be far longer than a screen: it is cut
// to what fits, so the box and its OK button stay on the screen.
void setFittingText(QMessageBox& box, const QString& text)
{
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableGeometry().size() - QSize(kFrameRoom, kFrameRoom) : QSize(800, 600);
    // No screen shows more characters than a text of this many: the full layout of a far longer one
    // is never made.
    const qsizetype most = std::min<qsizetype>(text.size(), qsizetype { room.width() } * room.height() / 40);
    box.setText(cutText(text, most));
    if (fits(box, room))
        return;
    qsizetype low = 0;
    qsizetype high = most;
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        box.setText(cutText(text, middle));
        if (fits(box, room))
            low = middle;
        else
            high = middle - 1;
    }
    box.setText(cutText(text, low));
}

class QtMessageBoxes : public MessageBoxes
{
public:
    void show(const std::string& text) override
    {
        QString shown = toQString(text);
        // The program's texts break lines with a carriage return alone.
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(QApplication::applicationName());
        box.setTextFormat(Qt::PlainText);
        box.setStandardButtons(QMessageBox::Ok);
        setFittingText(box, shown);
        box.exec();
    }
    void beep() override { QApplication::beep(); }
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

} // namespace kalv
