#include "Window1.h"

namespace kalv {

Window1::Window1(QWidget* parent)
    : QMainWindow(parent)
{
}

} // namespace kalv
