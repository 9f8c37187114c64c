#pragma once

#include "platform/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QRect>
#include <QTimer>

#include <string>

namespace kalv::test
{

// What the program's own message box showed, read back before its OK was pressed.
struct ShownMessageBox {
    bool found = false;
    QRect box;
    QRect ok;
    QString text;
    bool okOnTop = false; // the OK button is what stands at its own centre on the screen
};

// Shows `text` through the real message box (no recording platform in between) and reads the box back.
inline ShownMessageBox showAndLook(const std::string& text)
{
    ShownMessageBox seen;
    MessageBoxes* previous = MessageBoxes::install(nullptr);
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.found = true;
        seen.box = box->frameGeometry();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        seen.ok = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        seen.okOnTop = QApplication::widgetAt(seen.ok.center()) == ok;
        seen.text = box->text();
        ok->click();
    });
    msgBox(text);
    MessageBoxes::install(previous);
    return seen;
}

} // namespace kalv::test
