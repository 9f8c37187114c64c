#pragma once

#include "mainwindow/SingleWindow.h"

#include <string>

class QLineEdit;
class QPushButton;

namespace kalv
{

class EditField;
struct MonthLayout;

// The perpetual calendar window: a month number and a year typed into two fields, SHOW (or Return in
// either field) draws that month in six week rows, Julian up to October 1582 and Gregorian after.
// At most one exists; instance() creates it hidden. Closing it stores its position for the settings
// line and destroys it.
class Calendar : public SingleWindow<Calendar>
{
    Q_OBJECT
public:
    // The controls, in creation order; each carries its name as objectName.
    QLineEdit* TextField1 = nullptr;
    QLineEdit* TextField2 = nullptr;
    QLineEdit* weekdagen = nullptr;
    QLineEdit* week1 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QLineEdit* week2 = nullptr;
    QLineEdit* week3 = nullptr;
    QLineEdit* week4 = nullptr;
    QLineEdit* week5 = nullptr;
    QLineEdit* week6 = nullptr;
    EditField* Maandnr = nullptr;
    EditField* jaartal = nullptr;
    QPushButton* PushButton2 = nullptr;

    void PushButton1_Action();
    bool Maandnr_MouseDown(int x, int y);
    bool Maandnr_KeyDown(const std::string& key);
    bool jaartal_MouseDown(int x, int y);
    bool jaartal_KeyDown(const std::string& key);
    void PushButton2_Action();
    void Event_Open();
    void Event_Close();

    // The month in jaar and maand: Gregorian, Julian (with the changeover month) and an empty grid.
    void MakeCal();
    void Juliaan();
    void Leeg();

    // Puts the window where the settings remember it (WindowCT, WindowCL).
    void restorePosition();
    // The date button's caption, made to fit the button.
    void setCaption(const std::string& caption);

private:
    friend class SingleWindow<Calendar>;
    explicit Calendar(QWidget* parent);

    void CreateControls();
    void showMonth(const MonthLayout& layout);
};

} // namespace kalv
