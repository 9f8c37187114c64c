/*
 * Measures each visible text control of one window against the room its style gives the text, and
 * collects every misfit in found. check walks the window's children and passes each to a checker
 * for its type, which works out the room for that kind of control. Each checker hands text, font
 * and room to note. note records an overflow when the measured advance exceeds the room and, when
 * the font's pixel size is below readablePixels, a tooSmall entry. found grows across calls and is
 * never cleared here.
 */
#include "platform/OverflowFinder.h"

#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTreeWidget>

#include <algorithm>

namespace kalv::test
{

std::ostream& operator<<(std::ostream& out, const Overflow& o)
{
    // In a tooSmall entry, needed holds the readable size and room holds the drawn size, so the
    // message reads the two fields the other way round.
    if (o.tooSmall)
        return out << o.control << ": \"" << o.text << "\" is drawn at " << o.room << " px, below the readable "
                   << o.needed << " px";
    return out << o.control << ": \"" << o.text << "\" needs " << o.needed << " px, has " << o.room;
}

void OverflowFinder::check(QWidget& window)
{
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // Children that are top-level windows of their own, such as a dialog parented here, are
        // skipped.
        if (!control->isVisible() || control->window() != &window)
            continue;
        // The first matching cast wins; widgets of any other type are not checked.
        if (auto* label = qobject_cast<QLabel*>(control))
            checkLabel(*label);
        else if (auto* button = qobject_cast<QPushButton*>(control))
            checkButton(*button);
        else if (auto* field = qobject_cast<QLineEdit*>(control))
            checkField(*field);
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            checkCombo(*combo);
        else if (auto* tree = qobject_cast<QTreeWidget*>(control))
            checkTree(*tree);
        else if (auto* list = qobject_cast<QListWidget*>(control))
            checkList(*list);
    }
}

void OverflowFinder::note(const QWidget& control, QString text, const QFont& font, int room)
{
    // Blanks at the end of a fixed-width row show nothing: only what is seen has to fit.
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    // The text is measured in the control's own font; for example, an advance of 112 against a
    // room of 100 gives an entry that needs 112 and has 100.
    const int needed = QFontMetrics(font).horizontalAdvance(text);
    if (needed > room)
        found.push_back({ control.objectName().toStdString(), text.toStdString(), needed, room });
    // A font set in points has no pixel size of its own, so the size is read back from the font as
    // it resolves.
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    // Empty text shows nothing, so it is never flagged as too small; with readablePixels at its
    // default of 0, no entry of this kind is made.
    if (!text.isEmpty() && pixels < readablePixels)
        found.push_back({ control.objectName().toStdString(), text.toStdString(), readablePixels, pixels, true });
}

void OverflowFinder::checkLabel(const QLabel& label)
{
    // A wrapping label reflows into its height and an empty one draws nothing, so neither is
    // measured.
    if (label.wordWrap() || label.text().isEmpty())
        return;
    // The margin is taken off both sides, the indent only once, and a negative indent counts as
    // zero.
    const int room = label.contentsRect().width() - 2 * label.margin() - std::max(0, label.indent());
    // Each explicit line is measured on its own against the same room.
    for (const QString& line : label.text().split(QLatin1Char('\n')))
        note(label, line, label.font(), room);
}

void OverflowFinder::checkButton(const QPushButton& button)
{
    QString text = button.text();
    // Mnemonic markers come off as the button shows them: a doubled ampersand is parked as a
    // placeholder byte, lone ampersands are removed, and the placeholder comes back as one
    // ampersand, so "&Save && Quit" becomes "Save & Quit".
    text.replace(QLatin1String("&&"), QLatin1String("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
    if (text.isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = text;
    // The style's contents rect already leaves out the button's bevel and padding.
    const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    note(button, text, button.font(), contents.width());
}

void OverflowFinder::checkField(const QLineEdit& field)
{
    QStyleOptionFrame option;
    option.initFrom(&field);
    // The frame width feeds the contents rect only when the field draws a frame.
    option.lineWidth = field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field) : 0;
    const QRect contents = field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
    const QMargins margins = field.textMargins();
    // A line edit keeps two pixels clear on either side of its text.
    note(field, field.displayText(), field.font(), contents.width() - margins.left() - margins.right() - 4);
}

void OverflowFinder::checkCombo(const QComboBox& combo)
{
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    const QRect field
        = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    note(combo, combo.currentText(), combo.font(), field.width());
}

namespace
{

int itemMargin(const QWidget& view)
{
    // A view item's text keeps the focus frame's margin and one pixel clear on either side.
    return 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
}

} // namespace

void OverflowFinder::checkTree(const QTreeWidget& tree)
{
    const int visible = tree.viewport()->width();
    for (int column = 0; column < tree.columnCount(); ++column) {
        if (tree.columnWidth(column) < 8)
            continue; // a column kept out of sight on purpose
        const int from = tree.header()->sectionViewportPosition(column);
        // The room is the column width, cut to what is left of the viewport right of the column's
        // start, less the item margins; a 200-pixel column starting at 500 in a 600-pixel viewport
        // gets 100 minus the margins.
        const int room = std::min(tree.columnWidth(column), visible - from) - itemMargin(tree);
        // Only top-level items are walked.
        for (int row = 0; row < tree.topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = tree.topLevelItem(row);
            // When shownPart is set, it narrows each cell to the part that must be seen.
            const QString text = shownPart ? shownPart(tree, item->text(column)) : item->text(column);
            // The item's own font settings win, and the tree's font fills in the rest.
            note(tree, text, item->font(column).resolve(tree.font()), room);
        }
    }
}

void OverflowFinder::checkList(const QListWidget& list)
{
    // Every row gets the same room: the viewport's width less the item margins.
    const int room = list.viewport()->width() - itemMargin(list);
    for (int row = 0; row < list.count(); ++row)
        note(list, list.item(row)->text(), list.item(row)->font().resolve(list.font()), room);
}

} // namespace kalv::test
