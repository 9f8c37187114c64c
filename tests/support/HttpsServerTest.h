#pragma once

#include "platform/Download.h"
#include "support/HttpsServer.h"

#include <gtest/gtest.h>

namespace kalv::test {

// A suite of tests sharing one loopback HTTPS server: each test starts with the server's
// special answers and request log cleared and downloads trusting the server's own CA.
class HttpsServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = new HttpsServer(); }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(server->running()) << server->error();
        server->clearAnswers();
        server->clearRequests();
        DownloadSettings settings;
        settings.extraCaFile = server->caFile();
        setDownloadSettings(settings);
    }
    void TearDown() override { setDownloadSettings({}); }

    static inline HttpsServer* server = nullptr;
};

} // namespace kalv::test
