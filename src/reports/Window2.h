#pragma once

#include "mainwindow/SingleWindow.h"

#include <string>

class QPlainTextEdit;

namespace kalv
{

// The text window: one prepared text file at a time in a monospaced text area beside the main
// window. At most one exists; instance() creates it hidden on first use. Callers set the title
// (setWindowTitle) and, where they care, the sizes, then call MakeTekst with the file's full path.
class Window2 : public SingleWindow<Window2>
{
    Q_OBJECT
public:
    // Hides the window, loads the whole file at `path` as plain text, places the window at the
    // main window's top + 60 and left + 400 and shows it. A file that cannot be read leaves the
    // window hidden with its former text and says so in a message.
    void MakeTekst(const std::string& path);

    // The callers' sizes, kept as given: no design limit clamps them.
    void setWidth(int width);
    void setHeight(int height);
    void setTextAreaWidth(int width);

    // The text area; the user may type into it, nothing is ever saved.
    QPlainTextEdit* TextArea1() const { return m_text; }

private:
    friend class SingleWindow<Window2>;
    explicit Window2(QWidget* parent);

    QPlainTextEdit* m_text = nullptr;
};

} // namespace kalv
