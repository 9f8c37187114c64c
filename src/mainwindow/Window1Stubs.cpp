// Placeholder bodies of the main window's handlers and methods that other parts of the
// program build. Each part moves its bodies into its own folder and deletes them here.
#include "Window1.h"

#include <QTimer>

namespace kalv {

// --- the member index, search and detail view (members) ---

// --- the member media (members / media) ---
void Window1::Command3_Action(QPushButton*) {}
void Window1::Command4_Action(QPushButton*) {}
void Window1::Command5_Action(QPushButton*) {}
void Window1::Command6_Action(QPushButton*) {}
void Window1::Command7_Action(QPushButton*) {}
void Window1::Command8_Action(QPushButton*) {}
void Window1::Command9_Action(QPushButton*) {}
void Window1::Command10_Action(QPushButton*) {}
void Window1::Command11_Action(QPushButton*) {}
void Window1::Command12_Action(QPushButton*) {}
void Window1::Command13_Action(QPushButton*) {}
void Window1::Command14_Action(QPushButton*) {}
void Window1::Command15_Action(QPushButton*) {}
void Window1::Command16_Action(QPushButton*) {}
void Window1::Command17_Action(QPushButton*) {}
void Window1::Command18_Action(QPushButton*) {}
void Window1::Command19_Action(QPushButton*) {}
void Window1::Command20_Action(QPushButton*) {}
void Window1::Command21_Action(QPushButton*) {}
void Window1::Command22_Action(QPushButton*) {}
void Window1::Command23_Action(QPushButton*) {}
void Window1::Command24_Action(QPushButton*) {}
void Window1::Command26_Action(QPushButton*) {}
void Window1::Command27_Action(QPushButton*) {}
void Window1::Command28_Action(QPushButton*) {}
void Window1::Command29_Action(QPushButton*) {}
void Window1::Command30_Action(QPushButton*) {}
void Window1::Command31_Action(QPushButton*) {}
void Window1::Command32_Action(QPushButton*) {}
void Window1::Command33_Action(QPushButton*) {}
void Window1::Command34_Action(QPushButton*) {}
void Window1::Command35_Action(QPushButton*) {}
bool Window1::_PhotoDown_Action() { return false; }
void Window1::ShowPV() {}
void Window1::ButtonsWeg() {}
void Window1::ButtonColor() {}
void Window1::SelectFoto() {}
void Window1::fototestnw(int64_t) {}
void Window1::Com3Show() {}

// --- the family charts ---

// --- statistics, lists and printing ---

// --- the perpetual calendar ---

} // namespace kalv
