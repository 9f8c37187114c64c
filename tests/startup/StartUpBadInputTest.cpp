// The real start-up fed the bad input users and sites have produced: files in the wrong shape,
// settings that cannot be used, positions off every screen, texts far too long.
#include "mainwindow/Controls.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/Menu.h"
#include "mainwindow/Window1.h"

#include "base/ByteString.h"
#include "calendar/Calendar.h"
#include "charts/PedWindowK.h"
#include "charts/PedWindowO.h"
#include "platform/Download.h"
#include "platform/NetworkStatus.h"
#include "platform/PictureFile.h"
#include "platform/RecordingPlatform.h"
#include "platform/SoundPlayer.h"
#include "platform/TestApplication.h"
#include "startup/Module1.h"
#include "startup/KalvoranIni.h"
#include "startup/StartUp.h"
#include "support/FifoGuard.h"
#include "support/HttpsServerTest.h"
#include "support/TestSupport.h"
#include "StartupData.h"
#include "StartupFolderTest.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QDir>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <sys/stat.h>

namespace kalv
{
namespace
{

using test::family;
using test::languageFile;
using test::record;

std::string settingsLine(int taal, int werk, int64_t top = 60, int64_t left = 20, int64_t chartTop = 300,
    int64_t chartLeft = 25, int64_t calendarTop = 200, int64_t calendarLeft = 70)
{
    return fitLeft("12", 6) + "N" + str(taal) + fitLeft("700", 6) + fitLeft(str(top), 6) + fitLeft(str(left), 6)
        + fitLeft(str(calendarTop), 6) + fitLeft(str(calendarLeft), 6) + fitLeft(str(chartTop), 6)
        + fitLeft(str(chartLeft), 6) + std::string(5, ' ') + str(werk) + std::string(11, ' ') + "000";
}

std::string siteStatus(const std::string& message)
{
    return "2026-12-01" + std::string(3, ' ') + "0239" + std::string(6, ' ') + "2026-11-15" + std::string(58, '.')
        + "2024-01-01" + " " + "M007" + message;
}

class StartUpBadInputTest : public test::StartupFolderTest
{
protected:
    void SetUp() override
    {
        StartupFolderTest::SetUp();
        put(data() + "T0.oms", settingsLine(2, 0));
        put(data() + "T1.oms", languageFile("nl"));
        put(data() + "T2.oms", languageFile("en"));
        put(data() + "1LastUpdate.txt", std::string(18, '-') + "  239");
        put(dir.path() + "Kalvoran.dat", family(3));
        useSite("");
        server->put("Update/Update.txt", siteStatus(" site news"));
        server->put("Browser/KalvPhotoN/KalvNew.txt", "site new 1\r\n" + std::string(1000, '#'));
        server->put("Browser/KalvPhotoN/KalvList.txt", std::string(1200, 'L'));
        server->put("Update/Kalvoran.txt", family(100, "2026-12-01"));
    }

    // Kalvoran.ini naming the loopback site and its CA, with more lines after it.
    void useSite(const std::string& more)
    {
        put(data() + "Kalvoran.ini",
            "[Site]\nAddress=" + server->address() + "\nCaFile=" + server->caFile() + "\n" + more);
    }
    static void makeFolder(const std::string& path) { ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path))); }
    // The start-up ran to its end: the data is loaded and the start member shown.
    static bool reachedTheEnd(const Window1& w) { return w.ListBox1->rowCount() > 0 && Module1::instance().geluid; }
    // The bytes this process has read from files and sockets since it started, as the system counts them.
    static long long bytesReadSoFar()
    {
        const std::string io = test::readFile("/proc/self/io");
        const size_t at = io.find("rchar:");
        return at == std::string::npos ? 0 : std::stoll(io.substr(at + 6));
    }
};

// Whatever stands where the extra certificate file should be, the start-up goes to its end, says
// once that the file is not used, and the site (trusted through the system alone) counts as absent.
TEST_F(StartUpBadInputTest, AnUnusableCertificateFileIsReportedOnceAndLeftAside)
{
    const std::string folder = dir.path() + "ca-folder";
    makeFolder(folder);
    const std::string fifo = dir.path() + "ca-fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = dir.path() + "ca-big.pem";
    put(big, test::readFile(server->caFile()) + std::string(1024 * 1024, '#'));
    const std::string notPem = dir.path() + "ca-text.pem";
    put(notPem, "not a certificate\n");
    for (const std::string& caFile : { folder, fifo, std::string("/dev/zero"), big, notPem }) {
        SCOPED_TRACE(caFile);
        TearDown();
        SetUp();
        put(data() + "Kalvoran.ini", "[Site]\nAddress=" + server->address() + "\nCaFile=" + caFile + "\n");
        platform.messages.clear();
        Window1& w = Window1::instance();
        EXPECT_TRUE(reachedTheEnd(w));
        int told = 0;
        for (const std::string& message : platform.messages)
            told += message.find("CaFile") != std::string::npos && message.find(caFile) != std::string::npos;
        EXPECT_EQ(told, 1);
        EXPECT_EQ(m().bestandnaam2, dir.path() + "Kalvoran.dat"); // the site was not trusted
        EXPECT_EQ(m().recmax, 14);
    }
}

TEST_F(StartUpBadInputTest, TheCertificateFileIsReadOnceForEveryDownload)
{
    const std::string copy = dir.path() + "ca-copy.pem";
    put(copy, test::readFile(server->caFile()));
    put(data() + "Kalvoran.ini", "[Site]\nAddress=" + server->address() + "\nCaFile=" + copy + "\n");
    DownloadSettings settings;
    settings.extraCaFile = copy;
    ASSERT_TRUE(setDownloadSettings(settings));
    // Gone after the settings were set, the certificates still serve every download.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(copy)));
    EXPECT_TRUE(download(server->address() + "/Update/Update.txt", 10).ok());
}

// A stored position off every screen would keep the window out of sight on every run after.
TEST_F(StartUpBadInputTest, WindowsStoredOffEveryScreenComeBackOnThePrimaryOne)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        int64_t top;
        int64_t left;
        bool home;
    };
    for (const Case& c : { Case { 60, 20, false }, Case { 3000, 20, true }, Case { 60, 3000, true },
             Case { 60, -31072, true }, Case { 100000, 100000, true }, Case { 400, 300, false } }) {
        SCOPED_TRACE(std::to_string(c.top) + "/" + std::to_string(c.left));
        TearDown();
        SetUp();
        put(data() + "T0.oms", settingsLine(2, 9, c.top, c.left, c.top, c.left, c.top, c.left));
        Window1& w = Window1::instance();
        EXPECT_EQ(w.windowTop(), c.home ? screen.top() + 47 : c.top);
        EXPECT_EQ(w.windowLeft(), c.home ? screen.left() + 3 : c.left);

        const QPoint chart = PedWindowO::instance().geometry().topLeft();
        EXPECT_EQ(chart, c.home ? screen.topLeft() + QPoint(18, 318) : QPoint(int(c.left), int(c.top)));
        PedWindowO::instance().Close();
        w._ViewCal_Action();
        const QPoint calendar = Calendar::instance().geometry().topLeft();
        EXPECT_EQ(calendar, c.home ? screen.topLeft() + QPoint(56, 138) : QPoint(int(c.left), int(c.top)));
        Calendar::instance().Close();

        // The exit save writes the position the window is at, so the next run finds it on screen.
        w.Remember();
        const std::string saved = test::readFile(data() + "T0.oms");
        EXPECT_EQ(leadingNumber(mid(saved, 15, 6)), w.windowTop());
        EXPECT_EQ(leadingNumber(mid(saved, 21, 6)), w.windowLeft());
    }
}

// A directory where a language file or the new-members list should be is a missing file; so is
// such a file over the size limit its kind has as a download (a 10 MB line in a language file once
// cost half a gigabyte and many seconds).
TEST_F(StartUpBadInputTest, AFolderOrAnOversizedFileInAFilesPlaceReadsAsTheMissingFile)
{
    const int64_t limit = resourceLimit(Resource::TextList);
    struct Case {
        const char* file;
        int taal;
        std::string message;
        bool oversized;
    } cases[] = {
        { "T2.oms", 2, "Cannot open the language file: ", false },
        { "T1.oms", 1, "Taalbestand niet te openen: ", false },
        { "KalvNew.txt", 2, "", false },
        { "T1.oms", 1, "Taalbestand niet te openen: ", true },
        { "T2.oms", 2, "Cannot open the language file: ", true },
        { "KalvNew.txt", 2, "", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.oversized ? " over the limit" : " a folder"));
        TearDown();
        SetUp();
        // Online, KalvNew.txt is read from the data folder after the download, which is refused here.
        server->put("Browser/KalvPhotoN/KalvNew.txt", "short");
        put(data() + "T0.oms", settingsLine(c.taal, 0));
        QFile::remove(QString::fromStdString(data() + c.file));
        if (c.oversized)
            put(data() + c.file, std::string(static_cast<size_t>(limit) + 1, 'x'));
        else
            makeFolder(data() + c.file);
        platform.messages.clear();
        Window1& w = Window1::instance();
        EXPECT_TRUE(reachedTheEnd(w));
        QDir(QString::fromStdString(data() + c.file)).removeRecursively();
        std::vector<std::string> expected;
        if (!c.message.empty())
            expected.push_back(c.message + data() + c.file);
        expected.push_back("M007 site news");
        EXPECT_EQ(platform.messages, expected);
        EXPECT_EQ(w.Listbox3->rowCount(), 0);
    }
    // At the limit the file is read.
    TearDown();
    SetUp();
    put(data() + "T0.oms", settingsLine(1, 9));
    std::string atLimit = languageFile("nl", 125) + "nl126 ";
    atLimit.resize(static_cast<size_t>(limit), 'x');
    put(data() + "T1.oms", atLimit);
    platform.messages.clear();
    Window1& w = Window1::instance();
    EXPECT_TRUE(reachedTheEnd(w));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(m().beschrijf[1], "nl1");
}

// Kalvoran.ini that is no plain file of a settings file's size is not waited on: the start-up goes
// to its end with the default settings and names the file once.
TEST_F(StartUpBadInputTest, AKalvoranIniThatIsNoPlainFileIsNamedAndNotWaitedOn)
{
    const std::string ini = data() + "Kalvoran.ini";
    struct Case {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        { "a FIFO", [&] { ASSERT_EQ(::mkfifo(ini.c_str(), 0600), 0); } },
        { "a folder", [&] { makeFolder(ini); } },
        { "over the limit",
            [&] { put(ini, "[Search]\nAccessWord=geheim\n" + std::string(kKalvoranIniLimit, '#')); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        put(data() + "T0.oms", settingsLine(2, 9)); // a local installation: the default site is not asked
        QFile::remove(QString::fromStdString(ini));
        c.make();
        platform.messages.clear();
        test::FifoGuard guard(ini, std::chrono::seconds(20));
        Window1& w = Window1::instance();
        // Read again as the search field and the cipher tool read it.
        const std::string accessWord = readKalvoranIni(data()).accessWord;
        EXPECT_FALSE(guard.released()) << "the start-up waited on Kalvoran.ini";
        EXPECT_TRUE(reachedTheEnd(w));
        EXPECT_EQ(platform.messages, std::vector<std::string> { kalvoranIniMessage(ini) });
        EXPECT_EQ(accessWord, "REZA");
        std::filesystem::remove_all(ini); // the next SetUp writes a plain one
    }
}

// A FIFO in the placeholder portrait's place is no picture: the start-up does not wait on it and the
// main window appears with the start member shown and an empty portrait strip.
TEST_F(StartUpBadInputTest, AFifoForThePlaceholderPortraitIsNotWaitedOn)
{
    const std::string placeholder = data() + "K000.jpg";
    ASSERT_EQ(::mkfifo(placeholder.c_str(), 0600), 0);
    test::FifoGuard guard(placeholder, std::chrono::seconds(10));
    Window1& w = Window1::instance();
    EXPECT_FALSE(guard.released()) << "the start-up waited on K000.jpg";
    EXPECT_TRUE(reachedTheEnd(w));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.Picture3->backdrop().isNull());
}

// A picture file far larger than any picture (a 30 GB sparse file once ended the start-up half-way, out of memory)
// is passed over unread, as a damaged picture is: the placeholder gives the portrait strip no backdrop, and so does
// the start member's own portrait; the start-up reaches the start member and says nothing, and nowhere near the
// file's bytes are read.
TEST_F(StartUpBadInputTest, APictureFileTooLargeToShowIsPassedOverUnread)
{
    struct Case {
        const char* file;
        const char* startMember; // the demo's 155 has no portrait of its own, 102 has one
    } cases[] = {
        { "KalvPhoto/K000.jpg", "155   " },
        { "KalvPhotoN/K102.jpg", "102   " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TearDown();
        SetUp();
        ASSERT_TRUE(
            test::copyTree(QString::fromStdString(test::sourceDir() + "/demo"), QString::fromStdString(dir.path())));
        const std::string settings = test::readFile(data() + "T0.oms");
        put(data() + "T0.oms", c.startMember + settings.substr(6));
        ASSERT_TRUE(test::writeSparseFile(dir.file(c.file), test::readFile(dir.file(c.file)), 30LL << 30));
        platform.messages.clear();

        const long long readBefore = bytesReadSoFar();
        Window1& w = Window1::instance();
        EXPECT_LT(bytesReadSoFar() - readBefore, kPictureFileLimit) << "the file was read";
        EXPECT_TRUE(reachedTheEnd(w));
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(m().mbrrec, leadingNumber(c.startMember));
        EXPECT_GT(w.Listbox2->rowCount(), 0);
        EXPECT_TRUE(w.Picture3->backdrop().isNull());
        EXPECT_TRUE(platform.messages.empty());
    }
}

// The scheme of the site address may be written in any case: the lists come from the site, and so
// does every member photograph.
TEST_F(StartUpBadInputTest, ACapitalSchemeInTheSiteAddressStillGivesTheMemberMedia)
{
    const std::string address = server->address();
    ASSERT_EQ(address.rfind("https://", 0), 0u);
    put(data() + "Kalvoran.ini",
        "[Site]\nAddress=HTTPS://" + address.substr(8) + "\nCaFile=" + server->caFile() + "\n");
    QImage image(200, 150, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 37 + y * 11) & 255, (x * y) & 255, (x ^ y) & 255));
    QByteArray photo;
    QBuffer buffer(&photo);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "JPG", 95));
    ASSERT_GT(photo.size(), 9000);
    server->put("Browser/KalvPhotoN/P12-01.jpg", photo.toStdString());
    server->put("Browser/KalvPhotoN/KalvList.txt", "P12-01.jpg\r\n" + std::string(1200, 'L') + "\r\n");

    Window1& w = Window1::instance();
    EXPECT_TRUE(reachedTheEnd(w));
    EXPECT_EQ(m().photoInt, address + "/Browser/KalvPhotoN/");
    EXPECT_EQ(m().bestandnaam2, data() + "Laad.txt"); // the published data came from the site
    const std::vector<std::string> siteNews { "M007 site news" };
    EXPECT_EQ(platform.messages, siteNews);
    QPushButton* item = w.mediaButton(1);
    ASSERT_NE(item, nullptr);
    ASSERT_FALSE(item->isHidden());
    item->click();
    EXPECT_EQ(platform.messages, siteNews);
    EXPECT_FALSE(w.Picture1->isHidden());
    EXPECT_EQ(w.Picture1->backdrop().width(), 200);
    EXPECT_TRUE(test::readFile(data() + "Laad.jpg") == photo.toStdString()) << "the photograph is the site's";
}

// An address that would swallow every path appended to it, and access values that cannot be
// read, give the defaults and a message naming the setting.
TEST_F(StartUpBadInputTest, UnusableSettingsAreNamedAndReplacedByTheirDefaults)
{
    put(data() + "Kalvoran.ini",
        "[Site]\nAddress=" + server->address() + "/?page=\nCaFile=" + server->caFile()
            + "\n[Cipher]\nAccessNumber=twelve\n[Search]\nAccessWord=\xe2\x82\xac\xe2\x80\xbd\n");
    put(data() + "T0.oms", settingsLine(2, 9)); // a local installation: the default site is not asked
    Window1& w = Window1::instance();
    EXPECT_TRUE(reachedTheEnd(w));
    ASSERT_EQ(platform.messages.size(), 3u);
    EXPECT_NE(platform.messages[0].find("Address in [Site]"), std::string::npos);
    EXPECT_NE(platform.messages[0].find("https://www.kalvoran.example"), std::string::npos);
    EXPECT_NE(platform.messages[1].find("AccessWord in [Search]"), std::string::npos);
    EXPECT_NE(platform.messages[2].find("AccessNumber in [Cipher]"), std::string::npos);
    EXPECT_EQ(m().photoInt, "KalvPhotoN/");
}

// Answers over their resource's limit are refused, and the copies the data folder had stay.
TEST_F(StartUpBadInputTest, OversizedDownloadsKeepTheOldFiles)
{
    put(data() + "KalvList.txt", "old media list");
    put(data() + "KalvNew.txt", "old new members\r\n");
    put(data() + "Laad.txt", "old published data");
    server->put("Browser/KalvPhotoN/KalvList.txt", std::string(resourceLimit(Resource::TextList) + 1, 'L'));
    server->put("Browser/KalvPhotoN/KalvNew.txt", std::string(resourceLimit(Resource::TextList) + 1, 'N'));
    server->put("Update/Kalvoran.txt", family(16384 + 10));
    Window1& w = Window1::instance();
    EXPECT_TRUE(reachedTheEnd(w));
    EXPECT_EQ(test::readFile(data() + "KalvList.txt"), "old media list");
    EXPECT_EQ(test::readFile(data() + "KalvNew.txt"), "old new members\r\n");
    EXPECT_EQ(test::readFile(data() + "Laad.txt"), "old published data");
    EXPECT_EQ(m().bestandnaam2, dir.path() + "Kalvoran.dat");
    ASSERT_EQ(w.Listbox3->rowCount(), 1);
    EXPECT_EQ(w.Listbox3->text(0), "old new members");
}

// A 300-character menu title would push the File menu into the menubar's overflow.
TEST_F(StartUpBadInputTest, LongLanguageLinesKeepTheMenubarWholeAndCtrlQWorking)
{
    std::string text;
    for (int i = 1; i <= 126; ++i)
        text += std::string(300, static_cast<char>('a' + i % 26)) + "\r\n";
    put(data() + "T2.oms", text);
    put(data() + "T0.oms", settingsLine(2, 9));
    Window1& w = Window1::instance();
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QMenuBar* bar = Menu::current();
    ASSERT_NE(bar, nullptr);
    for (QAction* title : bar->actions()) {
        SCOPED_TRACE(title->objectName().toStdString());
        const QRect place = bar->actionGeometry(title);
        EXPECT_FALSE(place.isEmpty());
        EXPECT_LE(place.right(), bar->width());
    }
    for (QPushButton* button : { w.PushButton1, w.Command1, w.Command2, w.Command24, w.PushButton2 }) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width());
    }
    EXPECT_LE(w.List2Label1->fontMetrics().horizontalAdvance(w.List2Label1->text()), w.List2Label1->width());
    QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(platform.quits, std::vector<int> { 0 });
}

} // namespace
} // namespace kalv
