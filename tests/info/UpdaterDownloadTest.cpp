/*
 * Checks fetchUpdater, saveUpdater and leaveSettingsCopy with a download function swapped in
 * through setDownloadFunction, so no network is used. FakeSite installs a lambda that answers from
 * a table keyed by full address and logs each address asked for. Its destructor uninstalls that
 * lambda, and each loop iteration builds a fresh one. Table-driven cases tie each way of failing
 * to one UpdaterOutcome and to how many requests fetchUpdater made. A test clock passed to
 * fetchUpdater shows how one time-out is shared between the two fetches. The file tests run in
 * scratch folders and check permissions, stray files and symbolic links.
 */
#include "SigningKey.h"
#include "info/UpdaterDownload.h"
#include "platform/Download.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace kalv;

namespace
{

// Base address given to fetchUpdater; FakeSite keys its table by this prefix plus a path, so any
// other address falls through to the 404 answer.
const std::string Site = "https://site.example";

// Answers from a table instead of the network, noting each address asked for.
class FakeSite
{
public:
    FakeSite()
    {
        // The lambda captures this, so a FakeSite must outlive every fetch made while it is
        // installed; the destructor uninstalls it.
        setDownloadFunction([this](const std::string& url, long timeout) {
            asked.push_back(url);
            // Every request in these cases, the signature's included, must come with a 30-second
            // time-out.
            EXPECT_EQ(timeout, 30);
            const auto found = answers.find(url);
            // An address not in the table answers like a missing page, with an empty body and
            // status 404, so the "nothing" and "unsigned" rows need no entry.
            return found == answers.end() ? DownloadResult { {}, 404, {} } : found->second;
        });
    }
    ~FakeSite() { setDownloadFunction({}); }
    void serve(const std::string& path, const std::string& body, long status = 200)
    {
        // A body is kept only for a 2xx status; any other status gets an empty body, as a failed
        // download would.
        answers[Site + path] = DownloadResult { status >= 200 && status < 300 ? body : std::string(), status, {} };
    }

    std::map<std::string, DownloadResult> answers;
    std::vector<std::string> asked;
};

// Each row fixes the served updater, signature and key, then checks the outcome, that a body comes
// back only when Verified, and the request count: 1 means fetchUpdater stopped after the updater,
// 2 that it also asked for the signature.
TEST(UpdaterDownloadTest, EachWayOfFailingHasItsOwnOutcome)
{
    const test::SigningKey publisher;
    const test::SigningKey stranger;
    const std::string body = test::randomBytes(5000, 21);
    const std::string key = publisher.publicKeyBase64();
    const std::string exe = "/Update/KalvUpdate.exe";
    const std::string sig = "/Update/KalvUpdate.exe.sig";

    struct Case {
        const char* what;
        std::string served;
        std::string signature; // empty: none served
        std::string key;
        UpdaterOutcome expected;
        size_t requests;
    };
    // The 4,000-byte row serves a correctly signed prefix of the 5000-byte body, yet expects
    // NotArrived after one request; the key rows likewise end before the signature is requested.
    const Case cases[] = {
        { "good", body, publisher.sign(body), key, UpdaterOutcome::Verified, 2 },
        { "4,000 bytes", body.substr(0, 4000), publisher.sign(body.substr(0, 4000)), key, UpdaterOutcome::NotArrived,
            1 },
        { "nothing", "", "", key, UpdaterOutcome::NotArrived, 1 },
        { "no key: the signature is not even asked for", body, publisher.sign(body), "", UpdaterOutcome::NoKey, 1 },
        { "a key that is no key", body, publisher.sign(body), "AAAA", UpdaterOutcome::NoKey, 1 },
        { "unsigned", body, "", key, UpdaterOutcome::NoSignature, 2 },
        { "another key's signature", body, stranger.sign(body), key, UpdaterOutcome::BadSignature, 2 },
    };
    for (const Case& c : cases) {
        // Built inside the loop so every row starts with an empty table and log, and the download
        // function is reset when the row ends.
        FakeSite site;
        if (!c.served.empty())
            site.serve(exe, c.served);
        if (!c.signature.empty())
            site.serve(sig, c.signature);
        const UpdaterDownload got = fetchUpdater(Site, c.key);
        EXPECT_EQ(got.outcome, c.expected) << c.what;
        EXPECT_EQ(got.body, c.expected == UpdaterOutcome::Verified ? c.served : std::string()) << c.what;
        EXPECT_EQ(site.asked.size(), c.requests) << c.what;
    }
}

// The updater and its signature share the one time-out: a site slow with the updater leaves the
// signature only the rest, and none when the updater used it all.
TEST(UpdaterDownloadTest, TheSignatureGetsWhatTheUpdaterLeftOfTheTimeOut)
{
    const test::SigningKey publisher;
    const std::string body = test::randomBytes(5000, 22);
    struct Case {
        int updaterSeconds; // time the updater's fetch takes on the test clock
        long signatureTimeout; // 0: the signature is not asked for
        UpdaterOutcome expected;
    };
    // Worked numbers: an updater fetch of 25 seconds out of 30 leaves the signature 5, one of 29
    // leaves 1, and at 30 or beyond the signature is never requested and the outcome is
    // NoSignature.
    const Case cases[] = {
        { 0, 30, UpdaterOutcome::Verified },
        { 25, 5, UpdaterOutcome::Verified },
        { 29, 1, UpdaterOutcome::Verified },
        { 30, 0, UpdaterOutcome::NoSignature },
        { 45, 0, UpdaterOutcome::NoSignature },
    };
    for (const Case& c : cases) {
        // A value-initialised time point serves as the test clock; the fake download advances it
        // and fetchUpdater reads it only through the clock function passed to it.
        std::chrono::steady_clock::time_point clock {};
        std::vector<std::pair<std::string, long>> asked;
        setDownloadFunction([&](const std::string& url, long timeout) {
            asked.emplace_back(url, timeout);
            if (url == Site + "/Update/KalvUpdate.exe") {
                clock += std::chrono::seconds(c.updaterSeconds);
                return DownloadResult { body, 200, {} };
            }
            // Any other address gets a valid signature, so the time-out alone decides whether the
            // signature is fetched.
            return DownloadResult { publisher.sign(body), 200, {} };
        });
        const UpdaterDownload got = fetchUpdater(Site, publisher.publicKeyBase64(), [&clock] { return clock; });
        // Cleared before the checks, because the lambda captures this iteration's locals by
        // reference.
        setDownloadFunction({});
        EXPECT_EQ(got.outcome, c.expected) << c.updaterSeconds;
        std::vector<std::pair<std::string, long>> expected { { Site + "/Update/KalvUpdate.exe", 30 } };
        if (c.signatureTimeout > 0)
            expected.emplace_back(Site + "/Update/KalvUpdate.exe.sig", c.signatureTimeout);
        // Compared in order, so this also proves the updater is fetched first with the full 30
        // seconds.
        EXPECT_EQ(asked, expected) << c.updaterSeconds;
    }
}

// The bytes must come back unchanged, the file must be executable, and QDir::Hidden makes
// dot-files count, so no temporary file may be left beside it; a folder that does not exist makes
// saveUpdater return false.
TEST(UpdaterDownloadTest, AnUpdaterIsWrittenExecutableWithNothingElseBesideIt)
{
    test::ScratchDir dir;
    const std::string file = dir.file("KalvUpdate.exe");
    ASSERT_TRUE(saveUpdater(file, "#!/bin/sh\nexit 0\n"));
    EXPECT_EQ(test::readFile(file), "#!/bin/sh\nexit 0\n");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(file)).isExecutable());
    EXPECT_EQ(QDir(QString::fromStdString(dir.path())).entryList(QDir::Files | QDir::Hidden),
        QStringList { QStringLiteral("KalvUpdate.exe") });
    EXPECT_FALSE(saveUpdater(dir.file("no-such-folder/KalvUpdate.exe"), "x"));
}

// A copy is made only when the target is absent: the second call, with a changed source, still
// returns true but leaves the first copy, and a missing source returns false.
TEST(UpdaterDownloadTest, TheSettingsCopyIsMadeOnlyWhenNoneIsThere)
{
    test::ScratchDir dir;
    ASSERT_TRUE(test::writeFile(dir.file("source"), "new line"));
    EXPECT_TRUE(leaveSettingsCopy(dir.file("source"), dir.file("T0.oms")));
    EXPECT_EQ(test::readFile(dir.file("T0.oms")), "new line");
    ASSERT_TRUE(test::writeFile(dir.file("source"), "newer line"));
    EXPECT_TRUE(leaveSettingsCopy(dir.file("source"), dir.file("T0.oms")));
    EXPECT_EQ(test::readFile(dir.file("T0.oms")), "new line");
    EXPECT_FALSE(leaveSettingsCopy(dir.file("missing"), dir.file("other.oms")));
}

// A link at the copy's name, even one that points nowhere, counts as a copy there: nothing is written through it.
TEST(UpdaterDownloadTest, TheSettingsCopyIsNeverWrittenThroughALink)
{
    test::ScratchDir dir;
    test::ScratchDir elsewhere;
    ASSERT_TRUE(test::writeFile(dir.file("source"), "new line"));
    // The link's target does not exist, yet the call must report success without creating anything
    // in the other folder.
    ASSERT_EQ(::symlink(elsewhere.file("T0.oms").c_str(), dir.file("T0.oms").c_str()), 0);
    EXPECT_TRUE(leaveSettingsCopy(dir.file("source"), dir.file("T0.oms")));
    EXPECT_TRUE(test::folderEntries(elsewhere.path()).empty());
}

// The copy is a new file others may read: it is never made from what a link at the settings file points at.
TEST(UpdaterDownloadTest, TheSettingsCopyIsNeverReadThroughALink)
{
    test::ScratchDir dir;
    ASSERT_TRUE(test::writeFile(dir.file("private"), "for its owner's eyes only"));
    ASSERT_EQ(::chmod(dir.file("private").c_str(), 0600), 0);
    // The settings name is a link to an owner-only file; the call must fail and leave only the
    // private file and the link, no copy.
    ASSERT_EQ(::symlink(dir.file("private").c_str(), dir.file("source").c_str()), 0);
    EXPECT_FALSE(leaveSettingsCopy(dir.file("source"), dir.file("T0.oms")));
    EXPECT_EQ(test::folderEntries(dir.path()), (std::vector<std::string> { "private", "source" }));
}

} // namespace
