#pragma once

#include <QMainWindow>

namespace kalv {

class Window1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Window1(QWidget* parent = nullptr);
};

} // namespace kalv
