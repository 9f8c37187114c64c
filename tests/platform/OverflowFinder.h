#pragma once

#include <QString>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

class QComboBox;
class QFont;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace kalv::test
{

// One text that is wider than the room its control draws it in, or (tooSmall) drawn at `room` pixels,
// below the `needed` size that still reads well.
struct Overflow {
    std::string control;
    std::string text;
    int needed;
    int room;
    bool tooSmall = false;
};

std::ostream& operator<<(std::ostream& out, const Overflow& o);

// Walks every visible label, button, field, popup and list row of a window and notes each text that does
// not fit the room the style lays it out in, measured as Qt paints it.
class OverflowFinder
{
public:
    // The part of a list row that has to show; by default the whole row.
    std::function<QString(const QTreeWidget&, const QString&)> shownPart;
    // When set, a text drawn in a font smaller than this many pixels counts too: shrunk out of reading.
    int readablePixels = 0;
    std::vector<Overflow> found;

    void check(QWidget& window);

private:
    void note(const QWidget& control, QString text, const QFont& font, int room);
    void checkLabel(const QLabel& label);
    void checkButton(const QPushButton& button);
    void checkField(const QLineEdit& field);
    void checkCombo(const QComboBox& combo);
    void checkTree(const QTreeWidget& tree);
    void checkList(const QListWidget& list);
};

} // namespace kalv::test
