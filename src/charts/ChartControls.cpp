#include "ChartControls.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace kalv
{
namespace
{

// Gives every row the list's fixed height, whatever its font would ask for.
class FixedRowDelegate : public QStyledItemDelegate
{
public:
    FixedRowDelegate(int height, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_height(height)
    {
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_height);
    }

    // A row can be lower than its font (11 pixels for a 10-pixel Courier, whose ascent and descent
    // take 12): the style would centre the text and cut the accents and the dots of i and j off at
    // the top. The text stands on a base line that keeps the whole ascent inside the row; only the
    // lowest pixel of a descender may fall below it.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString text = item.text;
        item.text.clear();
        const QWidget* widget = option.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
        if (text.isEmpty())
            return;

        const QFontMetrics metrics(item.font);
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect row = option.rect;
        const QRect room = row.adjusted(margin, 0, -margin, 0);
        const int free = row.height() - metrics.ascent() - metrics.descent();
        const int baseline = row.top() + metrics.ascent() + std::max(0, free / 2);
        const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
            : (option.state & QStyle::State_Active)                                ? QPalette::Active
                                                                                   : QPalette::Inactive;
        const QPalette::ColorRole role
            = (option.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;

        painter->save();
        painter->setClipRect(row);
        painter->setFont(item.font);
        painter->setPen(option.palette.color(group, role));
        painter->drawText(QPoint(room.left(), baseline), metrics.elidedText(text, option.textElideMode, room.width()));
        painter->restore();
    }

private:
    int m_height;
};

} // namespace

ChartList::ChartList(int rowHeight, QWidget* parent)
    : ListBox(1, parent)
    , m_rowHeight(rowHeight)
{
    setUniformRowHeights(true);
    if (rowHeight > 0)
        setItemDelegate(new FixedRowDelegate(rowHeight, this));
    setColumnWidths("*");
    // The numbers follow the rows when rows go.
    connect(model(), &QAbstractItemModel::modelReset, this, [this] {
        m_numbers.clear();
        ++m_fills;
    });
    connect(model(), &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex& parent, int first, int last) {
        if (parent.isValid() || first < 0 || static_cast<size_t>(first) >= m_numbers.size())
            return;
        const auto end = std::min(m_numbers.size(), static_cast<size_t>(last) + 1);
        m_numbers.erase(m_numbers.begin() + first, m_numbers.begin() + static_cast<std::ptrdiff_t>(end));
    });
}

ChartList::~ChartList()
{
    // The model empties itself once this list's own part is gone: what it tells then is for nobody.
    disconnect(model(), nullptr, this, nullptr);
}

int ChartList::addRow(const std::string& text, int64_t number)
{
    const int row = ListBox::addRow(text);
    m_numbers.push_back(number);
    return row;
}

void ChartList::keepNumbers(std::vector<std::string> texts, std::vector<int64_t> numbers)
{
    ListBox::addRows(std::move(texts));
    m_numbers.insert(m_numbers.end(), numbers.begin(), numbers.end());
}

int64_t ChartList::rowNumber(int row) const
{
    if (row < 0 || row >= rowCount() || static_cast<size_t>(row) >= m_numbers.size())
        return 0;
    return m_numbers[static_cast<size_t>(row)];
}

int ChartList::rowHeight() const
{
    if (m_rowHeight > 0)
        return m_rowHeight;
    return std::max(1, fontMetrics().height());
}

void ChartList::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const uint64_t fills = m_fills;
    const bool consumed = mouseDown && mouseDown(at.x(), at.y());
    m_pairing.pressed(m_fills);
    m_pressRebuilt = !consumed && m_fills != fills;
    if (consumed || m_pressRebuilt)
        return;
    ListBox::mousePressEvent(event);
}

void ChartList::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!m_pairing.secondClick(m_fills)) {
        handleAsPress(event, [this](QMouseEvent* press) { mousePressEvent(press); });
        return;
    }
    // The view holds no pressed row after a press that rebuilt the list, and would take the second click
    // for a new press on whatever row now stands under it: the chart would move on a second time.
    if (m_pressRebuilt)
        return;
    ListBox::mouseDoubleClickEvent(event);
}

void ChartList::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressRebuilt && event->buttons() != Qt::NoButton)
        return;
    ListBox::mouseMoveEvent(event);
}

void ChartList::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressRebuilt)
        return;
    ListBox::mouseReleaseEvent(event);
}

ChartLine::ChartLine(int x1, int y1, int x2, int y2, int thickness, QWidget* parent)
    : QWidget(parent)
    , m_x1(x1)
    , m_y1(y1)
    , m_x2(x2)
    , m_y2(y2)
    , m_thickness(thickness)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // A line covers the pixels from its left end to thickness - 1 to the right, over its whole height.
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    setGeometry(left, top, std::abs(x2 - x1) + thickness, std::abs(y2 - y1) + 1);
}

void ChartLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int left = std::min(m_x1, m_x2);
    const int top = std::min(m_y1, m_y2);
    if (m_x1 == m_x2) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    QPen pen(Qt::black, m_thickness, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(pen);
    const double half = m_thickness / 2.0;
    painter.drawLine(QPointF(m_x1 - left + half, m_y1 - top), QPointF(m_x2 - left + half, m_y2 - top));
}

} // namespace kalv
