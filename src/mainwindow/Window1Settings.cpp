// Saving the settings line: on shutdown, on request of other windows, and Help > Reset.
#include "Window1.h"

#include "base/Encoding.h"
#include "calendar/Calendar.h"
#include "charts/PedWindowK.h"
#include "charts/PedWindowO.h"
#include "platform/MessageBox.h"
#include "platform/SystemHandOff.h"
#include "startup/Module1.h"
#include "startup/SettingsLine.h"

#include <QFile>

namespace kalv
{
namespace
{

// The calendar and chart windows store their positions when they close, so the line
// written next carries them. Windows that do not exist are not created for this.
void closeRememberedWindows()
{
    if (Calendar* calendar = Calendar::existing(); calendar && calendar->Visible())
        calendar->Close();
    if (PedWindowO* ancestors = PedWindowO::existing(); ancestors && ancestors->Visible())
        ancestors->Close();
    // Closed last, so its position wins when both charts were open.
    if (PedWindowK* descendants = PedWindowK::existing(); descendants && descendants->Visible())
        descendants->Close();
}

const char* const RememberFault = " ? Remenber fault ?";

} // namespace

bool Window1::writeSettings()
{
    const Module1& m = Module1::instance();
    if (m.bestandnaam1.empty())
        return false;
    const std::string line = composeSettingsLine(m, windowHeight(), windowTop(), windowLeft());
    return writeSettingsLine(m.bestandnaam1, line);
}

void Window1::Remember()
{
    closeRememberedWindows();
    if (!writeSettings()) {
        msgBox(RememberFault);
        return;
    }
    const Module1& m = Module1::instance();
    // The extension comes from a media list, which may come from the web: only a plain extension
    // names the temporary file, so no list can make the save delete a file outside the data folder.
    if (!m.ext.empty() && m.ext.find_first_of("/\\") == std::string::npos)
        QFile::remove(pathToQString(m.photo + "Laad." + m.ext));
}

bool Window1::_HelpReset_Action()
{
    closeRememberedWindows();
    const WindowGeometry geometry = applyResetValues(Module1::instance());
    setWindowHeight(geometry.height);
    setWindowTop(geometry.top);
    setWindowLeft(geometry.left);
    // Success is only reported when the line is on disk.
    if (!writeSettings()) {
        msgBox(RememberFault);
        return true;
    }
    msgBox("Reset OK !");
    return false;
}

void Window1::shutDown()
{
    // File > Close and the window's own close both end here; one quit saves once.
    if (m_shutDown)
        return;
    m_shutDown = true;
    StopVideo();
    Remember();
    SystemHandOff::current().quit(0);
}

void Window1::Event_Close()
{
    shutDown();
}

bool Window1::_FileQuit_Action()
{
    if (closeRefused())
        return false;
    shutDown();
    return false;
}

} // namespace kalv
