#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace kalv
{

// The width in pixels a control has for one line of its text: a label's contents, a button's or a
// line edit's text area, a combo box's edit field, or a list's rows (less the vertical scroll bar
// when `withScrollBar`). Rows and cells of other lists are measured by their own columns.
int textRoom(const QWidget& control, bool withScrollBar = false);

// Makes the control's font smaller, a pixel at a time from its current size down to `smallest`, until
// every text fits textRoom. The font is left as it was when they fit already.
void fitFont(QWidget& control, const QStringList& texts, bool withScrollBar = false, int smallest = 8);

// Shows `text` as the one-line caption of a label or a button, shortened with "…" at its end to the
// textRoom of the control when it is wider; a button shows "&" as it stands. The whole text stays with
// the control: when its size or font changes it is fitted again from the whole text, never from a
// shortened one. Every caption a language can lengthen is set through here.
void setFittedCaption(QWidget& control, const QString& text);
// The whole caption last given to setFittedCaption; the control's own text while it never was.
QString wholeCaption(const QWidget& control);

} // namespace kalv
