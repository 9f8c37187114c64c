/*
 * Answers whether the machine is on a network. A test function decides when one is installed.
 * Otherwise the system's list of interface addresses is read, and each address is judged by its
 * flags and address family.
 */
#include "platform/NetworkStatus.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace kalv
{

namespace
{

std::function<bool()>& replacement()
{
    // A function-local static exists from first use, whatever the order in which files are
    // initialised; it stays empty until setNetworkStatusFunction sets it.
    static std::function<bool()> function;
    return function;
}

} // namespace

bool networkConnected()
{
    if (replacement())
        return replacement()();
    return systemNetworkConnected();
}

bool anyInterfaceConnected(const std::vector<InterfaceAddress>& addresses)
{
    for (const InterfaceAddress& address : addresses) {
        if (address.up && address.running && !address.loopback && address.internetAddress)
            return true;
    }
    return false;
}

bool systemNetworkConnected()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    std::vector<InterfaceAddress> addresses;
    // The list holds one entry per address, so an interface with several addresses appears several
    // times; one qualifying entry is enough.
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        InterfaceAddress address;
        address.up = entry->ifa_flags & IFF_UP;
        address.running = entry->ifa_flags & IFF_RUNNING;
        address.loopback = entry->ifa_flags & IFF_LOOPBACK;
        address.internetAddress
            = entry->ifa_addr && (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6);
        addresses.push_back(address);
    }
    // Freed before judging, since the copied flags no longer point into the list.
    freeifaddrs(list);
    return anyInterfaceConnected(addresses);
}

void setNetworkStatusFunction(std::function<bool()> function)
{
    replacement() = std::move(function);
}

} // namespace kalv
