/*
 * Tests the download function against a local HTTPS server started by the HttpsServerTest fixture.
 * The tests cover whole binary bodies, escaped blanks in paths, empty bodies on answers outside
 * 2xx, certificate and host checks, https-only addresses, same-host redirects, size limits both
 * general and per resource, and the two connect timeout modes. Settings changed through
 * setDownloadSettings decide the trust and the limits, and setDownloadFunction can replace the
 * real transfer. Each replacement is also held to the resource limits.
 */
#include "platform/Download.h"

#include "support/HttpsServerTest.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <new>

#include <gtest/gtest.h>

namespace kalv
{
namespace
{

using test::HttpsServer;

class DownloadTest : public test::HttpsServerTest
{
protected:
    // The base SetUp runs first to start the server; clearing the download function then removes
    // any replacement left by an earlier test.
    void SetUp() override
    {
        HttpsServerTest::SetUp();
        setDownloadFunction({});
    }
};

TEST_F(DownloadTest, FetchesTheServedFileWhole)
{
    // The length 8 is given explicitly so the NUL and the 0xff byte stay in the string; the 3000
    // k's make the body span more than one read.
    const std::string bytes = std::string("line\r\n\0\xff", 8) + std::string(3000, 'k');
    ASSERT_TRUE(server->put("Update/Kalvoran.txt", bytes));
    const DownloadResult result = download(server->address() + "/Update/Kalvoran.txt", 10);
    EXPECT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, bytes);
}

TEST_F(DownloadTest, PathsWithBlanksAreFetched)
{
    // The stored name holds a blank, which the address carries as %20.
    ASSERT_TRUE(server->put("Ins N.htm", "hallo"));
    EXPECT_EQ(download(server->address() + "/Ins%20N.htm", 10).body, "hallo");
}

TEST_F(DownloadTest, AnAnswerOutside2xxComesBackEmptyWhateverItsLength)
{
    struct Case {
        int status;
        size_t length;
    };
    // The 204 case checks that an empty success stays empty, and the others check that an error
    // page's body is dropped whatever its length.
    for (const Case& c : { Case { 404, 5000 }, Case { 500, 5000 }, Case { 403, 2000 }, Case { 204, 0 } }) {
        server->answer("/made", c.status, c.length);
        const DownloadResult result = download(server->address() + "/made", 10);
        EXPECT_EQ(result.status, c.status);
        EXPECT_TRUE(result.body.empty()) << c.status;
    }
    server->answer("/made", 200, 1234);
    EXPECT_EQ(download(server->address() + "/made", 10).body.size(), 1234u);
}

TEST_F(DownloadTest, AnUntrustedCertificateFails)
{
    ASSERT_TRUE(server->put("a.txt", "secret"));
    // No extra CA, a different CA and a missing CA file must all reject the server and fill in
    // error text.
    for (const std::string& ca : { std::string(), server->otherCaFile(), std::string("/no/such/ca.pem") }) {
        DownloadSettings settings;
        settings.extraCaFile = ca;
        setDownloadSettings(settings);
        const DownloadResult result = download(server->address() + "/a.txt", 10);
        EXPECT_TRUE(result.body.empty()) << ca;
        EXPECT_FALSE(result.ok()) << ca;
        EXPECT_FALSE(result.error.empty()) << ca;
    }
}

TEST_F(DownloadTest, ACertificateForAnotherHostFails)
{
    HttpsServer::Options options;
    // The CA is trusted, so only the mismatch between the certificate's name and the address can
    // make this fail.
    options.certificateNames = "DNS:elsewhere.invalid";
    HttpsServer other(options);
    ASSERT_TRUE(other.running()) << other.error();
    ASSERT_TRUE(other.put("a.txt", "secret"));
    DownloadSettings settings;
    settings.extraCaFile = other.caFile();
    setDownloadSettings(settings);
    EXPECT_TRUE(download(other.address() + "/a.txt", 10).body.empty());
}

TEST_F(DownloadTest, OnlyHttpsAddressesAreFetched)
{
    ASSERT_TRUE(server->put("a.txt", "data"));
    const std::string hostPort = "127.0.0.1:" + std::to_string(server->port());
    // A plain http address, a bare path, a file address and an empty string all return status 0
    // and no body, meaning no request is made.
    for (const std::string& url : { "http://" + hostPort + "/a.txt", std::string("KalvPhotoN/a.txt"),
             std::string("file:///etc/hostname"), std::string() }) {
        const DownloadResult result = download(url, 5);
        EXPECT_TRUE(result.body.empty()) << url;
        EXPECT_EQ(result.status, 0) << url;
    }
    // The scheme is matched without regard to case.
    EXPECT_EQ(download("HTTPS://" + hostPort + "/a.txt", 5).body, "data");
}

TEST_F(DownloadTest, ARedirectIsFollowedOnlyOnTheSameHost)
{
    ASSERT_TRUE(server->put("target.txt", "arrived"));
    const std::string port = std::to_string(server->port());
    server->answer("/same", 302, 0, server->address() + "/target.txt");
    server->answer("/relative", 301, 0, "/target.txt");
    server->answer("/otherhost", 302, 0, "https://localhost:" + port + "/target.txt");
    server->answer("/plain", 302, 0, "http://127.0.0.1:" + port + "/target.txt");
    server->answer("/loop", 302, 0, "/loop");
    EXPECT_EQ(download(server->address() + "/same", 10).body, "arrived");
    EXPECT_EQ(download(server->address() + "/relative", 10).body, "arrived");
    for (const char* path : { "/otherhost", "/plain", "/loop" }) {
        const DownloadResult result = download(server->address() + path, 10);
        EXPECT_TRUE(result.body.empty()) << path;
        EXPECT_FALSE(result.ok()) << path;
    }
}

TEST_F(DownloadTest, AnAnswerAboveTheSizeLimitFails)
{
    server->answer("/big", 200, 5000);
    DownloadSettings settings = downloadSettings();
    // A body exactly at the limit passes and one byte more fails.
    settings.maxBodyBytes = 4999;
    setDownloadSettings(settings);
    EXPECT_TRUE(download(server->address() + "/big", 10).body.empty());
    settings.maxBodyBytes = 5000;
    setDownloadSettings(settings);
    EXPECT_EQ(download(server->address() + "/big", 10).body.size(), 5000u);
}

TEST_F(DownloadTest, NothingListeningFailsQuickly)
{
    // Port 1 on loopback refuses at once.
    const DownloadResult result = download("https://127.0.0.1:1/x", 10);
    EXPECT_TRUE(result.body.empty());
    EXPECT_FALSE(result.error.empty());
}

TEST_F(DownloadTest, ASilentHandshakeEndsAtTheConnectLimitOnlyWhenTheCallSaysSo)
{
    ASSERT_TRUE(server->put("slow.txt", std::string(2000, 's')));
    DownloadSettings settings = downloadSettings();
    // The handshake is held for 2 s while the connect limit is 1 s; Quick gives up at the connect
    // limit, while WholeTimeOut waits within the call's 10 s.
    settings.connectTimeoutSeconds = 1;
    setDownloadSettings(settings);
    server->delayHandshake(2);

    // Given up on before the server speaks: it would have answered after 2 s.
    const DownloadResult quick = download(server->address() + "/slow.txt", 10, Resource::Other, Connect::Quick);
    EXPECT_TRUE(quick.body.empty());
    EXPECT_FALSE(quick.error.empty());

    const DownloadResult patient
        = download(server->address() + "/slow.txt", 10, Resource::Other, Connect::WholeTimeOut);
    EXPECT_TRUE(patient.ok()) << patient.error;
    EXPECT_EQ(patient.body.size(), 2000u);
}

TEST_F(DownloadTest, AnInstalledFunctionReplacesTheTransfer)
{
    std::string seen;
    // The replacement receives the address and the timeout as the caller passed them.
    setDownloadFunction([&](const std::string& url, long timeout) {
        seen = url + " " + std::to_string(timeout);
        DownloadResult r;
        r.status = 200;
        r.body = "made";
        return r;
    });
    EXPECT_EQ(download("https://example.invalid/x", 20).body, "made");
    EXPECT_EQ(seen, "https://example.invalid/x 20");
    // Clearing the replacement brings back the real transfer, which fails on port 1.
    setDownloadFunction({});
    EXPECT_TRUE(download("https://127.0.0.1:1/x", 5).body.empty());
}

TEST_F(DownloadTest, EachResourceStopsAtItsOwnLimit)
{
    for (const Resource resource : { Resource::SiteStatus, Resource::TextList, Resource::FamilyData }) {
        // Each resource is checked at exactly its limit and at one byte over it.
        const long long limit = resourceLimit(resource);
        SCOPED_TRACE(limit);
        server->answer("/at", 200, static_cast<size_t>(limit));
        server->answer("/over", 200, static_cast<size_t>(limit + 1));
        EXPECT_EQ(download(server->address() + "/at", 20, resource).body.size(), static_cast<size_t>(limit));
        const DownloadResult over = download(server->address() + "/over", 20, resource);
        EXPECT_TRUE(over.body.empty());
        EXPECT_FALSE(over.ok());
    }
    // The data file can never be larger than the tables and its header.
    EXPECT_EQ(resourceLimit(Resource::FamilyData), 16385 * 38);
    // Every named resource has its entry, the updater included.
    for (const Resource resource : { Resource::SiteStatus, Resource::TextList, Resource::FamilyData,
             Resource::Picture, Resource::Video, Resource::Updater })
        EXPECT_LT(resourceLimit(resource), downloadSettings().maxBodyBytes);
}

TEST_F(DownloadTest, AReplacedTransferIsHeldToTheSameLimit)
{
    setDownloadFunction([](const std::string&, long) {
        DownloadResult result;
        result.status = 200;
        // The body is one byte over the TextList limit; the same body is still accepted as a
        // Picture, whose limit is higher.
        result.body.assign(static_cast<size_t>(resourceLimit(Resource::TextList) + 1), 'x');
        return result;
    });
    EXPECT_TRUE(download("https://example.invalid/list", 10, Resource::TextList).body.empty());
    EXPECT_FALSE(download("https://example.invalid/list", 10, Resource::Picture).body.empty());
    // An exception thrown by the replacement is caught and comes back as an empty body with error
    // text.
    setDownloadFunction([](const std::string&, long) -> DownloadResult { throw std::bad_alloc(); });
    const DownloadResult thrown = download("https://example.invalid/list", 10);
    EXPECT_TRUE(thrown.body.empty());
    EXPECT_FALSE(thrown.error.empty());
    setDownloadFunction({});
}

TEST_F(DownloadTest, AnUnusableCertificateFileLeavesTheSystemTrustAlone)
{
    ASSERT_TRUE(server->put("page.txt", "served"));
    test::ScratchDir dir;
    const std::string big = dir.file("big.pem");
    // Padding the real CA with kExtraCaFileLimit bytes makes the file larger than the size
    // accepted for an extra CA.
    ASSERT_TRUE(test::writeFile(big, test::readFile(server->caFile()) + std::string(kExtraCaFileLimit, '#')));
    // A folder, an endless device, an oversized file and a missing file are each refused by
    // setDownloadSettings, leaving the loopback CA untrusted.
    for (const std::string& file : { dir.path(), std::string("/dev/zero"), big, dir.file("missing.pem") }) {
        SCOPED_TRACE(file);
        DownloadSettings settings;
        settings.extraCaFile = file;
        EXPECT_FALSE(setDownloadSettings(settings));
        // The loopback server's own CA is not among the system's.
        const DownloadResult result = download(server->address() + "/page.txt", 10);
        EXPECT_TRUE(result.body.empty());
        EXPECT_FALSE(result.error.empty());
    }
    DownloadSettings settings;
    settings.extraCaFile = server->caFile();
    EXPECT_TRUE(setDownloadSettings(settings));
    EXPECT_EQ(download(server->address() + "/page.txt", 10).body, "served");
}

} // namespace
} // namespace kalv
