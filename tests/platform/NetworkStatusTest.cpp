/*
 * Checks the network-status seam: an installed status function overrides the system's answer until
 * an empty function removes it, and the rule that decides from a list of interface addresses
 * whether the machine counts as connected.
 */
#include "platform/NetworkStatus.h"

#include <gtest/gtest.h>

namespace kalv
{
namespace
{

TEST(NetworkStatusTest, AnInstalledAnswerWinsUntilRemoved)
{
    // The system's answer is read first so the last check can compare against it, whether or not
    // this machine is online.
    const bool system = systemNetworkConnected();
    setNetworkStatusFunction([] { return false; });
    EXPECT_FALSE(networkConnected());
    setNetworkStatusFunction([] { return true; });
    EXPECT_TRUE(networkConnected());
    setNetworkStatusFunction({});
    EXPECT_EQ(networkConnected(), system);
}

TEST(NetworkStatusTest, OnlyAnInterfaceBesideLoopbackCounts)
{
    const InterfaceAddress loopback { true, true, true, true };
    const InterfaceAddress ethernet { true, true, false, true };
    const InterfaceAddress ethernetDown { false, false, false, true };
    const InterfaceAddress cableOut { true, false, false, true };
    const InterfaceAddress linkLayerOnly { true, true, false, false };
    struct Case {
        std::vector<InterfaceAddress> addresses;
        bool connected;
    };
    // Only the lists that hold the address named ethernet are connected; an empty list, loopback
    // alone, or loopback beside the three other variants are not.
    const std::vector<Case> cases = {
        { {}, false },
        { { loopback }, false },
        { { loopback, ethernetDown, cableOut, linkLayerOnly }, false },
        { { loopback, ethernet }, true },
        { { ethernet }, true },
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(anyInterfaceConnected(cases[i].addresses), cases[i].connected) << i;
}

} // namespace
} // namespace kalv
