/*
 * Tests the update run by the info window's UPDATE button, end to end against a local HTTPS server
 * serving the updater and its detached signature. Each test publishes a body and an optional
 * signature, builds a scratch Installation whose Kalvoran.ini points at the server and may hold
 * the publisher's key, then runs UpdateNow on a fresh main window through a recording platform.
 * Its start hook captures the settings file and the updater's executable bit at the moment a
 * program starts, so the order of saving, writing and starting is checked, not just the end state.
 */
#include "SigningKey.h"
#include "info/InfoTexts.h"
#include "info/InfoWindow.h"
#include "info/UpdaterSignature.h"
#include "mainwindow/Controls.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/Window1.h"
#include "platform/RecordingPlatform.h"
#include "platform/TestApplication.h"
#include "startup/KalvoranIni.h"
#include "startup/Module1.h"
#include "support/HttpsServerTest.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace kalv;

namespace
{

// The text shown once the updater is in place; the success tests compare it whole.
const std::string ReadyMessage = "After this, open KalvUpdate on the desktop.";

QString native(const std::string& path)
{
    // Paths are kept as std::string bytes; decodeName turns them into a QString the way Qt decodes
    // file names.
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string ownExecutable()
{
    // The failure path restarts this very program, so the tests compare against the running test
    // binary's own path.
    return QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
}

// The recording platform, noting what the disk holds at the moment a program is started.
class StartWatchingPlatform : public test::RecordingPlatform
{
public:
    std::function<void(const std::string& path)> onStart;
    bool startProgram(const std::string& path) override
    {
        // The hook runs before the start is recorded, so it sees the disk as the started program
        // would.
        if (onStart)
            onStart(path);
        return RecordingPlatform::startProgram(path);
    }
};

// A program folder with its data folder and settings, the site in Kalvoran.ini.
struct Installation {
    Installation(const std::string& siteAddress, const std::string& caFile, const std::string& key, int64_t Taal)
    {
        // Resets the singleton so every installation starts from the same values.
        Module1::reset();
        Module1& m = Module1::instance();
        m.path = dir.path();
        m.photo = m.path + "KalvPhoto/";
        QDir().mkpath(native(m.photo));
        m.bestandnaam1 = m.photo + "T0.oms";
        // An old line on disk: the update saves the line in memory before anything starts.
        test::writeFile(m.bestandnaam1, "12    N2" + std::string(62, ' '));
        test::writeFile(m.photo + "Kalvoran2.mp3", "sound");
        std::string ini = "[Site]\nAddress=" + siteAddress + "\nCaFile=" + caFile + "\n";
        // An empty key leaves the [Update] section out, which the "no key configured" case relies
        // on.
        if (!key.empty())
            ini += "[Update]\nPublicKey=" + key + "\n";
        test::writeFile(m.photo + "Kalvoran.ini", ini);
        // With these values the saved line must begin "345   N" followed by the Taal digit, unlike
        // the "12    N2" written to disk above.
        m.default_ = 345;
        m.indsize = "N";
        m.Taal = Taal;
        m.werk = 0;
    }
    // The updater and the settings copy go straight into the program folder, beside KalvPhoto.
    std::string updater() const { return dir.path() + "KalvUpdate.exe"; }
    std::string settingsCopy() const { return dir.path() + "T0.oms"; }
    QStringList files() const
    {
        // Sorted by name and including hidden entries, so any leftover file in the folder shows up
        // in the comparison.
        return QDir(native(dir.path())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    test::ScratchDir dir;
};

struct Outcome {
    std::vector<std::string> messages;
    std::vector<std::string> programs;
    std::vector<int> quits;
    std::vector<std::string> settingsAtStart; // the settings file as each program started
    // The updater's executable bit at each start, one entry per started program.
    std::vector<bool> updaterExecutableAtStart;
    bool listsHidden = false;
    bool indexHidden = false;
    std::string soundLoaded;
};

class UpdateNowTest : public test::HttpsServerTest
{
protected:
    void SetUp() override
    {
        HttpsServerTest::SetUp();
        test::ensureApplication();
        // No updater is published until a test calls publish.
        server->remove("Update/KalvUpdate.exe");
        server->remove("Update/KalvUpdate.exe.sig");
    }
    void TearDown() override
    {
        Module1::reset();
        HttpsServerTest::TearDown();
    }

    void publish(const std::string& body, const std::optional<std::string>& signature)
    {
        server->remove("Update/KalvUpdate.exe");
        server->remove("Update/KalvUpdate.exe.sig");
        // Canned answers and the request log are cleared too, so each case in a loop starts clean.
        server->clearAnswers();
        server->clearRequests();
        // An empty body publishes no file, which the cases expect to come back as a 404.
        if (!body.empty()) {
            ASSERT_TRUE(server->put("Update/KalvUpdate.exe", body));
        }
        if (signature) {
            ASSERT_TRUE(server->put("Update/KalvUpdate.exe.sig", *signature));
        }
    }

    std::unique_ptr<Installation> install(const std::string& key, int64_t Taal = 2)
    {
        return std::make_unique<Installation>(server->address(), server->caFile(), key, Taal);
    }

    // Runs the update on a fresh main window, as the info window's UPDATE button does.
    static Outcome update(StartWatchingPlatform& platform, const Installation& installation)
    {
        Outcome outcome;
        // Records the disk at each start; programs start only inside UpdateNow below.
        platform.onStart = [&](const std::string&) {
            outcome.settingsAtStart.push_back(test::readFile(Module1::instance().bestandnaam1));
            outcome.updaterExecutableAtStart.push_back(QFileInfo(native(installation.updater())).isExecutable());
        };
        Window1 window;
        // The timers are stopped so that no tick adds its own program start or quit to what
        // UpdateNow records; a Timer1 tick does both, as the last test shows.
        window.Timer1->stop();
        window.Timer2->stop();
        window.Timer3->stop();
        window.UpdateNow();
        outcome.messages = platform.messages;
        outcome.programs = platform.programs;
        outcome.quits = platform.quits;
        // The index list too, but a failed update's close brings that back as the window goes.
        outcome.listsHidden = window.Listbox2->isHidden() && window.Command1->isHidden() && window.Command2->isHidden();
        outcome.indexHidden = window.ListBox1->isHidden();
        // The sound file loaded into the second movie player, checked in the success test.
        outcome.soundLoaded = window.MoviePlayer2->movie();
        return outcome;
    }

    // The failure path: the message, the settings saved, then this program started anew; nothing
    // left in the program folder.
    static void expectFailure(
        const Outcome& outcome, const Installation& installation, int64_t Taal, const std::string& what)
    {
        SCOPED_TRACE(what);
        EXPECT_EQ(outcome.messages, std::vector<std::string> { updateFailureMessage(Taal, "127.0.0.1") });
        EXPECT_EQ(outcome.programs, std::vector<std::string> { ownExecutable() });
        EXPECT_EQ(outcome.quits, std::vector<int> { 0 });
        ASSERT_EQ(outcome.settingsAtStart.size(), 1u);
        // The saved line, not the old one on disk: default_ 345 padded to six columns, indsize N,
        // then the Taal digit, for example "345   N2" for Taal 2.
        EXPECT_EQ(outcome.settingsAtStart[0].substr(0, 8), "345   N" + std::to_string(Taal));
        EXPECT_TRUE(outcome.listsHidden);
        // No updater and no settings copy: the program folder holds only KalvPhoto.
        EXPECT_FALSE(QFileInfo::exists(native(installation.updater())));
        EXPECT_EQ(installation.files(), QStringList { QStringLiteral("KalvPhoto") });
    }

    // One key per fixture; its public half goes into Kalvoran.ini, and it signs each published
    // body.
    const test::SigningKey publisher;
};

TEST_F(UpdateNowTest, ASignedUpdaterIsWrittenExecutableAndStartedOnceBesideTheSettingsCopy)
{
    const std::string body = test::randomBytes(6000, 1);
    publish(body, publisher.sign(body));
    const auto installation = install(publisher.publicKeyBase64());
    StartWatchingPlatform platform;
    const Outcome outcome = update(platform, *installation);

    EXPECT_EQ(outcome.messages, std::vector<std::string> { ReadyMessage });
    EXPECT_EQ(outcome.programs, std::vector<std::string> { installation->updater() });
    EXPECT_EQ(outcome.quits, std::vector<int> { 0 });
    // The updater was already executable when it started, so both the write and the permission
    // change come before the start.
    EXPECT_EQ(outcome.updaterExecutableAtStart, std::vector<bool> { true });
    ASSERT_EQ(outcome.settingsAtStart.size(), 1u);
    EXPECT_EQ(outcome.settingsAtStart[0].substr(0, 8), "345   N2");
    EXPECT_EQ(test::readFile(installation->updater()), body);
    // The copy beside the updater equals the settings as they stood when the updater started.
    EXPECT_EQ(test::readFile(installation->settingsCopy()), outcome.settingsAtStart[0]);
    EXPECT_EQ(installation->files(),
        (QStringList { QStringLiteral("KalvPhoto"), QStringLiteral("KalvUpdate.exe"), QStringLiteral("T0.oms") }));
    EXPECT_TRUE(outcome.listsHidden);
    EXPECT_TRUE(outcome.indexHidden);
    // Kalvoran2.mp3 from the data folder is loaded during the update.
    EXPECT_EQ(outcome.soundLoaded, Module1::instance().photo + "Kalvoran2.mp3");
    // Exactly two requests: the updater first, the signature second.
    EXPECT_EQ(
        server->requests(), (std::vector<std::string> { "/Update/KalvUpdate.exe", "/Update/KalvUpdate.exe.sig" }));
}

TEST_F(UpdateNowTest, EveryUnprovenAnswerTakesTheFailurePath)
{
    const test::SigningKey stranger;
    const std::string body = test::randomBytes(6000, 2);
    std::string tampered = body;
    // One bit flipped at offset 5000, after the body was signed.
    tampered[5000] ^= 0x20;
    const std::string exactly4000 = test::randomBytes(4000, 3);
    const std::string exactly4001 = test::randomBytes(4001, 4);

    struct Case {
        const char* what;
        std::string served;
        std::optional<std::string> signature;
        bool keyConfigured;
        int64_t Taal;
        bool succeeds;
        std::function<void()> answers;
    };
    // The size limit lies between the first two cases: 4,001 signed bytes pass while 4,000 fail
    // despite a valid signature. In the last two cases the server's canned answer overrides the
    // status of one file.
    const Case cases[] = {
        { "4,001 bytes, signed", exactly4001, publisher.sign(exactly4001), true, 2, true, {} },
        { "4,000 bytes, signed", exactly4000, publisher.sign(exactly4000), true, 2, false, {} },
        { "unsigned", body, std::nullopt, true, 2, false, {} },
        { "signed by another key", body, stranger.sign(body), true, 2, false, {} },
        { "tampered after signing", tampered, publisher.sign(body), true, 2, false, {} },
        { "no key configured", body, publisher.sign(body), false, 2, false, {} },
        { "no updater on the site (404)", "", std::nullopt, true, 2, false, {} },
        { "404 in Dutch", "", std::nullopt, true, 1, false, {} },
        { "updater answered with an error status", "", publisher.sign(std::string(6000, 'x')), true, 2, false,
            [] { server->answer("/Update/KalvUpdate.exe", 500, 6000); } },
        { "signature answered with 404", body, std::nullopt, true, 2, false,
            [] { server->answer("/Update/KalvUpdate.exe.sig", 404, 64); } },
    };
    for (const Case& c : cases) {
        publish(c.served, c.signature);
        // Canned answers are set after publish, which clears any earlier ones.
        if (c.answers)
            c.answers();
        // An empty key string leaves the installation without a public key.
        const auto installation = install(c.keyConfigured ? publisher.publicKeyBase64() : "", c.Taal);
        StartWatchingPlatform platform;
        const Outcome outcome = update(platform, *installation);
        if (c.succeeds) {
            EXPECT_EQ(outcome.programs, std::vector<std::string> { installation->updater() }) << c.what;
            EXPECT_EQ(test::readFile(installation->updater()), c.served) << c.what;
        } else {
            expectFailure(outcome, *installation, c.Taal, c.what);
        }
    }
}

TEST_F(UpdateNowTest, ASiteThatStaysSilentPastTheConnectLimitStillGivesTheUpdater)
{
    // The connect limit shortened to 1 s, the site silent for 2 s before each handshake: only a
    // fetch allowed its whole time-out for the connection gets through.
    DownloadSettings settings = downloadSettings();
    // Only the connect phase is limited to 1 second; the other download settings stay as they
    // were.
    settings.connectTimeoutSeconds = 1;
    setDownloadSettings(settings);
    const std::string body = test::randomBytes(6000, 6);
    publish(body, publisher.sign(body));
    // Each handshake now waits 2 seconds, twice the connect limit.
    server->delayHandshake(2);
    const auto installation = install(publisher.publicKeyBase64());
    StartWatchingPlatform platform;
    const Outcome outcome = update(platform, *installation);

    EXPECT_EQ(outcome.messages, std::vector<std::string> { ReadyMessage });
    EXPECT_EQ(outcome.programs, std::vector<std::string> { installation->updater() });
    EXPECT_EQ(test::readFile(installation->updater()), body);
}

TEST_F(UpdateNowTest, AnUnwritableProgramFolderTakesTheFailurePath)
{
    const std::string body = test::randomBytes(6000, 5);
    publish(body, publisher.sign(body));
    const auto installation = install(publisher.publicKeyBase64());
    Module1& m = Module1::instance();
    const QString folder = native(installation->dir.path());
    // The owner may read and enter the folder but not write, so creating the updater there must
    // fail.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // The superuser writes anywhere it has permissions for; a folder of the process file system
    // takes no new file from anyone.
    const bool stillWritable = QFile(folder + "probe").open(QIODevice::WriteOnly);
    if (stillWritable) {
        QFile::remove(folder + "probe");
        // Points the program path at a folder where no file can be created; installation->files()
        // still lists the scratch folder.
        m.path = "/proc/self/";
    }
    StartWatchingPlatform platform;
    const Outcome outcome = update(platform, *installation);
    // Write permission is restored before the checks, so the scratch folder can be removed
    // afterwards.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    EXPECT_EQ(outcome.messages, std::vector<std::string> { updateFailureMessage(2, "127.0.0.1") });
    EXPECT_EQ(outcome.programs, std::vector<std::string> { ownExecutable() });
    EXPECT_EQ(outcome.quits, std::vector<int> { 0 });
    // Checked at m.path, which may now be /proc/self/.
    EXPECT_FALSE(QFileInfo::exists(native(m.path + "KalvUpdate.exe")));
    EXPECT_EQ(installation->files(), QStringList { QStringLiteral("KalvPhoto") });
}

TEST_F(UpdateNowTest, AnOlderUpdaterIsReplacedAndAnExistingSettingsCopyKept)
{
    const std::string body = test::randomBytes(7000, 6);
    publish(body, publisher.sign(body));
    const auto installation = install(publisher.publicKeyBase64());
    // An earlier updater that must be overwritten and a settings copy that must not be.
    test::writeFile(installation->updater(), "old updater");
    test::writeFile(installation->settingsCopy(), "an older copy");
    StartWatchingPlatform platform;
    const Outcome outcome = update(platform, *installation);
    EXPECT_EQ(outcome.programs, std::vector<std::string> { installation->updater() });
    EXPECT_EQ(test::readFile(installation->updater()), body);
    // An existing copy is kept, not replaced by the current settings.
    EXPECT_EQ(test::readFile(installation->settingsCopy()), "an older copy");
}

TEST_F(UpdateNowTest, AFailedUpdateLeavesAnOlderUpdaterUntouchedAndUnstarted)
{
    publish(test::randomBytes(6000, 7), std::nullopt);
    const auto installation = install(publisher.publicKeyBase64());
    test::writeFile(installation->updater(), "left from before");
    StartWatchingPlatform platform;
    const Outcome outcome = update(platform, *installation);
    EXPECT_EQ(outcome.programs, std::vector<std::string> { ownExecutable() });
    EXPECT_EQ(test::readFile(installation->updater()), "left from before");
    // A failed update neither writes over the old file nor makes it executable.
    EXPECT_FALSE(QFileInfo(native(installation->updater())).isExecutable());
}

TEST_F(UpdateNowTest, TheInfoWindowsUpdateButtonRunsTheUpdate)
{
    const std::string body = test::randomBytes(6000, 8);
    publish(body, publisher.sign(body));
    const auto installation = install(publisher.publicKeyBase64());
    // Set before the window is built, since the button's state is read when the info window is
    // created.
    Module1::instance().Update = true;
    StartWatchingPlatform platform;
    Window1 window;
    window.Timer1->stop();
    window.Timer2->stop();
    window.Timer3->stop();
    InfoWindow& info = InfoWindow::instance();
    ASSERT_TRUE(info.Command2->isEnabled());
    // The update runs within the click itself; no event processing is needed before the start is
    // recorded.
    QTest::mouseClick(info.Command2, Qt::LeftButton);
    EXPECT_EQ(platform.programs, std::vector<std::string> { installation->updater() });
    // The info window stays as it was while the update runs.
    EXPECT_EQ(InfoWindow::existing(), &info);
    EXPECT_TRUE(info.isVisible());
}

TEST_F(UpdateNowTest, TheSignedDemoUpdaterReallyRunsAndLeavesItsMarker)
{
    // The real desktop hand-off, taken before the recording platform replaces it.
    SystemHandOff& desktop = SystemHandOff::current();
    const std::string body = test::readFile(test::sourceDir() + "/demo/site/Update/KalvUpdate.exe");
    ASSERT_GT(body.size(), 4000u);
    publish(body, publisher.sign(body));
    const auto installation = install(publisher.publicKeyBase64());
    StartWatchingPlatform platform;
    // The hook hands the path to the real desktop, so the updater actually runs while the
    // recording still notes the start.
    platform.onStart = [&desktop](const std::string& path) { EXPECT_TRUE(desktop.startProgram(path)); };
    Window1 window;
    window.Timer1->stop();
    window.Timer2->stop();
    window.Timer3->stop();
    window.UpdateNow();
    ASSERT_EQ(platform.programs, std::vector<std::string> { installation->updater() });

    const std::string marker = installation->dir.path() + "KalvUpdate.done";
    // Polls up to 200 times at 50 ms, about ten seconds in all, for the updater to write its
    // marker.
    for (int i = 0; i < 200 && test::readFile(marker).empty(); ++i)
        QThread::msleep(50);
    // The marker carries 345, the default_ that Installation set and the update saved before the
    // start.
    EXPECT_EQ(test::readFile(marker), "Kalvoran demo updater ran; start-up member 345\n");
}

TEST(DemoUpdaterTest, TheCommittedSignatureMatchesTheDemoKey)
{
    const std::string demo = test::sourceDir() + "/demo/";
    // The demo's own public key from its Kalvoran.ini, not a test key.
    const std::string key = readKalvoranIni(demo + "KalvPhoto/").updaterKey;
    ASSERT_FALSE(key.empty());
    const std::string body = test::readFile(demo + "site/Update/KalvUpdate.exe");
    EXPECT_GT(body.size(), 4000u);
    EXPECT_EQ(verifyUpdaterSignature(body, test::readFile(demo + "site/Update/KalvUpdate.exe.sig"), key),
        SignatureCheck::Valid);
    // One added newline is enough to make the check fail.
    EXPECT_EQ(verifyUpdaterSignature(body + "\n", test::readFile(demo + "site/Update/KalvUpdate.exe.sig"), key),
        SignatureCheck::BadSignature);
}

} // namespace

namespace
{

TEST(Timer1Test, ATickStartsTheFileHeldOnceAndQuits)
{
    test::ensureApplication();
    Module1::reset();
    test::RecordingPlatform platform;
    Window1 window;
    window.Timer2->stop();
    window.Timer3->stop();
    Module1& m = Module1::instance();

    // A tick with a file set starts it once and stops the timer, with no message.
    m.isfile = "/opt/Kalvoran/KalvUpdate.exe";
    window.Timer1->start();
    window.Timer1_Action(window.Timer1);
    EXPECT_FALSE(window.Timer1->isActive());
    EXPECT_EQ(platform.programs, std::vector<std::string> { m.isfile });
    EXPECT_TRUE(platform.messages.empty());

    m.isfile.clear();
    // A tick with no file and a tick whose hand-off fails each show the message, and all three
    // ticks quit with 0.
    window.Timer1_Action(window.Timer1);
    platform.handOffSucceeds = false;
    m.isfile = "/opt/Kalvoran/KalvUpdate.exe";
    window.Timer1_Action(window.Timer1);
    EXPECT_EQ(
        platform.messages, (std::vector<std::string> { "Unable to start KalvUpate", "Unable to start KalvUpate" }));
    EXPECT_EQ(platform.quits, (std::vector<int> { 0, 0, 0 }));
    // Reset here since this test has no fixture to do it.
    Module1::reset();
}

} // namespace
