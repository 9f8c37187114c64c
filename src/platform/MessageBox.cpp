#include "MessageBox.h"

#include "base/Encoding.h"

#include <QApplication>
#include <QMessageBox>

namespace kalv
{
namespace
{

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
        box.setText(shown);
        box.setStandardButtons(QMessageBox::Ok);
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
