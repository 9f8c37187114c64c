#pragma once

#include "mainwindow/SingleWindow.h"

#include <string>

class QKeyEvent;
class QLabel;
class QPushButton;

namespace kalv
{

// The info window: which data set is loaded, the local dates beside the published ones, a block
// of usage hints, and UPDATE when a newer release is announced. At most one exists; only its
// creation fills the texts, so a hidden window shows again as it was.
class InfoWindow : public SingleWindow<InfoWindow>
{
    Q_OBJECT
public:
    QLabel* Label8 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label6a = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label7a = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label1a = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label2a = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label3a = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;

    void Command1_Action();
    void Command2_Action();
    // Return or Enter hides the window; no key counts as handled.
    bool Event_KeyDown(const std::string& key);
    void Event_Open();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class SingleWindow<InfoWindow>;
    explicit InfoWindow(QWidget* parent);
    void CreateControls();
};

} // namespace kalv
