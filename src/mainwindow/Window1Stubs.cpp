// Placeholder bodies of the main window's handlers and methods that other parts of the
// program build. Each part moves its bodies into its own folder and deletes them here.
#include "Window1.h"

#include <QTimer>

namespace kalv {

// --- the member index, search and detail view (members) ---

// --- the family charts ---

// --- statistics, lists and printing ---

// --- the perpetual calendar ---

// --- info, help, start-up default and online update ---
bool Window1::Event_KeyDown(const std::string&) { return false; }
void Window1::UpdateNow() {}
void Window1::Timer1_Action(QTimer*) {}
bool Window1::_ViewDefault_Action() { return false; }
bool Window1::_HelpInfo_Action() { return false; }
bool Window1::_HelpSite_Action() { return true; }
bool Window1::_HelpExtra_Action() { return true; }
bool Window1::_HelpOver_Action() { return false; }
bool Window1::_HelpIns_Action() { return true; }

} // namespace kalv
