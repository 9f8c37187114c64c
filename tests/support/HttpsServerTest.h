#pragma once

#include "platform/Download.h"
#include "support/HttpsServer.h"

#include <gtest/gtest.h>

namespace kalv::test {

// A suite of tests sharing one loopback HTTPS server: each test starts with the server's
// special answers and request log cleared and downloads trusting the server's own CA. `Base` is the
// fixture the suite builds on.
template <class Base = ::testing::Test>
class HttpsServerTestOn : public Base {
protected:
    static void SetUpTestSuite() { server = new HttpsServer(); }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        Base::SetUp();
        ASSERT_TRUE(server->running()) << server->error();
        server->clearAnswers();
        server->clearRequests();
        DownloadSettings settings;
        settings.extraCaFile = server->caFile();
        setDownloadSettings(settings);
    }
    void TearDown() override
    {
        setDownloadSettings({});
        Base::TearDown();
    }

    static inline HttpsServer* server = nullptr;
};

class HttpsServerTest : public HttpsServerTestOn<> { };

} // namespace kalv::test
