// The main window's open event, its language texts and the language switch.
#include "mainwindow/Controls.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/Menu.h"
#include "mainwindow/Window1.h"

#include "base/ByteString.h"
#include "base/Encoding.h"
#include "base/FileReplace.h"
#include "calendar/Calendar.h"
#include "platform/Download.h"
#include "platform/MessageBox.h"
#include "platform/PictureFile.h"
#include "platform/ScreenPlace.h"
#include "platform/SoundPlayer.h"
#include "platform/TextFit.h"
#include "startup/DataLoader.h"
#include "startup/Folders.h"
#include "startup/KalvoranIni.h"
#include "startup/LanguageFile.h"
#include "startup/Module1.h"
#include "startup/SettingsLine.h"
#include "startup/SiteStatus.h"
#include "startup/StartUp.h"
#include "startup/StartupPhases.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <exception>

namespace kalv
{

namespace
{

bool fileExists(const std::string& path)
{
    return QFileInfo(pathToQString(path)).isFile();
}

// Menu and button captions treat "&" as a mnemonic; texts from files are shown as they stand.
QString plainCaption(const std::string& bytes)
{
    return toQStringOneLine(bytes).replace(QLatin1Char('&'), QLatin1String("&&"));
}

void setItemText(QAction* item, const std::string& bytes)
{
    if (item)
        item->setText(plainCaption(cutCaption(bytes, item->menu() ? kMenuTitleLength : kMenuItemLength)));
}

void setCaption(Window1& w, const char* name, const std::string& bytes)
{
    if (QWidget* control = w.findChild<QWidget*>(QString::fromLatin1(name)))
        setFittedCaption(*control, toQStringOneLine(bytes));
}

// The site address and the extra certificate of Kalvoran.ini; a value that cannot be used is
// told once, here, and the default takes its place.
std::string configureDownloads(const Module1& m)
{
    const KalvoranIni ini = readKalvoranIni(m.photo);
    for (const std::string& problem : ini.problems)
        msgBox(problem);
    DownloadSettings settings = downloadSettings();
    settings.extraCaFile = ini.caFile;
    if (!setDownloadSettings(settings))
        msgBox(caFileMessage(ini.caFile));
    return ini.siteAddress;
}

// The sound is heard once: through the simple sound playback, which the first member's
// StopVideo leaves playing (a second start in the hidden player would sound over it and be cut
// off at once). A missing file is passed over, so the start-up goes on to the first member.
void playSound(Window1&, const std::string& file)
{
    if (!fileExists(file))
        return;
    SoundPlayer::current().playOnce(file);
}

// Holds the start-up steps that wait for the first frame and runs them once the main window has been
// exposed and painted; then it goes.
class FirstFrameSteps : public QObject
{
public:
    explicit FirstFrameSteps(Window1& window)
        : QObject(&window), m_window(&window)
    {
        setObjectName(QStringLiteral("FirstFrameSteps"));
        qApp->installEventFilter(this);
    }
    std::vector<std::function<void()>> steps;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && m_window && watched == m_window->windowHandle()
            && m_window->windowHandle()->isExposed()) {
            qApp->removeEventFilter(this);
            // Posted, so that it runs once this expose has been painted.
            QTimer::singleShot(0, this, [this] { run(); });
        }
        return false;
    }

private:
    void run()
    {
        markStartupPhase("first frame");
        const auto todo = std::move(steps);
        steps.clear();
        deleteLater();
        for (const auto& step : todo) {
            try {
                step();
            } catch (const std::exception& error) {
                qWarning("Kalvoran: a start-up step stopped: %s", error.what());
            }
        }
    }

    QPointer<Window1> m_window;
};

void switchLanguage(Window1& w, const LanguageChoice& choice)
{
    Module1& m = Module1::instance();
    if (m.Site) {
        w.StopVideo();
        w.ListBox1->hide();
        m.Kalvnew = download(m.photoInt + choice.picture, kLanguagePictureTimeout, Resource::Picture).body;
        const std::string pictureFile = m.photo + "Laad.jpg";
        // Without a picture (short answer, no site, no room for the file) the display is skipped
        // and the index comes back; the language changes all the same.
        if (m.Kalvnew.size() >= kLanguagePictureMinimum && replaceFile(pictureFile, m.Kalvnew)) {
            w.Picture1->setBackdrop(pictureFromBytes(m.Kalvnew));
            w.Picture1->show();
            m.isfile = m.photo + choice.clip;
            if (fileExists(m.isfile)) {
                w.MoviePlayer2->setMovie(m.isfile);
                w.MoviePlayer2->setVolumeControlVisible(true);
                w.MoviePlayer2->play();
            }
            w.Timer3->setInterval(choice.periodMs);
            w.Timer3->start();
        } else {
            w.ListBox1->show();
        }
    } else {
        m.isfile = m.photo + "Kalvoran2.mp3";
        playSound(w, m.isfile);
    }
    const int64_t before = m.Taal;
    m.Taal = choice.Taal;
    w.SelTaal();
    // A language file that could not be read changed no text, so the language stays as shown.
    if (m.T1 != (m.Taal != 1) || m.T2 != (m.Taal == 1))
        m.Taal = before;
    // No language display ends by showing the member again (a local installation, no picture, offline):
    // the member on show is shown again now, in the language the texts are in.
    if (!w.Timer3->isActive() && w.Listbox2->rowCount() > 0)
        w.Timer3_Run(w.Timer3);
}

} // namespace

void Window1::KalvPhoto()
{
    Module1& m = Module1::instance();
    if (!kalv::KalvPhoto(m))
        return;
    Picture3->setBackdrop(readPicture(placeholderPortrait(m)));
}

void Window1::omweg()
{
    const NewMembersList list = kalv::omweg(Module1::instance());
    if (!list.found)
        return;
    for (const std::string& row : list.rows)
        Listbox3->addRow(row);
    PushButton2->setEnabled(true);
}

void Window1::SelTaal()
{
    Module1& m = Module1::instance();
    const std::string file = m.photo + languageFileName(m.Taal);
    const std::optional<LanguageTexts> texts = readLanguageFile(file);
    if (!texts) {
        // Nothing is switched: the menus keep offering what the texts on screen say.
        msgBoxNaming(m.Taal == 1 ? "Taalbestand niet te openen: " : "Cannot open the language file: ", file, "");
        // With no texts loaded yet (at start-up) every language whose file is there is offered, and the
        // File menu, which has no caption of its own, gets one: no menu may be out of reach.
        if (!m.T1 && !m.T2) {
            m.T1 = fileExists(m.photo + languageFileName(1));
            m.T2 = fileExists(m.photo + languageFileName(2));
        }
        if (QAction* fileMenu = MenuFile(); fileMenu && fileMenu->text().isEmpty())
            fileMenu->setText(QStringLiteral("File"));
        return;
    }
    applyLanguageTexts(m, *texts);
    setItemText(ViewPedK(), pedKidsMenuText(m.Taal));
    for (const LanguageLine& entry : languageLineTable()) {
        const std::string& text = texts->line(entry.line);
        switch (entry.target) {
        case TextTarget::MenuItem:
            setItemText(menuItem(entry.name), text);
            break;
        case TextTarget::Caption:
            setCaption(*this, entry.name, text);
            break;
        case TextTarget::FieldPrompt:
            EditField1->setTextBytes(text);
            break;
        }
    }
    C24 = texts->line(voiceCaptionLine);
    setFittedCaption(*Command24, toQStringOneLine(C24));
    Command25->setText(QStringLiteral("SayingsStories"));
    for (const PhraseText& entry : phraseMenuTexts())
        setItemText(menuItem(entry.name), m.PL[static_cast<size_t>(entry.phrase)]);
    setFittedCaption(*PushButton2, toQStringOneLine(m.PL[newButtonPhrase]));
    setFittedCaption(*List1Label1, toQStringOneLine(indexTitle(m)));
}

bool Window1::_TaalDutch_Action()
{
    switchLanguage(*this, dutchChoice());
    return false;
}

bool Window1::_TaalEnglish_Action()
{
    switchLanguage(*this, englishChoice());
    return false;
}

void Window1::afterFirstFrame(std::function<void()> step)
{
    if (windowHandle() && windowHandle()->isExposed()) {
        QTimer::singleShot(0, this, std::move(step));
        return;
    }
    auto* holder = static_cast<FirstFrameSteps*>(
        findChild<QObject*>(QStringLiteral("FirstFrameSteps"), Qt::FindDirectChildrenOnly));
    if (!holder)
        holder = new FirstFrameSteps(*this);
    holder->steps.push_back(std::move(step));
}

void Window1::Event_Open()
{
    Module1& m = Module1::instance();
    // The whole sequence is one guarded body: a failure ends it where it is, and what the
    // earlier steps did stays done.
    try {
        const QScreen* screen = QGuiApplication::screens().value(0);
        if (screen)
            setMaximumWindowHeight(
                kalv::maximumWindowHeight(screen->availableGeometry().height(), minimumWindowHeight()));
        Timer1->stop();
        Timer2->stop();
        Timer3->stop();
        setVersionTexts(m);
        m.path = startupProgramFolder();
        m.relcor = kReferenceLabelWidth;
        KalvPhoto();
        const std::string siteAddress = configureDownloads(m);
        m.bestandnaam1 = m.photo + "T0.oms";
        m.bestandnaam2 = m.path + "Kalvoran.dat";
        QFile::remove(pathToQString(m.path + "KalvUpdate.exe"));

        // Settings line.
        const SettingsValues settings = parseSettingsLine(readSettingsFile(m.bestandnaam1).value_or(""));
        applySettings(m, settings);
        setWindowHeight(settings.height);
        setWindowTop(settings.top);
        setWindowLeft(settings.left);
        if (windowTop() < kLowestWindowTop || windowLeft() < 1) {
            setWindowTop(kHomeWindowTop);
            setWindowLeft(kHomeWindowLeft);
            m.WindowCT = kHomeCalendarTop;
            m.WindowCL = kHomeCalendarLeft;
            m.WindowPT = kHomeChartTop;
            m.WindowPL = kHomeChartLeft;
        }
        // A position left behind by a screen since removed (or wrapped by the window system) would
        // keep the window out of sight on every later run, as the exit save writes it back.
        placeWindowAt(this, windowTop(), windowLeft(), QPoint(kHomeWindowLeft, kHomeWindowTop));

        if (m.Taal != 1)
            m.Taal = 2;
        SelTaal();
        markStartupPhase("settings and texts");
        // Nothing of the hidden calendar is on the first frame: it is built, after the language is
        // known all the same, once the window shows.
        afterFirstFrame([] {
            if (QWidget* info = Calendar::instance().findChild<QWidget*>(QStringLiteral("PushButton2")))
                info->setEnabled(true);
        });
        setItemText(IndexZavek(), applyIndexMode(m));

        std::string updateNote;
        // Set when the start-up has already said that the family data file is not there.
        bool familyFileReported = false;
        const bool local = m.werk == 9;
        if (local) {
            m.photoInt = "KalvPhotoN/";
            omweg();
            m.Site = true;
        } else {
            FetchSiteStatus(m, siteAddress);
            if (m.Site)
                FetchStartLists(m);
            // A list that cannot be opened leaves the NEW button as it was.
            if (const auto rows = readTextRows(m.photo + "KalvNew.txt")) {
                m.NewUp = true;
                for (const std::string& row : *rows)
                    Listbox3->addRow(row);
                PushButton2->show();
            }
            // A missing Kalvoran.dat is not yet the end: the published copy may still arrive.
            ReadDataDate(m);
            updateNote = CompareSiteStatus(m);
            familyFileReported = !FetchFullData(m, siteAddress, [](const std::string& text) { msgBox(text); });
        }

        // The media players start the multimedia back-end, which the first frame does not need.
        afterFirstFrame([this] {
            MoviePlayer1->setAutoPlay(true);
            MoviePlayer1->show();
            MoviePlayer1->play();
            MoviePlayer1->stop();
            MoviePlayer1->hide();
        });

        const LoadOutcome loaded = LoadFamilyData(m);
        markStartupPhase("family loaded");
        if (!loaded) {
            // Nothing to index or show: the window stays as it is, and the user is told why, once.
            if (!familyFileReported)
                msgBox(fullDataMissingMessage);
            return;
        }
        if (!loaded.message.empty())
            msgBox(loaded.message);
        setCalendarTables(m);
        Listbox2->setColumnWidths("380,*");
        m.Stat = false;
        IndexTotal();
        markStartupPhase("index filled");

        m.tel = ListBox1->rowCount() - 1;
        const int scrolledTo = ListBox1->scrollPosition();
        // The rows are tried in their order and the first that names the start member ends up
        // selected; nothing acts on the rows selected on the way, so only that one is.
        int startRow = -1;
        for (int row = 0; row <= m.tel && startRow < 0; ++row)
            if (equalsNoCase(ListBox1->text(row), m.naam))
                startRow = row;
        if (startRow >= 0) {
            ListBox1->setRowSelected(startRow, true);
            ListBox1->setScrollPosition(static_cast<int>(startRowScrollPosition(startRow)));
        } else {
            // No row selected or current, and the list where it stood.
            ListBox1->clearSelection();
            ListBox1->setCurrentItem(nullptr);
            ListBox1->setScrollPosition(scrolledTo);
        }

        markStartupPhase("start row selected");
        appendPrintRules(m);
        m.EC = false;
        PushButton2->setEnabled(true);
        setWindowTitle(toQStringOneLine(composeTitle(m, updateNote)));
        if (!m.Site && !local)
            msgBox(offlineMessage(m.Taal));
        // The start sound begins once the window is on screen, from its start.
        afterFirstFrame([this, sound = m.photo + "Kalvoran1.mp3"] { playSound(*this, sound); });
        m.recnr = m.default_;
        Lijsten(m.Drukker);
        markStartupPhase("start member shown");
        m.geluid = true;
        ShowSiteMessage(m, [](const std::string& text) { msgBox(text); });
    } catch (const std::exception& error) {
        qWarning("Kalvoran: the start-up stopped: %s", error.what());
    }
}

} // namespace kalv
