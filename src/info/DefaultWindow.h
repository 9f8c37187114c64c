#pragma once

#include "mainwindow/SingleWindow.h"

class QCloseEvent;
class QLabel;
class QPushButton;

namespace kalv
{

// The start-up default dialog: names the start-up member and the member offered in its place;
// OK makes the offered member the start-up member and saves the settings line at once. Cancel
// and the close box only hide it, so the one dialog is reused.
class DefaultWindow : public SingleWindow<DefaultWindow>
{
    Q_OBJECT
public:
    QLabel* LabelDef1 = nullptr;
    QLabel* LabelDef2 = nullptr;
    QLabel* LabelDef3 = nullptr;
    QLabel* LabelDef4 = nullptr;
    QPushButton* CommandDef1 = nullptr;
    QPushButton* CommandDef2 = nullptr;

    void CommandDef1_Action();
    void CommandDef2_Action();
    void Event_Close();
    void Event_Open() { }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class SingleWindow<DefaultWindow>;
    explicit DefaultWindow(QWidget* parent);
    void CreateControls();
};

} // namespace kalv
