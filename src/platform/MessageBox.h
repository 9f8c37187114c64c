#pragma once

#include <QString>

#include <string>

class QObject;

namespace kalv
{

// Modal message boxes and the beep. The program shows every message through here,
// so tests can capture the texts instead of blocking on a dialog.
class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;
    // Shows a Windows-1252 text as plain text (never rich text) and waits for OK. A text too long
    // for the screen is cut, "…" marking the cut, so the box and its OK button stay on the screen.
    virtual void show(const std::string& text) = 0;
    // The same for a text already in display form, as one naming a path is (pathToQString). A
    // replacement that does not take it is handed the text as Windows-1252.
    virtual void showText(const QString& text);
    // For a message that stops being true while it stands, as "... is still going on" does when the run
    // ends: shown as show() shows it, and closed as its OK would close it by withdraw(about), should it
    // still stand then. `about` is the object the message speaks of. A replacement whose boxes do not
    // stand shows it as any other message and has nothing to withdraw.
    virtual void showUntilWithdrawn(const std::string& text, const QObject* about);
    virtual void withdraw(const QObject* about);
    virtual void beep() = 0;

    // The installed message boxes, or the Qt ones when none is installed.
    static MessageBoxes& current();
    // Installs a replacement (nullptr: the Qt ones again); returns the one it replaces.
    static MessageBoxes* install(MessageBoxes* replacement);
};

// The first `length` characters of `text` and "…" when it is longer, else the whole text.
QString cutText(const QString& text, qsizetype length);

// Shorthand for MessageBoxes::current().show(text).
void msgBox(const std::string& text);
// Shows `before`, the path as the user's file manager shows it, then `after`; the two texts are
// Windows-1252 as every other message is.
void msgBoxNaming(const std::string& before, const std::string& path, const std::string& after);

} // namespace kalv
