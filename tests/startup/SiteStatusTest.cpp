/*
 * Tests start-up's exchange with the site through a local HTTPS test server: reading the
 * fixed-column status file, fetching the two start lists and the full data, comparing the site's
 * update number and version date with the local ones, and showing the site message once. Each test
 * works on its own Module1 with the scratch folder as data and photo folder, and the network
 * reported up unless it says otherwise. Downloads must keep the local copies on a short, failed or
 * untrusted answer or a full disk, and must replace a link rather than write through it.
 */
#include "startup/SiteStatus.h"

#include "platform/Download.h"
#include "platform/NetworkStatus.h"
#include "startup/Module1.h"
#include "support/HttpsServerTest.h"
#include "support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace kalv
{
namespace
{

using test::HttpsServer;

// A site status of `length` bytes: data date, update number, photo date, version date,
// and from column 103 the message "M" + its three-digit number + text.
std::string statusText(size_t length, const std::string& upnr = "0240", const std::string& message = "M007 Hello")
{
    // Offsets: data date 0-9, update number 13-16, photo date 23-32, version date 91-100, an
    // underscore at 101, message from 102; resize then pads with + or cuts, so statusText(100)
    // ends inside the version date.
    std::string text = "2025-01-31" + std::string(3, '_') + upnr + std::string(6, '_') + "2025-02-01"
        + std::string(58, '.') + "2026-05-05" + "_" + message;
    text.resize(length, '+');
    return text;
}

// Each test gets its own Module1 rather than the singleton, with both folders in the scratch
// folder and PL 6 to 8 filled with recognisable words; TearDown clears the network and download
// overrides so they do not reach the next test.
class SiteStatusTest : public test::HttpsServerTest
{
protected:
    void SetUp() override
    {
        HttpsServerTest::SetUp();
        setNetworkStatusFunction([] { return true; });
        m = std::make_unique<Module1>();
        m->photo = dir.path();
        m->path = dir.path();
        m->bestandnaam2 = m->path + "Kalvoran.dat";
        m->PL[6] = "no data date";
        m->PL[7] = "no version";
        m->PL[8] = " is ready";
    }
    void TearDown() override
    {
        setNetworkStatusFunction({});
        setDownloadSettings({});
    }

    test::ScratchDir dir;
    std::unique_ptr<Module1> m;
    std::vector<std::string> messages;
    // record collects every message text in order, so a test can check exactly what was shown.
    ShowMessage record = [this](const std::string& text) { messages.push_back(text); };
};

TEST_F(SiteStatusTest, ParsesTheColumnsOfTheStatus)
{
    const auto status = parseSiteStatus(statusText(120));
    ASSERT_TRUE(status);
    EXPECT_EQ(status->Nldatum, "2025-01-31");
    EXPECT_EQ(status->NUpnr, "0240");
    EXPECT_EQ(status->Npdatum, "2025-02-01");
    EXPECT_EQ(status->Nversie, "2026-05-05");
    // newinf is the three digits after the M, here 007 read as 7.
    EXPECT_EQ(status->newinf, 7);
    EXPECT_EQ(status->medinf, statusText(120).substr(102));
    EXPECT_EQ(status->medinf.substr(0, 10), "M007 Hello");
}

TEST_F(SiteStatusTest, StatusThresholdAtItsBoundary)
{
    struct Case {
        size_t length;
        bool read;
        const char* medinf;
        int64_t newinf;
    };
    // At 99 bytes nothing is read; from 100 the dates and number are; medinf changes only from
    // 101, and newinf needs all three digits, present at 106 but not at 103.
    for (const Case& c : { Case { 99, false, "", 0 }, Case { 100, true, "", 0 }, Case { 101, true, "", 0 },
             Case { 103, true, "M", 0 }, Case { 106, true, "M007", 7 } }) {
        SCOPED_TRACE(c.length);
        // Calling SetUp again gives each case a fresh Module1, so values from a longer case cannot
        // carry into a shorter one.
        SetUp();
        m->medinf = "before";
        ASSERT_TRUE(server->put("Update/Update.txt", statusText(c.length)));
        // The base address is passed here with a trailing slash and elsewhere without; photoInt
        // must still come out with a single slash.
        FetchSiteStatus(*m, server->address() + "/");
        EXPECT_TRUE(m->Site);
        EXPECT_EQ(m->photoInt, server->address() + "/Browser/KalvPhotoN/");
        EXPECT_EQ(m->Nldatum, c.read ? "2025-01-31" : "");
        EXPECT_EQ(m->NUpnr, c.read ? "0240" : "");
        EXPECT_EQ(m->Npdatum, c.read ? "2025-02-01" : "");
        EXPECT_EQ(m->pdatum, c.read ? "2025-02-01" : "");
        // At 100 bytes the version date has lost its last column.
        EXPECT_EQ(m->Nversie, c.read ? std::string("2026-05-05").substr(0, c.length - 91) : "");
        EXPECT_EQ(m->newinf, c.newinf);
        EXPECT_EQ(m->medinf, c.length >= 101 ? c.medinf : "before");
    }
}

TEST_F(SiteStatusTest, AnErrorAnswerOrAnUntrustedSiteCountsAsShort)
{
    // Error answers with 5000-byte bodies, well past the length check, still leave the status
    // unread, and so does a good file from a server checked against a CA file other than its own,
    // while Site stays true.
    server->answer("/Update/Update.txt", 404, 5000);
    FetchSiteStatus(*m, server->address());
    EXPECT_TRUE(m->Site);
    EXPECT_EQ(m->Nldatum, "");

    server->answer("/Update/Update.txt", 500, 5000);
    FetchSiteStatus(*m, server->address());
    EXPECT_EQ(m->Nldatum, "");

    server->clearAnswers();
    ASSERT_TRUE(server->put("Update/Update.txt", statusText(150)));
    DownloadSettings settings;
    settings.extraCaFile = server->otherCaFile();
    setDownloadSettings(settings);
    FetchSiteStatus(*m, server->address());
    EXPECT_TRUE(m->Site);
    EXPECT_EQ(m->Nldatum, "");
    EXPECT_EQ(m->newinf, 0);
}

TEST_F(SiteStatusTest, OfflineTakesTheOfflineValuesAndAsksNothing)
{
    // With the network reported down no request is made, the PL texts and "  Server" are used in
    // place of the site's values, and the comparison gives no note.
    setNetworkStatusFunction([] { return false; });
    ASSERT_TRUE(server->put("Update/Update.txt", statusText(150)));
    FetchSiteStatus(*m, server->address());
    EXPECT_FALSE(m->Site);
    EXPECT_EQ(m->photoInt, "");
    EXPECT_EQ(m->Nldatum, "no data date");
    EXPECT_EQ(m->Npdatum, "  Server");
    EXPECT_EQ(m->Nversie, "no version");
    EXPECT_EQ(m->NUpnr, "");
    EXPECT_EQ(m->newinf, 0);
    EXPECT_TRUE(server->requests().empty());
    EXPECT_EQ(CompareSiteStatus(*m), "");
    EXPECT_EQ(m->pdatum, "  Server");
}

TEST_F(SiteStatusTest, ListsAreSavedFrom1001Bytes)
{
    struct Case {
        size_t newLength;
        size_t listLength;
    };
    // A list file is replaced only by a download of 1001 bytes or more, each list judged on its
    // own, while Kalvnew takes the new list's bytes whatever their length.
    for (const Case& c : { Case { 1000, 1001 }, Case { 1001, 1000 }, Case { 1001, 1001 }, Case { 0, 0 } }) {
        SCOPED_TRACE(std::to_string(c.newLength) + "/" + std::to_string(c.listLength));
        ASSERT_TRUE(test::writeFile(dir.file("KalvNew.txt"), "old new"));
        ASSERT_TRUE(test::writeFile(dir.file("KalvList.txt"), "old list"));
        ASSERT_TRUE(server->put("Browser/KalvPhotoN/KalvNew.txt", std::string(c.newLength, 'n')));
        ASSERT_TRUE(server->put("Browser/KalvPhotoN/KalvList.txt", std::string(c.listLength, 'l')));
        m->photoInt = server->address() + "/Browser/KalvPhotoN/";
        FetchStartLists(*m);
        EXPECT_EQ(m->Kalvnew.size(), c.newLength);
        EXPECT_EQ(
            test::readFile(dir.file("KalvNew.txt")), c.newLength >= 1001 ? std::string(c.newLength, 'n') : "old new");
        EXPECT_EQ(test::readFile(dir.file("KalvList.txt")),
            c.listLength >= 1001 ? std::string(c.listLength, 'l') : "old list");
    }
}

TEST_F(SiteStatusTest, ALongErrorAnswerDoesNotReplaceAList)
{
    ASSERT_TRUE(test::writeFile(dir.file("KalvList.txt"), "old list"));
    server->answer("/Browser/KalvPhotoN/KalvList.txt", 404, 5000);
    server->answer("/Browser/KalvPhotoN/KalvNew.txt", 500, 5000);
    m->photoInt = server->address() + "/Browser/KalvPhotoN/";
    // Error answers are not written even when their bodies are long, and a missing KalvNew.txt is
    // not created.
    FetchStartLists(*m);
    EXPECT_EQ(test::readFile(dir.file("KalvList.txt")), "old list");
    EXPECT_FALSE(test::readFile(dir.file("KalvNew.txt")).size());
}

TEST_F(SiteStatusTest, FullDataIsTakenFrom3001Bytes)
{
    struct Case {
        size_t length;
        int status;
        bool arrives;
    };
    // Only a 200 answer above 3000 bytes counts as arrived; then bestandnaam2 is switched from
    // Kalvoran.dat to Laad.txt, otherwise one message is shown and Laad.txt is not made.
    for (const Case& c :
        { Case { 3000, 200, false }, Case { 3001, 200, true }, Case { 5000, 404, false }, Case { 5000, 500, false } }) {
        SCOPED_TRACE(std::to_string(c.length) + " " + std::to_string(c.status));
        SetUp();
        messages.clear();
        QFile::remove(QString::fromStdString(dir.file("Laad.txt")));
        if (c.status == 200)
            ASSERT_TRUE(server->put("Update/Kalvoran.txt", std::string(c.length, 'd')));
        else
            server->answer("/Update/Kalvoran.txt", c.status, c.length);
        EXPECT_EQ(FetchFullData(*m, server->address(), record), c.arrives);
        if (c.arrives) {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(m->bestandnaam2, dir.file("Laad.txt"));
            EXPECT_EQ(test::readFile(dir.file("Laad.txt")), std::string(c.length, 'd'));
        } else {
            EXPECT_EQ(messages, std::vector<std::string> { "Kalvoran.dat for all Members not found." });
            EXPECT_EQ(m->bestandnaam2, dir.file("Kalvoran.dat"));
            EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.file("Laad.txt"))));
        }
    }
}

TEST_F(SiteStatusTest, FullDataThatCannotBeSavedCountsAsMissing)
{
    ASSERT_TRUE(server->put("Update/Kalvoran.txt", std::string(4000, 'd')));
    // Laad.txt goes to the photo folder, so a missing photo folder makes the save fail and
    // bestandnaam2 keeps the local data file.
    m->photo = dir.path() + "no-such-folder/";
    EXPECT_FALSE(FetchFullData(*m, server->address(), record));
    EXPECT_EQ(messages, std::vector<std::string> { "Kalvoran.dat for all Members not found." });
    EXPECT_EQ(m->bestandnaam2, dir.file("Kalvoran.dat"));
}

// On a full disk the downloads keep the copies they were to replace, and the data copy counts as not arrived,
// so the family is never read from a cut-short Laad.txt.
TEST_F(SiteStatusTest, AFullDiskKeepsTheCopiesAndTheLocalDataIsLoaded)
{
    test::SmallFileSystem disk("size=64k");
    // The test needs a small mounted file system and is skipped where one cannot be made.
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot() << " (ReplaceFileTest.AFileSizeLimitKeepsTheOldFile covers the failing write)";
    m->photo = disk.path();
    m->photoInt = server->address() + "/Browser/KalvPhotoN/";
    const std::vector<std::string> files { "KalvNew.txt", "KalvList.txt", "Laad.txt" };
    for (const std::string& name : files)
        ASSERT_TRUE(test::writeFile(disk.file(name), "old " + name + std::string(5000, '.')));
    ASSERT_TRUE(server->put("Browser/KalvPhotoN/KalvNew.txt", std::string(2000, 'n')));
    ASSERT_TRUE(server->put("Browser/KalvPhotoN/KalvList.txt", std::string(2000, 'l')));
    ASSERT_TRUE(server->put("Update/Kalvoran.txt", std::string(4000, 'd')));
    // Every download is big enough to be taken, 2000 and 4000 bytes, so only the full disk can
    // stop it.
    ASSERT_TRUE(disk.fillUp());

    FetchStartLists(*m);
    EXPECT_FALSE(FetchFullData(*m, server->address(), record));

    for (const std::string& name : files)
        EXPECT_EQ(test::readFile(disk.file(name)), "old " + name + std::string(5000, '.')) << name;
    EXPECT_EQ(messages, std::vector<std::string> { "Kalvoran.dat for all Members not found." });
    EXPECT_EQ(m->bestandnaam2, dir.file("Kalvoran.dat"));
    // Only the three old files and the disk's filler remain, so no partial download is left
    // behind.
    EXPECT_EQ(test::folderEntries(disk.path()),
        (std::vector<std::string> { "KalvList.txt", "KalvNew.txt", "Laad.txt", "filler" }));
}

// A downloaded copy replaces a link in the data folder; the file it points to, elsewhere, stays as it was.
TEST_F(SiteStatusTest, DownloadsReplaceALinkNotWhatItPointsTo)
{
    test::ScratchDir elsewhere;
    ASSERT_TRUE(test::writeFile(elsewhere.file("mine.txt"), "mine"));
    ASSERT_TRUE(test::writeFile(elsewhere.file("data.txt"), "data"));
    ASSERT_EQ(::mkfifo(elsewhere.file("pipe").c_str(), 0644), 0);
    ASSERT_EQ(::symlink(elsewhere.file("mine.txt").c_str(), dir.file("KalvNew.txt").c_str()), 0);
    ASSERT_EQ(::symlink(elsewhere.file("pipe").c_str(), dir.file("KalvList.txt").c_str()), 0);
    ASSERT_EQ(::symlink(elsewhere.file("data.txt").c_str(), dir.file("Laad.txt").c_str()), 0);
    ASSERT_TRUE(server->put("Browser/KalvPhotoN/KalvNew.txt", std::string(2000, 'n')));
    ASSERT_TRUE(server->put("Browser/KalvPhotoN/KalvList.txt", std::string(2000, 'l')));
    ASSERT_TRUE(server->put("Update/Kalvoran.txt", std::string(4000, 'd')));
    m->photoInt = server->address() + "/Browser/KalvPhotoN/";

    FetchStartLists(*m);
    EXPECT_TRUE(FetchFullData(*m, server->address(), record));

    EXPECT_EQ(test::readFile(elsewhere.file("mine.txt")), "mine");
    EXPECT_EQ(test::readFile(elsewhere.file("data.txt")), "data");
    struct stat st {};
    ASSERT_EQ(::lstat(elsewhere.file("pipe").c_str(), &st), 0);
    // KalvList.txt pointed at this named pipe, which must still be a pipe once the link has been
    // replaced.
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    struct Case {
        const char* name;
        std::string bytes;
    };
    for (const Case& c : { Case { "KalvNew.txt", std::string(2000, 'n') }, Case { "KalvList.txt", std::string(2000, 'l') },
             Case { "Laad.txt", std::string(4000, 'd') } }) {
        ASSERT_EQ(::lstat(dir.file(c.name).c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << c.name;
        EXPECT_EQ(test::readFile(dir.file(c.name)), c.bytes) << c.name;
    }
}

TEST_F(SiteStatusTest, UpdateNoteWhenTheSiteNumberIsHigher)
{
    struct Case {
        const char* NUpnr;
        const char* Upnr;
        bool note;
    };
    // The cases read as numbers, spaces and leading zeros aside: 240 over 239 gives the note,
    // equal or lower does not, and an empty local number is below 12 but not below an empty or
    // zero site number.
    for (const Case& c : { Case { "240 ", "  239", true }, Case { "0240", "240", false }, Case { "238", "239", false },
             Case { "", "0", false }, Case { "", "", false }, Case { "  12", "", true } }) {
        SCOPED_TRACE(std::string(c.NUpnr) + "/" + c.Upnr);
        SetUp();
        m->NUpnr = c.NUpnr;
        m->Upnr = c.Upnr;
        const std::string note = CompareSiteStatus(*m);
        // The note quotes NUpnr exactly as stored, spaces included, followed by PL 8.
        EXPECT_EQ(note, c.note ? std::string(" ==>> Update ") + c.NUpnr + " is ready" : "");
        EXPECT_EQ(m->Update, c.note);
    }
}

TEST_F(SiteStatusTest, VersionDateIsNeverOlderThanTheProgram)
{
    struct Case {
        const char* Nversie;
        const char* shown;
    };
    // A site version date older than the program's versie, or empty, is replaced by versie; an
    // equal or newer one is kept, and pdatum takes Npdatum in every case.
    for (const Case& c : { Case { "2023-12-31", "2024-03-02" }, Case { "2025-01-01", "2025-01-01" },
             Case { "", "2024-03-02" }, Case { "2024-03-02", "2024-03-02" } }) {
        m->versie = "2024-03-02";
        m->Nversie = c.Nversie;
        m->Npdatum = "2025-02-01";
        CompareSiteStatus(*m);
        EXPECT_EQ(m->Nversie, c.shown);
        EXPECT_EQ(m->pdatum, "2025-02-01");
    }
}

TEST_F(SiteStatusTest, SiteMessageShownOnceAndNotAfterItsNumberIsSaved)
{
    // A message is shown only while newinf is above lastinf, and showing it raises lastinf to
    // newinf so the next call stays silent; a lastinf already higher is left alone.
    m->medinf = "M007 Hello";
    m->newinf = 7;
    m->lastinf = 6;
    EXPECT_TRUE(ShowSiteMessage(*m, record));
    EXPECT_EQ(m->lastinf, 7);
    EXPECT_FALSE(ShowSiteMessage(*m, record));
    m->lastinf = 9;
    EXPECT_FALSE(ShowSiteMessage(*m, record));
    EXPECT_EQ(m->lastinf, 9);
    EXPECT_EQ(messages, std::vector<std::string> { "M007 Hello" });
}

TEST_F(SiteStatusTest, OnlineRunFetchesInOrder)
{
    ASSERT_TRUE(server->put("Update/Update.txt", statusText(150)));
    ASSERT_TRUE(server->put("Browser/KalvPhotoN/KalvNew.txt", std::string(2000, 'n')));
    ASSERT_TRUE(server->put("Browser/KalvPhotoN/KalvList.txt", std::string(2000, 'l')));
    ASSERT_TRUE(server->put("Update/Kalvoran.txt", std::string(4000, 'd')));
    FetchSiteStatus(*m, server->address());
    FetchStartLists(*m);
    CompareSiteStatus(*m);
    EXPECT_TRUE(FetchFullData(*m, server->address(), record));
    // Requests are recorded in arrival order, so the list pins the status first, then KalvNew,
    // KalvList and the full data, with no request from CompareSiteStatus.
    EXPECT_EQ(server->requests(),
        (std::vector<std::string> { "/Update/Update.txt", "/Browser/KalvPhotoN/KalvNew.txt",
            "/Browser/KalvPhotoN/KalvList.txt", "/Update/Kalvoran.txt" }));
}

} // namespace
} // namespace kalv
