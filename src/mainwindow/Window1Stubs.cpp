// Placeholder bodies of the main window's handlers and methods that other parts of the
// program build. Each part moves its bodies into its own folder and deletes them here.
#include "Window1.h"

#include <QTimer>

namespace kalv {

// --- the member index, search and detail view (members) ---

// --- the family charts ---

// --- statistics, lists and printing ---

// --- the perpetual calendar ---

} // namespace kalv
