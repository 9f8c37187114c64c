#pragma once

#include <QMenuBar>
#include <QPointer>

#include <string>

class QAction;
class QMenu;

namespace kalv
{

// The program's one menubar: six top-level menus and 28 commands, every item found by its name.
// Each item is a QAction whose objectName is the item's name; a top-level menu is reached
// through its QMenu's menuAction(). Items carry two properties of their own: "autoEnable"
// (enabled by every refresh before the main window's enabling event runs) and "shortcutText"
// (the shortcut as the menubar was given it, e.g. "Ctrl+g").
class Menu : public QMenuBar
{
    Q_OBJECT
public:
    // The single menubar, built on first use. Once the window that carried it is gone,
    // the next call builds a new one.
    static Menu* instance();
    // The menubar now in use, or nullptr when none was built.
    static Menu* current();

    // The item of that name anywhere in the menubar, or nullptr.
    QAction* item(const std::string& name) const;
    // The top-level menu of that name (e.g. "MenuView"), or nullptr.
    QMenu* menu(const std::string& name) const;

    static bool autoEnable(const QAction* item);
    static std::string shortcutText(const QAction* item);

private:
    Menu();
    void Untitled0();
    void Untitled1();
    void Untitled2();
    void Untitled3();
    void Untitled4();
    void Untitled5();
    QMenu* addTopMenu(const char* name, bool autoEnable, const char* caption);
    void addCommand(const char* menuName, const char* name, bool autoEnable, const char* caption, const char* shortcut,
        bool quitItem = false);

    static QPointer<Menu>& holder();
};

// Ticks or unticks a menu item (the index menu marks the index shown). Choosing a ticked item keeps its tick.
void setItemChecked(QAction* item, bool checked);

// The View menu's two chart commands, found in the menubar in use; nullptr when there is none.
QAction* ViewPedK();
QAction* ViewPedO();

} // namespace kalv
