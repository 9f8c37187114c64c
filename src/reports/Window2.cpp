#include "Window2.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kalv
{

Window2::Window2(QWidget* parent)
    : SingleWindow(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Window2"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("TextArea"));
    m_text->setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);
    hide();
}

void Window2::MakeTekst(const std::string&)
{
    // Loading and placing the text belongs to the text window's own work, still to come.
}

} // namespace kalv
