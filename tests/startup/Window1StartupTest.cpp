/*
 * Runs the whole start-up through Window1::instance() over the scratch installation folder of
 * StartupFolderTest, with a loopback HTTPS site whose answers SetUp publishes. Each test writes or
 * removes files in KalvPhoto, may go offline, starts the window and then checks Module1's fields,
 * the controls, the messages RecordingPlatform collected, the sounds RecordingSounds collected and
 * the paths the server was asked for. Window1 and Module1 are reached as single instances, so a
 * test that loops over cases calls TearDown and SetUp in each pass to start from fresh ones.
 */
#include "mainwindow/Controls.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/Menu.h"
#include "mainwindow/Window1.h"

#include "base/ByteString.h"
#include "calendar/Calendar.h"
#include "platform/Download.h"
#include "platform/NetworkStatus.h"
#include "platform/RecordingPlatform.h"
#include "platform/SoundPlayer.h"
#include "platform/TestApplication.h"
#include "platform/TextFit.h"
#include "startup/Module1.h"
#include "startup/StartUp.h"
#include "support/HttpsServerTest.h"
#include "support/TestSupport.h"
#include "StartupData.h"
#include "StartupFolderTest.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace kalv
{
namespace
{

using test::family;
using test::languageFile;
using test::record;

using test::HttpsServer;

// The settings line T0.oms holds: start member in 6 characters, the index character, the Taal
// digit, height, top and left in 6 each, the calendar's 200/70 and the chart's 300/25, five
// spaces, the werk digit, eleven spaces and the last three digits of "000" + lastinf. For example,
// lastinf 7 gives "0007" and so "007". The tests use werk 0 for an installation that asks the site
// and 9 for a local one.
std::string settingsLine(int64_t start, char index, int taal, int werk, int64_t lastinf, int64_t top = 60,
    int64_t left = 20, int64_t height = 700)
{
    return fitLeft(str(start), 6) + std::string(1, index) + str(taal) + fitLeft(str(height), 6) + fitLeft(str(top), 6)
        + fitLeft(str(left), 6) + fitLeft("200", 6) + fitLeft("70", 6) + fitLeft("300", 6) + fitLeft("25", 6)
        + std::string(5, ' ') + str(werk) + std::string(11, ' ') + right("000" + str(lastinf), 3);
}

// A site status: data date, update number, photo date, version date and a message numbered 7.
std::string siteStatus(const std::string& upnr = "0241")
{
    // The update number goes into the title note; the "M007" prefix is what the start-up stores as
    // lastinf 7 once the message is shown.
    return "2026-12-01" + std::string(3, ' ') + upnr + std::string(6, ' ') + "2026-11-15" + std::string(58, '.')
        + "2024-01-01" + " " + "M007 Nieuws van de site";
}


// Every cell text of a list, one after the other.
std::string allCells(const ListBox& list)
{
    // Each cell is followed by "|", so the tests can search the whole detail list for the "en" or
    // "nl" of the language lines.
    std::string text;
    for (int row = 0; row < list.rowCount(); ++row)
        for (int column = 0; column < list.columnCount(); ++column)
            text += list.cell(row, column) + "|";
    return text;
}

// Replaces the sound playback for as long as it lives: playOnce only records the path, and the
// destructor puts back the player install returned, so later tests get the previous one again.
class RecordingSounds : public SoundPlayer
{
public:
    RecordingSounds() { m_previous = SoundPlayer::install(this); }
    ~RecordingSounds() override { SoundPlayer::install(m_previous); }
    void playOnce(const std::string& file) override { played.push_back(file); }
    std::vector<std::string> played;

private:
    SoundPlayer* m_previous = nullptr;
};

class Window1StartupTest : public test::StartupFolderTest
{
protected:
    // The base SetUp comes first, because it makes the folders these files go into and resets
    // Module1.
    void SetUp() override
    {
        StartupFolderTest::SetUp();
        // Start member 12, index 'N', English, werk 0 (asks the site) and no site message seen
        // yet.
        put(data() + "T0.oms", settingsLine(12, 'N', 2, 0, 0));
        put(data() + "T1.oms", languageFile("nl", 126));
        put(data() + "T2.oms", languageFile("en", 126));
        put(data() + "1LastUpdate.txt", std::string(18, '-') + "  239");
        put(data() + "KalvNew.txt", "local new\r\n");
        put(data() + "Kalvoran1.mp3", "sound");
        // Three members after the header and ten filler records, so a start from this local file
        // gives recmax 14 (11 + 3).
        put(dir.path() + "Kalvoran.dat", family(3));
        // The CA file makes the loopback site's certificate trusted, so the online start-up gets
        // its answers.
        put(data() + "Kalvoran.ini", "[Site]\nAddress=" + server->address() + "\nCaFile=" + server->caFile() + "\n");
        // The published site: status, both lists, the full data and the language pictures.
        server->put("Update/Update.txt", siteStatus());
        // Three rows for the new-members list: two named entries and one long line of '#'.
        server->put("Browser/KalvPhotoN/KalvNew.txt", "site new 1\r\nsite new 2\r\n" + std::string(1000, '#'));
        server->put("Browser/KalvPhotoN/KalvList.txt", std::string(1200, 'L'));
        server->put("Update/Kalvoran.txt", family(100, "2026-12-01"));
        // 9001 bytes, one more than the 9000 that
        // LanguageSwitchWithoutAPictureStillChangesTheLanguage shows to be too few for a picture.
        server->put("Browser/KalvPhotoN/P156-02.jpg", std::string(9001, 'j'));
        server->put("Browser/KalvPhotoN/P156-03.jpg", std::string(9001, 'j'));
    }

    // No network, and the site's address leads nowhere (the full data is still tried offline).
    void goOffline()
    {
        // The network check reports no network, and port 1 on the loopback address has nothing
        // listening, so any try of the site fails.
        setNetworkStatusFunction([] { return false; });
        put(data() + "Kalvoran.ini", "[Site]\nAddress=https://127.0.0.1:1\n");
    }
    Window1& start() { return Window1::instance(); }
    // The start-up, then the steps that wait until the window is on screen.
    Window1& startShown()
    {
        // Polls up to 400 times 5 ms, about two seconds, for the calendar, which the start-up
        // makes only after the window is on screen.
        Window1& w = start();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        for (int i = 0; i < 400 && !Calendar::existing(); ++i)
            QTest::qWait(5);
        return w;
    }
    static std::string title(const Window1& w) { return w.windowTitle().toStdString(); }

    // Lives as long as the fixture, so it also records across the TearDown and SetUp passes inside
    // one test.
    RecordingSounds sounds;
};

TEST_F(Window1StartupTest, OnlineTakesTheSiteStatusListsAndPublishedData)
{
    Window1& w = startShown();
    // Online with a trusted site, photoInt is the site address plus the photo folder, and the
    // status fields come from siteStatus().
    EXPECT_TRUE(m().Site);
    EXPECT_EQ(m().photoInt, server->address() + "/Browser/KalvPhotoN/");
    EXPECT_EQ(m().Nldatum, "2026-12-01");
    EXPECT_EQ(m().pdatum, "2026-11-15");
    EXPECT_EQ(m().Nversie, "2024-03-02"); // never older than the program's own
    EXPECT_TRUE(m().Update);
    EXPECT_EQ(title(w), "  239/233  Kalvoran Zavek 2024-03-02   ==>> Update 0241en66");
    EXPECT_EQ(m().bestandnaam2, data() + "Laad.txt");
    // The published family(100) replaces the local data: 11 leading records plus 100 members gives
    // recmax 111, with members 12 to 111.
    EXPECT_EQ(m().recmax, 111);
    EXPECT_EQ(m().ldatum, "2026-12-01");
    // The site's list wins over the local "local new": its two entries and the '#' line make three
    // rows.
    ASSERT_EQ(w.Listbox3->rowCount(), 3);
    EXPECT_EQ(w.Listbox3->text(0), "site new 1");
    EXPECT_TRUE(m().NewUp);
    EXPECT_FALSE(w.PushButton2->isHidden());
    EXPECT_TRUE(w.PushButton2->isEnabled());
    EXPECT_EQ(test::readFile(data() + "KalvList.txt"), std::string(1200, 'L'));
    EXPECT_EQ(platform.messages, std::vector<std::string> { "M007 Nieuws van de site" });
    // The shown site message's number, 7, is kept so that Remember can save it.
    EXPECT_EQ(m().lastinf, 7);
    EXPECT_TRUE(m().geluid);
    EXPECT_EQ(m().mbrrec, 12); // the detail view leaves recnr at 0 once it has shown the member
    // Heard once: through the simple sound playback alone, which the first member's StopVideo leaves playing.
    EXPECT_EQ(sounds.played, std::vector<std::string> { data() + "Kalvoran1.mp3" });
    EXPECT_EQ(w.MoviePlayer2->movie(), "");
    EXPECT_FALSE(w.MoviePlayer2->isPlaying());
    // No timer is left running after a start that did not switch language.
    EXPECT_FALSE(w.Timer1->isActive() || w.Timer2->isActive() || w.Timer3->isActive());
    // Last, the first member's portrait (the list names no media of it).
    EXPECT_EQ(server->requests(),
        (std::vector<std::string> { "/Update/Update.txt", "/Browser/KalvPhotoN/KalvNew.txt",
            "/Browser/KalvPhotoN/KalvList.txt", "/Update/Kalvoran.txt", "/Browser/KalvPhotoN/K12.jpg" }));
}

TEST_F(Window1StartupTest, StartUpSetsTheFixedTables)
{
    // Calendar and print tables, paths and list column widths are set on every full start-up, not
    // only online.
    Window1& w = startShown();
    EXPECT_EQ(m().versie, "2024-03-02");
    EXPECT_EQ(m().relcor, 16);
    EXPECT_EQ(m().path, dir.path());
    EXPECT_EQ(m().bestandnaam1, data() + "T0.oms");
    EXPECT_EQ(m().dagmaand, "033614625735");
    EXPECT_EQ(m().Julia, "7123567134561234671245672345");
    EXPECT_EQ(m().SterString, std::string(78, '*'));
    EXPECT_EQ(m().Streep, std::string(82, '-'));
    EXPECT_EQ(w.Listbox2->columnWidthsText(), "380,*");
    EXPECT_GE(w.maximumWindowHeight(), w.minimumWindowHeight());
    // The calendar exists once the window is shown but stays hidden.
    EXPECT_NE(Calendar::existing(), nullptr);
    EXPECT_FALSE(Calendar::existing()->isVisible());
}

TEST_F(Window1StartupTest, OfflineShowsBothMessagesInOrderAndLoadsTheLocalData)
{
    // goOffline must come before start(), since the start-up reads the network status and
    // Kalvoran.ini.
    goOffline();
    Window1& w = start();
    EXPECT_FALSE(m().Site);
    EXPECT_EQ(m().photoInt, "");
    EXPECT_EQ(m().Nldatum, "en64");
    EXPECT_EQ(m().Nversie, "en65");
    EXPECT_EQ(m().pdatum, "  Server");
    // The missing-file message comes from the failed try of the published data, even though the
    // local Kalvoran.dat then loads; the offline message follows it.
    EXPECT_EQ(platform.messages,
        (std::vector<std::string> {
            "Kalvoran.dat for all Members not found.", " No Internet found, so no Photo's !" }));
    EXPECT_EQ(m().recmax, 14);
    EXPECT_EQ(m().bestandnaam2, dir.path() + "Kalvoran.dat");
    EXPECT_EQ(title(w), "  239/233  Kalvoran Zavek 2024-03-02  ");
    ASSERT_EQ(w.Listbox3->rowCount(), 1);
    EXPECT_EQ(w.Listbox3->text(0), "local new");
    // Port 1 leads nowhere, so the loopback server sees no request at all.
    EXPECT_TRUE(server->requests().empty());
}

TEST_F(Window1StartupTest, OfflineMessageInDutch)
{
    goOffline();
    put(data() + "T0.oms", settingsLine(12, 'N', 1, 0, 0));
    start();
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1], " Geen Internet gevonden, dus geen Foto's !");
}

TEST_F(Window1StartupTest, ASiteThatDoesNotAnswerKeepsTheLocalCopies)
{
    // Every site resource answers 404, so nothing usable arrives, though the site still counts as
    // present.
    for (const char* path : { "/Update/Update.txt", "/Browser/KalvPhotoN/KalvNew.txt",
             "/Browser/KalvPhotoN/KalvList.txt", "/Update/Kalvoran.txt" })
        server->answer(path, 404, 5000);
    put(data() + "KalvList.txt", "local list");
    Window1& w = start();
    EXPECT_TRUE(m().Site);
    // Unlike offline, pdatum is left empty rather than "  Server", and no update is flagged.
    EXPECT_EQ(m().pdatum, "");
    EXPECT_FALSE(m().Update);
    EXPECT_EQ(platform.messages, std::vector<std::string> { "Kalvoran.dat for all Members not found." });
    // A failed download leaves the data folder's list as it was.
    EXPECT_EQ(test::readFile(data() + "KalvList.txt"), "local list");
    EXPECT_EQ(w.Listbox3->text(0), "local new");
    EXPECT_EQ(m().recmax, 14);
    EXPECT_EQ(title(w), "  239/233  Kalvoran Zavek 2024-03-02  ");
}

TEST_F(Window1StartupTest, AnUntrustedSiteCountsAsNoAnswer)
{
    // Signed by another CA, the site's certificate is refused, which gives the same result as a
    // site that does not answer.
    put(data() + "Kalvoran.ini", "[Site]\nAddress=" + server->address() + "\nCaFile=" + server->otherCaFile() + "\n");
    start();
    EXPECT_TRUE(m().Site);
    EXPECT_EQ(m().Nldatum, "");
    EXPECT_EQ(m().recmax, 14);
    EXPECT_EQ(platform.messages, std::vector<std::string> { "Kalvoran.dat for all Members not found." });
}

TEST_F(Window1StartupTest, LocalInstallationAsksNothingAndShowsNoMessage)
{
    // werk 9: a local installation, so the lists come from the installation's KalvPhotoN folder,
    // not from the site.
    put(data() + "T0.oms", settingsLine(12, 'N', 2, 9, 0));
    put(dir.path() + "KalvPhotoN/KalvList.txt", "local media list");
    put(dir.path() + "KalvPhotoN/KalvNew.txt", "n1\r\nn2");
    Window1& w = start();
    EXPECT_TRUE(m().Site);
    EXPECT_TRUE(server->requests().empty());
    EXPECT_TRUE(platform.messages.empty());
    // A local installation shows this placeholder for the photo date.
    EXPECT_EQ(m().pdatum, " -  ??  - ");
    EXPECT_EQ(title(w), "  239/233  Kalvoran Zavek 2024-03-02  ");
    // The local media list is copied from KalvPhotoN into the data folder.
    EXPECT_EQ(test::readFile(data() + "KalvList.txt"), "local media list");
    ASSERT_EQ(w.Listbox3->rowCount(), 2);
    // "n1\r\nn2" has no final CRLF and still gives two rows.
    EXPECT_EQ(w.Listbox3->text(1), "n2");
    EXPECT_TRUE(m().NewUp);
    EXPECT_TRUE(w.PushButton2->isEnabled());
    EXPECT_EQ(m().recmax, 14);
    EXPECT_TRUE(m().geluid);
}

// A link planted at the local media list, to a file only this account may read: the start-up copies
// nothing of it into the data folder, whose files anyone may read, and leaves it as it was.
TEST_F(Window1StartupTest, ALocalStartCopiesNothingThroughALinkAtTheMediaList)
{
    test::ScratchDir elsewhere;
    const std::string secret = elsewhere.file("private.txt");
    put(secret, "private account bytes");
    ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
    put(data() + "T0.oms", settingsLine(12, 'N', 2, 9, 0));
    put(data() + "KalvList.txt", "current list");
    // The link stands where the local installation's media list is read from, so a copy would
    // carry the private bytes into the data folder.
    ASSERT_EQ(::symlink(secret.c_str(), (dir.path() + "KalvPhotoN/KalvList.txt").c_str()), 0);

    start();
    EXPECT_TRUE(m().Site);
    EXPECT_EQ(test::readFile(data() + "KalvList.txt"), "current list");
    // Checks every file in the data folder, not only KalvList.txt, for any of the linked file's
    // text.
    for (const std::string& name : test::folderEntries(data()))
        EXPECT_EQ(test::readFile(data() + name).find("private"), std::string::npos) << name;
    EXPECT_EQ(test::readFile(secret), "private account bytes");
    struct stat info = {};
    ASSERT_EQ(::stat(secret.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

// Without Kalvoran.dat the published copy may still take its place; when nothing arrives, the start-up
// ends before the index, and the user is told once which file is missing.
TEST_F(Window1StartupTest, AMissingDataFileStopsOnlyWhenNothingElseArrivesAndSaysSo)
{
    const std::string missing = "Kalvoran.dat for all Members not found.";
    struct Case {
        const char* name;
        int werk;
        bool offline;
        int64_t recmax;
        std::vector<std::string> messages;
    } cases[] = {
        { "online: the published data takes its place", 0, false, 111, {} },
        { "offline: the failed download names the file", 0, true, 0, { missing } },
        { "local installation: nothing else", 9, false, 0, { missing } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh window and Module1 per case; SetUp writes Kalvoran.dat again, so it is removed
        // after it.
        TearDown();
        SetUp();
        QFile::remove(QString::fromStdString(dir.path() + "Kalvoran.dat"));
        put(data() + "T0.oms", settingsLine(12, 'N', 2, c.werk, 7)); // the site message was seen
        if (c.offline)
            goOffline();
        // Only the messages of this start-up count, not those of a previous pass.
        platform.messages.clear();
        Window1& w = start();
        EXPECT_EQ(m().recmax, c.recmax);
        EXPECT_EQ(platform.messages, c.messages);
        EXPECT_TRUE(w.isVisible());
        // With data loaded the start-up runs on to sound and title; without it the start-up stops
        // before the index, so the title stays "Kalvoran", geluid stays false and the calendar
        // tables are never set.
        if (c.recmax > 0) {
            EXPECT_TRUE(m().geluid);
            EXPECT_NE(title(w), "Kalvoran");
            continue;
        }
        EXPECT_FALSE(m().geluid);
        EXPECT_EQ(title(w), "Kalvoran");
        EXPECT_EQ(m().dagmaand, "");
    }
}

TEST_F(Window1StartupTest, TheStartSoundMediaPlayersAndCalendarWaitUntilTheWindowIsOnScreen)
{
    // start() without waiting for the window to appear, to see what is done before the first
    // frame.
    Window1& w = start();
    // The start member is there before the first frame; nothing of the media or the calendar is.
    EXPECT_EQ(m().mbrrec, 12);
    EXPECT_TRUE(m().geluid);
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_EQ(w.MoviePlayer2->movie(), "");
    EXPECT_EQ(Calendar::existing(), nullptr);

    // startShown on the same instance waits for exposure and the calendar; the sound and media
    // steps run only then.
    startShown();
    EXPECT_EQ(sounds.played, std::vector<std::string> { data() + "Kalvoran1.mp3" });
    // Heard once, through the sound playback alone.
    EXPECT_EQ(w.MoviePlayer2->movie(), "");
    EXPECT_TRUE(w.MoviePlayer1->autoPlay());
    EXPECT_TRUE(w.MoviePlayer1->isHidden());
    ASSERT_NE(Calendar::existing(), nullptr);
    EXPECT_FALSE(Calendar::existing()->isVisible());
    // The check runs only where the calendar has a child of that name.
    if (QWidget* info = Calendar::existing()->findChild<QWidget*>(QStringLiteral("PushButton2"))) {
        EXPECT_TRUE(info->isEnabled());
    }
    // Once only, however long the program runs on.
    QTest::qWait(20);
    // After a further wait there is still one entry, so the start sound is not repeated.
    EXPECT_EQ(sounds.played.size(), 1u);
}

TEST_F(Window1StartupTest, AMissingStartSoundStillShowsTheStartMember)
{
    // Without the start sound nothing is played, and the start member and site message still come
    // as usual.
    QFile::remove(QString::fromStdString(data() + "Kalvoran1.mp3"));
    Window1& w = startShown();
    EXPECT_EQ(w.MoviePlayer2->movie(), "");
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_EQ(m().mbrrec, 12);
    EXPECT_TRUE(m().geluid);
    EXPECT_EQ(platform.messages, std::vector<std::string> { "M007 Nieuws van de site" });
}

TEST_F(Window1StartupTest, SiteMessageIsNotShownAgainAfterItsNumberIsSaved)
{
    // Remember writes T0.oms, whose last three characters now hold the seen message number.
    start().Remember();
    EXPECT_EQ(platform.messages, std::vector<std::string> { "M007 Nieuws van de site" });
    EXPECT_EQ(right(test::readFile(data() + "T0.oms"), 3), "007");
    // Only part of SetUp is redone here, because the full SetUp would write T0.oms again and lose
    // the saved "007".
    TearDown();
    platform.messages.clear();
    test::ensureApplication();
    setNetworkStatusFunction([] { return true; });
    setProgramFolderOverride(dir.path());
    start();
    // Module1 was reset by TearDown, so the 7 here is read back from the saved T0.oms, and the
    // message is not shown again.
    EXPECT_EQ(m().lastinf, 7);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(Window1StartupTest, WindowPlaceFromTheSettingsLine)
{
    struct Case {
        int64_t top;
        int64_t left;
        int64_t height;
        bool home;
    };
    // Top 60 and left 20 are kept; top 30 and left 0 each send all the windows to their home
    // places.
    for (const Case& c : { Case { 60, 20, 700, false }, Case { 30, 20, 700, true }, Case { 60, 0, 500, true } }) {
        SCOPED_TRACE(std::to_string(c.top) + "/" + std::to_string(c.left));
        TearDown();
        SetUp();
        put(data() + "T0.oms", settingsLine(12, 'N', 2, 9, 0, c.top, c.left, c.height));
        Window1& w = start();
        // Home is top 47 and left 3 for the main window, 138/56 for the calendar and 318/18 for
        // the chart.
        EXPECT_EQ(w.windowTop(), c.home ? 47 : c.top);
        EXPECT_EQ(w.windowLeft(), c.home ? 3 : c.left);
        // The stored height is raised to 620 where it is lower, so 500 becomes 620.
        EXPECT_EQ(w.windowHeight(), std::max<int64_t>(c.height, 620));
        EXPECT_EQ(m().WindowCT, c.home ? 138 : 200);
        EXPECT_EQ(m().WindowCL, c.home ? 56 : 70);
        EXPECT_EQ(m().WindowPT, c.home ? 318 : 300);
        EXPECT_EQ(m().WindowPL, c.home ? 18 : 25);
    }
}

TEST_F(Window1StartupTest, IndexModeFromTheSettingsLine)
{
    struct Case {
        char stored;
        const char* indsize;
        int64_t zavek1;
        const char* item;
    };
    // 'N' and 't' give indsize N and T with zavek1 0; '1' gives N and 'x' gives T, both with
    // zavek1 1 and the wider index item.
    for (const Case& c : { Case { 'N', "N", 0, "Index Zavek 1" }, Case { 't', "T", 0, "Index Zavek 1" },
             Case { '1', "N", 1, "Index Zavek 1+2+3" }, Case { 'x', "T", 1, "Index Zavek 1+2+3" } }) {
        SCOPED_TRACE(c.stored);
        TearDown();
        SetUp();
        put(data() + "T0.oms", settingsLine(12, c.stored, 2, 9, 0));
        Window1& w = start();
        EXPECT_EQ(m().indsize, c.indsize);
        EXPECT_EQ(m().zavek1, c.zavek1);
        EXPECT_EQ(w.IndexZavek()->text().toStdString(), c.item);
    }
}

TEST_F(Window1StartupTest, LanguageTextsGoToMenusAndControls)
{
    put(data() + "T0.oms", settingsLine(12, 'N', 1, 9, 0));
    Window1& w = start();
    // With Dutch, T1 is false and T2 true; the English starts elsewhere show the reverse.
    EXPECT_FALSE(m().T1);
    EXPECT_TRUE(m().T2);
    EXPECT_EQ(m().beschrijf[1], "nl1");
    EXPECT_EQ(m().PL[68], "nl126");
    EXPECT_EQ(w.MenuFile()->text().toStdString(), "nl30");
    EXPECT_EQ(w.TaalDutch()->text().toStdString(), "nl49");
    // Some captions, such as this one and Command25, come from the code and not from the language
    // file.
    EXPECT_EQ(w.ViewPedK()->text().toStdString(), "FamilieBoom>Kids");
    EXPECT_EQ(w.EditField1->textBytes(), "nl51");
    EXPECT_EQ(w.PushButton1->text().toStdString(), "nl52");
    EXPECT_EQ(w.List2Label1->text().toStdString(), "nl53");
    EXPECT_EQ(w.C24, "nl54");
    EXPECT_EQ(w.Command24->text().toStdString(), "nl54");
    EXPECT_EQ(w.Command2->text().toStdString(), "nl57");
    EXPECT_EQ(w.Command25->text().toStdString(), "SayingsStories");
    EXPECT_EQ(w.DocuInd()->text().toStdString(), "nl115");
    EXPECT_EQ(w.ViewAncestryList()->text().toStdString(), "nl126");
    EXPECT_EQ(w.PushButton2->text().toStdString(), "nl123");
}

TEST_F(Window1StartupTest, ShortLanguageFilesEmptyWhatTheyDoNotReach)
{
    put(data() + "T0.oms", settingsLine(12, 'N', 2, 9, 0));
    Window1& w = start();
    struct Case {
        int lines;
        const char* menuFile;
    };
    for (const Case& c : { Case { 58, "en30" }, Case { 0, "" } }) {
        SCOPED_TRACE(c.lines);
        put(data() + "T2.oms", languageFile("en", c.lines));
        m().indsize = "P";
        w.SelTaal();
        EXPECT_EQ(w.MenuFile()->text().toStdString(), c.menuFile);
        EXPECT_EQ(w.DocuInd()->text().toStdString(), "");
        EXPECT_EQ(w.PushButton2->text().toStdString(), "");
        // The branch caption is taken from Module1 and not from the file, so a short file leaves
        // it whole.
        EXPECT_EQ(wholeCaption(*w.List1Label1).toStdString(), m().BranchLabel);
        EXPECT_EQ(w.Command25->text().toStdString(), "SayingsStories");
        EXPECT_EQ(w.ViewPedK()->text().toStdString(), "FamilyTree>Kids");
        EXPECT_TRUE(m().T1);
        EXPECT_FALSE(m().T2);
    }
}

TEST_F(Window1StartupTest, ALanguageFileThatCannotBeOpenedChangesNothing)
{
    put(data() + "T0.oms", settingsLine(12, 'N', 2, 9, 0));
    Window1& w = start();
    // The file goes after the start-up, so only the switch meets the missing file.
    QFile::remove(QString::fromStdString(data() + "T1.oms"));
    m().Taal = 1;
    w.SelTaal();
    ASSERT_EQ(platform.messages.size(), 1u);
    // One message naming the missing file; the English texts and flags stay as they were.
    EXPECT_NE(platform.messages[0].find(data() + "T1.oms"), std::string::npos);
    EXPECT_TRUE(m().T1);
    EXPECT_FALSE(m().T2);
    EXPECT_EQ(w.ViewPedK()->text().toStdString(), "FamilyTree>Kids");
    EXPECT_EQ(w.MenuFile()->text().toStdString(), "en30");
    EXPECT_EQ(m().PL[1], "en59");
}

// Started without the file of its language, the window still offers the language whose file is there,
// and every menu has a caption to open it by.
TEST_F(Window1StartupTest, StartedWithoutItsLanguageFileEveryMenuOpensAndTheOtherLanguageIsOffered)
{
    struct Case {
        int taal;
        const char* missing;
        bool dutchOffered, englishOffered;
    };
    for (const Case& c : { Case { 2, "T2.oms", true, false }, Case { 1, "T1.oms", false, true },
             Case { 2, "both", false, false } }) {
        SCOPED_TRACE(c.missing);
        TearDown();
        SetUp();
        put(data() + "T0.oms", settingsLine(12, 'N', c.taal, 9, 0));
        // "both" removes both language files; the other cases remove only the named one.
        if (std::string(c.missing) == "both") {
            QFile::remove(QString::fromStdString(data() + "T1.oms"));
            QFile::remove(QString::fromStdString(data() + "T2.oms"));
        } else {
            QFile::remove(QString::fromStdString(data() + c.missing));
        }
        Window1& w = start();
        // The menus are refreshed before checking which language items are enabled.
        w.refreshMenus();
        EXPECT_EQ(w.TaalDutch()->isEnabled(), c.dutchOffered);
        EXPECT_EQ(w.TaalEnglish()->isEnabled(), c.englishOffered);
        // Each top-level menu has a caption and is enabled, even when its language lines could not
        // be read.
        for (QMenu* menu : Menu::current()->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) {
            SCOPED_TRACE(menu->objectName().toStdString());
            EXPECT_FALSE(menu->menuAction()->text().isEmpty());
            EXPECT_TRUE(menu->menuAction()->isEnabled());
        }
        // Where the Dutch file exists, switching to it still works after the start without
        // English.
        if (c.dutchOffered) {
            EXPECT_FALSE(w._TaalDutch_Action());
            EXPECT_EQ(m().Taal, 1);
            EXPECT_EQ(w.MenuFile()->text().toStdString(), "nl30");
        }
    }
}

TEST_F(Window1StartupTest, ASwitchToALanguageWithoutItsFileKeepsTheLanguageShown)
{
    for (bool online : { true, false }) {
        SCOPED_TRACE(online);
        TearDown();
        SetUp();
        if (!online)
            goOffline();
        Window1& w = start();
        platform.messages.clear();
        // The Dutch file is removed after the start, so only the switch meets the missing file,
        // both online and offline.
        QFile::remove(QString::fromStdString(data() + "T1.oms"));
        EXPECT_FALSE(w._TaalDutch_Action());
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_NE(platform.messages[0].find("T1.oms"), std::string::npos);
        // Taal stays 2 and the English captions stay.
        EXPECT_EQ(m().Taal, 2);
        EXPECT_TRUE(m().T1);
        EXPECT_EQ(w.MenuFile()->text().toStdString(), "en30");
    }
}

TEST_F(Window1StartupTest, LanguageSwitchOnlineShowsPictureClipAndTimer)
{
    put(data() + "Taal1.mp3", "clip");
    put(data() + "Taal2.mp3", "clip");
    struct Case {
        bool dutch;
        const char* picture;
        const char* clip;
        int period;
        const char* menuFile;
    };
    for (const Case& c : { Case { true, "/Browser/KalvPhotoN/P156-02.jpg", "Taal1.mp3", 16000, "nl30" },
             Case { false, "/Browser/KalvPhotoN/P156-03.jpg", "Taal2.mp3", 17000, "en30" } }) {
        SCOPED_TRACE(c.clip);
        Window1& w = start();
        // Only the requests of the switch count, not those of the start-up.
        server->clearRequests();
        EXPECT_FALSE(c.dutch ? w._TaalDutch_Action() : w._TaalEnglish_Action());
        EXPECT_EQ(server->requests(), std::vector<std::string> { c.picture });
        // The fetched language picture is stored as Laad.jpg and shown in Picture1 in place of the
        // index list.
        EXPECT_EQ(test::readFile(data() + "Laad.jpg"), std::string(9001, 'j'));
        EXPECT_FALSE(w.Picture1->isHidden());
        EXPECT_TRUE(w.ListBox1->isHidden());
        EXPECT_EQ(w.MoviePlayer2->movie(), data() + c.clip);
        EXPECT_TRUE(w.MoviePlayer2->volumeControlVisible());
        EXPECT_TRUE(w.Timer3->isActive());
        // The timer period is the choice's periodMs: 16000 for Dutch, 17000 for English.
        EXPECT_EQ(w.Timer3->interval(), c.period);
        EXPECT_EQ(m().Taal, c.dutch ? 1 : 2);
        EXPECT_EQ(w.MenuFile()->text().toStdString(), c.menuFile);
        // Ends each pass with a fresh fixture, so the next case starts from a new window.
        TearDown();
        SetUp();
        put(data() + "Taal1.mp3", "clip");
        put(data() + "Taal2.mp3", "clip");
    }
}

TEST_F(Window1StartupTest, LanguageSwitchWithoutAPictureStillChangesTheLanguage)
{
    // 9,000 bytes are too few; a long error page and a local installation give nothing either.
    server->put("Browser/KalvPhotoN/P156-02.jpg", std::string(9000, 'j'));
    Window1& w = start();
    EXPECT_FALSE(w._TaalDutch_Action());
    // The timer does not start and the index stays in view, yet the language and captions change.
    EXPECT_FALSE(w.Timer3->isActive());
    EXPECT_TRUE(w.Picture1->isHidden());
    EXPECT_FALSE(w.ListBox1->isHidden());
    EXPECT_EQ(m().Taal, 1);
    EXPECT_EQ(w.MenuFile()->text().toStdString(), "nl30");

    // An error answer for the English picture gives nothing to show either.
    server->answer("/Browser/KalvPhotoN/P156-03.jpg", 500, 20000);
    EXPECT_FALSE(w._TaalEnglish_Action());
    EXPECT_FALSE(w.Timer3->isActive());
    EXPECT_FALSE(w.ListBox1->isHidden());
    EXPECT_EQ(m().Taal, 2);
    EXPECT_EQ(w.MenuFile()->text().toStdString(), "en30");
}

TEST_F(Window1StartupTest, LanguageSwitchInALocalInstallationFetchesNothing)
{
    put(data() + "T0.oms", settingsLine(12, 'N', 2, 9, 0));
    // A local installation fetches nothing and does not show even a large local picture.
    put(dir.path() + "KalvPhotoN/P156-02.jpg", std::string(20000, 'j'));
    Window1& w = start();
    EXPECT_FALSE(w._TaalDutch_Action());
    EXPECT_TRUE(server->requests().empty());
    EXPECT_FALSE(w.Timer3->isActive());
    EXPECT_TRUE(w.Picture1->isHidden());
    EXPECT_FALSE(w.ListBox1->isHidden());
    EXPECT_EQ(m().Taal, 1);
    EXPECT_EQ(w.MenuFile()->text().toStdString(), "nl30");
}

TEST_F(Window1StartupTest, LanguageSwitchOfflinePlaysTheLocalSound)
{
    goOffline();
    put(data() + "Kalvoran2.mp3", "sound");
    Window1& w = start();
    server->clearRequests();
    // The added row shows that the offline switch leaves the index list as it is.
    w.ListBox1->addRow("kept");
    EXPECT_FALSE(w._TaalDutch_Action());
    EXPECT_TRUE(server->requests().empty());
    EXPECT_EQ(w.MoviePlayer2->movie(), "");
    // Offline, the switch plays the local Kalvoran2.mp3 through the sound player once, not a clip
    // in MoviePlayer2.
    EXPECT_EQ(sounds.played.back(), data() + "Kalvoran2.mp3");
    EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), data() + "Kalvoran2.mp3"), 1);
    EXPECT_FALSE(w.Timer3->isActive());
    EXPECT_EQ(w.ListBox1->text(w.ListBox1->rowCount() - 1), "kept");
    EXPECT_EQ(m().Taal, 1);
    EXPECT_EQ(w.MenuFile()->text().toStdString(), "nl30");

    // Without the sound the language changes all the same.
    QFile::remove(QString::fromStdString(data() + "Kalvoran2.mp3"));
    EXPECT_FALSE(w._TaalEnglish_Action());
    EXPECT_EQ(m().Taal, 2);
    EXPECT_EQ(w.MenuFile()->text().toStdString(), "en30");
}

TEST_F(Window1StartupTest, TheDemoStartsOnItsStartMember)
{
    // The demo family as the build lays it beside the program: a local installation.
    ASSERT_TRUE(test::copyTree(QString::fromStdString(test::sourceDir() + "/demo"), QString::fromStdString(dir.path())));
    Window1& w = start();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(server->requests().empty());
    EXPECT_EQ(m().werk, 9);
    EXPECT_EQ(m().mbrrec, m().default_);
    EXPECT_GT(w.ListBox1->rowCount(), 0);
    const int row = w.ListBox1->selectedRow();
    ASSERT_GE(row, 0);
    EXPECT_EQ(w.ListBox1->text(row), m().naam);
    // The start member's name ends in its five-character record number, which is default_.
    EXPECT_EQ(leadingNumber(right(m().naam, 5)), m().default_);
    // Ten rows above it, unless the list ends before.
    EXPECT_EQ(w.ListBox1->scrollPosition(), std::min(std::max(0, row - 10), w.ListBox1->verticalScrollBar()->maximum()));
    EXPECT_GT(w.Listbox2->rowCount(), 0);
    EXPECT_EQ(title(w), m().Upnr + "/233  Kalvoran Zavek 2024-03-02  ");
    EXPECT_FALSE(m().Upnr.empty());
    EXPECT_TRUE(m().geluid);
}

TEST_F(Window1StartupTest, StartRowIsSelectedAndScrolledIntoView)
{
    struct Case {
        int64_t start;
        bool inIndex;
    };
    for (const Case& c : { Case { 150, true }, Case { 14, true }, Case { 999, false } }) {
        SCOPED_TRACE(c.start);
        TearDown();
        SetUp();
        // With 200 members the start at 150 is in the middle of the index, 14 near its top and 999
        // beyond it.
        put(dir.path() + "Kalvoran.dat", family(200)); // members 12 to 211
        put(data() + "T0.oms", settingsLine(c.start, 'N', 2, 9, 0));
        Window1& w = start();
        ASSERT_EQ(w.ListBox1->rowCount(), 200);
        const int row = w.ListBox1->selectedRow();
        if (!c.inIndex) {
            // A start member outside the data leaves no row selected and the list at its top.
            EXPECT_EQ(row, -1);
            EXPECT_EQ(w.ListBox1->scrollPosition(), 0);
            continue;
        }
        ASSERT_GE(row, 0);
        EXPECT_EQ(leadingNumber(right(w.ListBox1->text(row), 5)), c.start);
        // Start 14 is row 2, and 2 - 10 is held at 0; start 150 is row 138, which gives 128.
        EXPECT_EQ(w.ListBox1->scrollPosition(), std::max(0, row - 10));
        EXPECT_EQ(m().mbrrec, c.start);
    }
}

TEST_F(Window1StartupTest, Timer3ShowsTheMemberAgainInTheNewLanguage)
{
    put(data() + "Taal1.mp3", "clip");
    // The demo-free fixture starts on member 12 with English detail rows.
    Window1& w = start();
    ASSERT_EQ(m().mbrrec, 12);
    EXPECT_NE(allCells(*w.Listbox2).find("en"), std::string::npos);
    w._TaalDutch_Action();
    ASSERT_TRUE(w.Timer3->isActive());
    // Runs the timer's handler at once instead of waiting the 16 seconds.
    w.Timer3_Run(w.Timer3);
    EXPECT_FALSE(w.Timer3->isActive());
    // The handler stops the timer, hides the picture, brings back the index and shows member 12
    // again in Dutch.
    EXPECT_TRUE(w.Picture1->isHidden());
    EXPECT_FALSE(w.ListBox1->isHidden());
    EXPECT_EQ(m().mbrrec, 12);
    const std::string cells = allCells(*w.Listbox2);
    EXPECT_NE(cells.find("nl"), std::string::npos) << cells;
    EXPECT_EQ(cells.find("en"), std::string::npos) << cells;
}

} // namespace
} // namespace kalv

namespace kalv
{
namespace
{

// Online with a picture the timer shows the member again; in every other mode the switch does it at once.
TEST_F(Window1StartupTest, AfterASwitchTheMemberShowsInTheNewLanguageInEveryMode)
{
    struct Case {
        const char* mode;
        std::function<void()> setUp;
    };
    // Each case sets up a mode in which the switch has no picture to show: local installation,
    // offline, or a picture of 9000 bytes, which is too small.
    const Case cases[] = {
        { "local", [this] { put(data() + "T0.oms", settingsLine(12, 'N', 2, 9, 0)); } },
        { "offline", [this] { goOffline(); } },
        { "online without a picture",
            [this] { server->put("Browser/KalvPhotoN/P156-02.jpg", std::string(9000, 'j')); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        TearDown();
        // c.setUp runs after SetUp, so its files and network status override the fixture's.
        SetUp();
        c.setUp();
        Window1& w = start();
        ASSERT_EQ(m().mbrrec, 12);
        ASSERT_NE(allCells(*w.Listbox2).find("en"), std::string::npos);
        EXPECT_FALSE(w._TaalDutch_Action());
        // With no picture the timer does not start, so the redraw of member 12 in Dutch must come
        // from the switch itself.
        EXPECT_FALSE(w.Timer3->isActive());
        EXPECT_EQ(m().mbrrec, 12);
        const std::string cells = allCells(*w.Listbox2);
        EXPECT_NE(cells.find("nl"), std::string::npos) << cells;
        EXPECT_EQ(cells.find("en"), std::string::npos) << cells;
    }
}

} // namespace
} // namespace kalv
