// The main window's Help actions, Ctrl+I, the start-up default dialog's menu item and Timer1.
#include "mainwindow/Window1.h"

#include "base/Encoding.h"
#include "info/DefaultWindow.h"
#include "info/InfoTexts.h"
#include "info/InfoWindow.h"
#include "platform/MessageBox.h"
#include "platform/SystemHandOff.h"
#include "startup/KalvoranIni.h"
#include "startup/Module1.h"

#include <QGuiApplication>
#include <QLabel>
#include <QTimer>

namespace kalv
{
namespace
{

// Kalvoran.ini is read again at each call, so an edit to its site address applies to the next Help
// action.
std::string siteAddress()
{
    return readKalvoranIni(Module1::instance().photo).siteAddress;
}

void showInfoWindow()
{
    // raise brings an already open window to the front.
    InfoWindow& info = InfoWindow::instance();
    info.show();
    info.raise();
}

} // namespace

bool Window1::_HelpIns_Action()
{
    // Taal picks the Dutch or the English instructions page.
    SystemHandOff::current().openUrl(instructionsUrl(siteAddress(), Module1::instance().Taal));
    return true;
}

bool Window1::_HelpInfo_Action()
{
    showInfoWindow();
    return false;
}

bool Window1::_HelpSite_Action()
{
    SystemHandOff::current().openUrl(homePageUrl(siteAddress()));
    return true;
}

bool Window1::_HelpExtra_Action()
{
    msgBox(Module1::instance().medinf);
    return true;
}

bool Window1::_HelpOver_Action()
{
    msgBox(aboutText(Module1::instance()));
    return false;
}

bool Window1::Event_KeyDown(const std::string& key)
{
    // Only a lowercase i with Control held opens the info window; the key is still reported as
    // unhandled.
    if ((QGuiApplication::keyboardModifiers() & Qt::ControlModifier) && key == "i")
        showInfoWindow();
    return false;
}

bool Window1::_ViewDefault_Action()
{
    const Module1& m = Module1::instance();
    DefaultWindow& dialog = DefaultWindow::instance();
    // Both names are set before every showing, so the dialog reflects the current values each time
    // it opens.
    dialog.LabelDef2->setText(toQStringOneLine(m.DefaultNaam));
    dialog.LabelDef4->setText(toQStringOneLine(m.DefNaam));
    dialog.show();
    dialog.raise();
    return false;
}

void Window1::Timer1_Action(QTimer* timer)
{
    // Nothing starts this timer; should anything ever, it runs once.
    timer->stop();
    const Module1& m = Module1::instance();
    // An empty isfile skips the start attempt and goes straight to the message.
    if (m.isfile.empty() || !SystemHandOff::current().startProgram(m.isfile))
        msgBox("Unable to start KalvUpate");
    // The program quits whether or not the start succeeded.
    SystemHandOff::current().quit(0);
}

} // namespace kalv
