#pragma once

#include <QPointer>
#include <QWidget>

#include <string>

class QPlainTextEdit;

namespace kalv
{

// The text window: one read-only text area, hidden until a text is shown. At most one exists;
// instance() creates it on first use.
class Window2 : public QWidget
{
    Q_OBJECT
public:
    static Window2& instance();
    // The window if one exists; never creates one.
    static Window2* existing();

    // Loads the text file at `path` and shows it beside the main window.
    void MakeTekst(const std::string& path);

private:
    explicit Window2(QWidget* parent);
    static QPointer<Window2>& holder();

    QPlainTextEdit* m_text = nullptr;
};

} // namespace kalv
