// The online update: fetch the signed updater, leave it and a settings copy in the program
// folder, start it and end; or say it failed and start this program anew.
#include "mainwindow/Controls.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/Window1.h"

#include "base/Encoding.h"
#include "info/InfoTexts.h"
#include "info/UpdaterDownload.h"
#include "platform/MessageBox.h"
#include "platform/SystemHandOff.h"
#include "startup/KalvoranIni.h"
#include "startup/Module1.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

namespace kalv
{
namespace
{

bool fileExists(const std::string& path)
{
    return QFileInfo(pathToQString(path)).isFile();
}

// This program's own executable, started anew after a failed update.
std::string ownExecutable()
{
    return QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
}

} // namespace

void Window1::UpdateNow()
{
    Module1& m = Module1::instance();
    // The settings are on disk before anything else runs, so no process started here finds an
    // older line, and the copy below is current.
    Remember();
    StopVideo();
    ButtonsWeg();
    ListBox1->hide();
    Listbox2->hide();
    Command1->hide();
    Command2->hide();

    const KalvoranIni ini = readKalvoranIni(m.photo);
    const UpdaterDownload updater = fetchUpdater(ini.siteAddress, ini.updaterKey);
    // Only a verified updater is written, and only a written one is started. The updater reads
    // the settings copy beside it; without one it is not left behind either.
    const std::string updaterFile = m.path + "KalvUpdate.exe";
    bool ready = updater.outcome == UpdaterOutcome::Verified && saveUpdater(updaterFile, updater.body);
    if (ready && !leaveSettingsCopy(m.bestandnaam1, m.path + "T0.oms")) {
        QFile::remove(pathToQString(updaterFile));
        ready = false;
    }
    if (ready) {
        m.isfile = m.photo + "Kalvoran2.mp3";
        if (fileExists(m.isfile)) {
            MoviePlayer2->setMovie(m.isfile);
            MoviePlayer2->setAutoPlay(true);
            MoviePlayer2->play();
        }
        m.isfile = updaterFile;
        msgBox(updateReadyMessage);
        if (SystemHandOff::current().startProgram(m.isfile)) {
            SystemHandOff::current().quit(0);
            return;
        }
    }

    msgBox(updateFailureMessage(m.Taal, siteHost(ini.siteAddress)));
    m.isfile = ownExecutable();
    // The close saves the settings line again and asks to quit; the fresh copy starts after that.
    close();
    SystemHandOff::current().startProgram(m.isfile);
}

} // namespace kalv
