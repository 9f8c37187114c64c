#include "platform/NetworkStatus.h"

#include <gtest/gtest.h>

namespace kalv {
namespace {

TEST(NetworkStatusTest, AnInstalledAnswerWinsUntilRemoved)
{
    const bool system = systemNetworkConnected();
    setNetworkStatusFunction([] { return false; });
    EXPECT_FALSE(networkConnected());
    setNetworkStatusFunction([] { return true; });
    EXPECT_TRUE(networkConnected());
    setNetworkStatusFunction({});
    EXPECT_EQ(networkConnected(), system);
}

} // namespace
} // namespace kalv
