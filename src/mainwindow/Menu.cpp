/*
 * Builds the program's single menubar and finds its items by object name. A static QPointer holds
 * the bar and turns null when the bar is destroyed, so instance() then builds a new one. The
 * constructor adds the six menus in bar order; each builder adds its top menu before its commands,
 * because addCommand looks that menu up by name. Each item keeps its autoEnable flag and shortcut
 * text as properties, read back by the static helpers.
 */
#include "Menu.h"

#include "base/Encoding.h"

#include <QAction>
#include <QMenu>

namespace kalv
{

QPointer<Menu>& Menu::holder()
{
    // Being a QPointer, it is cleared when the menubar is deleted with its window.
    static QPointer<Menu> menubar;
    return menubar;
}

Menu* Menu::instance()
{
    if (!holder())
        holder() = new Menu;
    return holder();
}

Menu* Menu::current()
{
    // Unlike instance(), this never builds a menubar.
    return holder();
}

Menu::Menu()
    : QMenuBar(nullptr)
{
    setObjectName(QStringLiteral("Menu"));
    // The menubar stays inside the main window on every desktop.
    setNativeMenuBar(false);
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    Untitled5();
}

QMenu* Menu::addTopMenu(const char* name, bool autoEnable, const char* caption)
{
    // Parenting the menu to the bar makes it a direct child, which menu() needs. The menu and its
    // action carry the same name.
    auto* topMenu = new QMenu(this);
    topMenu->setObjectName(QString::fromLatin1(name));
    QAction* action = topMenu->menuAction();
    action->setObjectName(QString::fromLatin1(name));
    action->setProperty("autoEnable", autoEnable);
    action->setText(toQString(caption));
    action->setVisible(true);
    // Top menus have no shortcut, so shortcutText reads empty for them.
    action->setProperty("shortcutText", QString());
    addMenu(topMenu);
    return topMenu;
}

void Menu::addCommand(
    const char* menuName, const char* name, bool autoEnable, const char* caption, const char* shortcut, bool quitItem)
{
    // The top menu must already exist, so each command follows its addTopMenu call.
    QMenu* topMenu = menu(menuName);
    Q_ASSERT(topMenu);
    auto* action = new QAction(topMenu);
    if (quitItem)
        action->setMenuRole(QAction::QuitRole);
    action->setObjectName(QString::fromLatin1(name));
    action->setProperty("autoEnable", autoEnable);
    action->setText(toQString(caption));
    action->setVisible(true);
    action->setProperty("shortcutText", QString::fromLatin1(shortcut));
    // An empty shortcut text sets no key sequence but is still kept as the "shortcutText"
    // property.
    if (*shortcut)
        action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    // Only the program ticks an item (the index shown). A ticked item is checkable, and choosing it
    // would untick it before its handler runs; the tick is put back first, so that choosing the
    // index already shown leaves its tick. Connected here, before any handler.
    connect(action, &QAction::triggered, action, [action](bool checked) {
        // For a ticked item, choosing it flips checked to false first; this puts the tick back. An
        // unticked item is not checkable, so it is left alone.
        if (action->isCheckable() && !checked)
            action->setChecked(true);
    });
    topMenu->addAction(action);
}

void Menu::Untitled0()
{
    addTopMenu("MenuFile", false, "");
    addCommand("MenuFile", "FileQuit", true, "Close", "Ctrl+Q", true);
}

void Menu::Untitled1()
{
    addTopMenu("MenuIndex", false, "Index");
    addCommand("MenuIndex", "IndexNormal", true, "Normal", "Ctrl+N");
    addCommand("MenuIndex", "IndexTotal", true, "Total", "Ctrl+T");
    addCommand("MenuIndex", "PhotoInd", true, "Photo's", "Ctrl+P");
    addCommand("MenuIndex", "GraveSInd", true, "GraveStones", "Ctrl+g");
    addCommand("MenuIndex", "DocuInd", true, "Documents", "Ctrl+d");
    addCommand("MenuIndex", "IndexZavek", true, "Index Zavek 1 ", "Ctrl+K");
}

void Menu::Untitled2()
{
    addTopMenu("MenuView", false, "View");
    addCommand("MenuView", "ViewDefault", false, "StartUpDefault", "");
    addCommand("MenuView", "ViewFaLin", false, "Father Lineage", "");
    addCommand("MenuView", "ViewMoLin", false, "Mother Lineage", "");
    addCommand("MenuView", "ViewPedO", false, "FamiyTree>Old", "");
    addCommand("MenuView", "ViewPedK", true, "FamilyTree>Kids", "");
    addCommand("MenuView", "ViewAncestryList", true, "Ancestry List", "");
    addCommand("MenuView", "ViewStat", false, "Statistics", "");
    addCommand("MenuView", "ViewCal", true, "Calendar+", "");
    addCommand("MenuView", "ViewBirth", false, "BirthDays", "");
}

void Menu::Untitled3()
{
    addTopMenu("Printer", false, "Downloads");
    addCommand("Printer", "PhotoDown", false, "Download Photo", "");
    addCommand("Printer", "PrintIndex", false, "Print Index", "");
    addCommand("Printer", "PrSelMembrs", false, "Print Selected Members", "");
    addCommand("Printer", "PrintAllMmbrs", false, "Print All Members", "");
}

void Menu::Untitled4()
{
    addTopMenu("MenuTaal", true, "Taal");
    addCommand("MenuTaal", "TaalEnglish", false, "Engels", "");
    addCommand("MenuTaal", "TaalDutch", false, "Nederlands", "");
}

void Menu::Untitled5()
{
    addTopMenu("MenuHelp", true, "Help");
    addCommand("MenuHelp", "HelpIns", false, "Ins And Outs Info", "Ctrl+I");
    addCommand("MenuHelp", "HelpInfo", false, "Info", "");
    addCommand("MenuHelp", "HelpSite", false, "KalvoranZavek Site", "Ctrl+S");
    addCommand("MenuHelp", "HelpExtra", false, "Extra Berichten", "Ctrl+E");
    addCommand("MenuHelp", "HelpReset", true, "Reset", "Ctrl+R");
    addCommand("MenuHelp", "HelpOver", true, "Over...", "");
}

QAction* Menu::item(const std::string& name) const
{
    return findChild<QAction*>(QString::fromStdString(name));
}

QMenu* Menu::menu(const std::string& name) const
{
    // Searching only direct children finds just the top menus, never a submenu deeper down.
    return findChild<QMenu*>(QString::fromStdString(name), Qt::FindDirectChildrenOnly);
}

bool Menu::autoEnable(const QAction* item)
{
    // Null, or an item without the property, reads as false.
    return item && item->property("autoEnable").toBool();
}

std::string Menu::shortcutText(const QAction* item)
{
    return item ? item->property("shortcutText").toString().toStdString() : std::string();
}

void setItemChecked(QAction* item, bool checked)
{
    if (!item)
        return;
    // An unticked item shows no check box at all.
    if (checked)
        item->setCheckable(true);
    item->setChecked(checked);
    if (!checked)
        item->setCheckable(false);
}

QAction* ViewPedK()
{
    // current() is used so that a lookup never builds a menubar; without one the result is
    // nullptr.
    Menu* menubar = Menu::current();
    return menubar ? menubar->item("ViewPedK") : nullptr;
}

QAction* ViewPedO()
{
    Menu* menubar = Menu::current();
    return menubar ? menubar->item("ViewPedO") : nullptr;
}

} // namespace kalv
