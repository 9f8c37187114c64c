/*
 * Measures how much width a control has for one line of text and fits text to it, either by
 * shrinking the font or by eliding a caption. The whole caption is kept in a CaptionFit child
 * object of the control, found again by searching its children, so repeated calls reuse one object
 * and wholeCaption can return the unshortened text. That object filters the control's resize, font
 * and style events and elides again from the whole text each time. textRoom supplies the width for
 * both ways of fitting.
 */
#include "TextFit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

#include <algorithm>

namespace kalv
{
namespace
{

// Holds a control's whole caption and fits it again whenever the control's room or font changes.
class CaptionFit : public QObject
{
public:
    // Parented to the control, so it is deleted with it; as the control's event filter it sees
    // every event before the control does.
    explicit CaptionFit(QWidget& control)
        : QObject(&control)
    {
        control.installEventFilter(this);
    }

    QString whole;

    void fit(QWidget& control) const
    {
        const QFontMetrics metrics(control.font());
        // The width is kept at least 1 so that a control narrower than its margins still passes a
        // positive width.
        QString shown = metrics.elidedText(whole, Qt::ElideRight, std::max(textRoom(control), 1));
        if (auto* label = qobject_cast<QLabel*>(&control)) {
            // Plain text format keeps a caption that looks like markup from being shown as rich
            // text.
            label->setTextFormat(Qt::PlainText);
            label->setText(shown);
        } else if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
            // A button's caption reads "&" as the mark of a shortcut key.
            button->setText(shown.replace(QLatin1Char('&'), QLatin1String("&&")));
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched == parent()
            && (type == QEvent::Resize || type == QEvent::FontChange || type == QEvent::StyleChange))
            fit(*static_cast<QWidget*>(watched));
        // Returning false lets the control still handle the event itself after the caption is
        // refitted.
        return false;
    }
};

// setFittedCaption creates a CaptionFit only when this search finds none, so a control has at most
// one and the first found is the one.
CaptionFit* captionFitOf(const QWidget& control)
{
    for (QObject* child : control.children()) {
        if (auto* fit = dynamic_cast<CaptionFit*>(child))
            return fit;
    }
    return nullptr;
}

} // namespace

int textRoom(const QWidget& control, bool withScrollBar)
{
    QStyle* style = control.style();
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        return contents.width() - 2 * style->pixelMetric(QStyle::PM_ButtonMargin, &option, button) / 2;
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(&control)) {
        QStyleOptionFrame option;
        option.initFrom(field);
        option.lineWidth = field->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
        const QRect contents = style->subElementRect(QStyle::SE_LineEditContents, &option, field);
        const QMargins margins = field->textMargins();
        // The line edit keeps two pixels clear on either side of its text.
        return contents.width() - margins.left() - margins.right() - 4;
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(&control)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        const QRect field = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        // Four pixels are kept clear, as for the line edit above.
        return field.width() - 4;
    }
    if (const auto* list = qobject_cast<const QAbstractItemView*>(&control)) {
        const int frame = list->frameWidth();
        int room = list->width() - 2 * frame;
        if (withScrollBar)
            room -= style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
        // An item's text keeps the focus frame's margin and one pixel on either side.
        return room - 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    }
    // Any other widget offers the width of its contents rectangle.
    return control.contentsRect().width();
}

void fitFont(QWidget& control, const QStringList& texts, bool withScrollBar, int smallest)
{
    QFont font = control.font();
    const int room = textRoom(control, withScrollBar);
    auto widest = [&texts](const QFont& candidate) {
        const QFontMetrics metrics(candidate);
        int width = 0;
        for (const QString& text : texts)
            width = std::max(width, metrics.horizontalAdvance(text));
        return width;
    };
    // When everything already fits, the font and its size stay exactly as they were.
    if (widest(font) <= room)
        return;
    // A font set in points has no pixel size, so its line height is the starting size. Example:
    // starting at 15 pixels with smallest 8, it tries 14, 13 and so on, stopping at the first size
    // that fits, or at 8, which is applied even if still too wide.
    int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
    while (pixels > smallest) {
        --pixels;
        font.setPixelSize(pixels);
        if (widest(font) <= room)
            break;
    }
    control.setFont(font);
}

void setFittedCaption(QWidget& control, const QString& text)
{
    // Reusing the existing CaptionFit means a second call replaces the whole text instead of
    // adding another filter.
    CaptionFit* fit = captionFitOf(control);
    if (!fit)
        fit = new CaptionFit(control);
    fit->whole = text;
    fit->fit(control);
}

QString wholeCaption(const QWidget& control)
{
    if (const CaptionFit* fit = captionFitOf(control))
        return fit->whole;
    // Without a CaptionFit, a label's or button's current text is returned; any other control
    // gives an empty string.
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->text();
    return {};
}

} // namespace kalv
