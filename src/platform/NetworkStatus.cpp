#include "platform/NetworkStatus.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace kalv {

namespace {

std::function<bool()>& replacement()
{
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

bool systemNetworkConnected()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool connected = false;
    for (const ifaddrs* entry = list; entry && !connected; entry = entry->ifa_next) {
        if (!entry->ifa_addr)
            continue;
        const int family = entry->ifa_addr->sa_family;
        const unsigned flags = entry->ifa_flags;
        connected = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING)
                    && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return connected;
}

void setNetworkStatusFunction(std::function<bool()> function)
{
    replacement() = std::move(function);
}

} // namespace kalv
