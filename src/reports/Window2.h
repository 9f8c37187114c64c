#pragma once

#include "mainwindow/SingleWindow.h"

#include <string>

class QPlainTextEdit;

namespace kalv
{

// The text window: one read-only text area, hidden until a text is shown. At most one exists;
// instance() creates it on first use.
class Window2 : public SingleWindow<Window2>
{
    Q_OBJECT
public:
    // Loads the text file at `path` and shows it beside the main window.
    void MakeTekst(const std::string& path);

private:
    friend class SingleWindow<Window2>;
    explicit Window2(QWidget* parent);

    QPlainTextEdit* m_text = nullptr;
};

} // namespace kalv
