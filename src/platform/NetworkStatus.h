#pragma once

#include <functional>
#include <vector>

namespace kalv
{

// Whether the machine is connected to a network: some interface other than loopback
// is up and running and carries an address.
bool networkConnected();

// The interface test itself, bypassing any installed replacement.
bool systemNetworkConnected();

// One address of one interface, as the system lists them.
struct InterfaceAddress {
    bool up = false;
    bool running = false;
    bool loopback = false;
    bool internetAddress = false; // an IPv4 or IPv6 address (not a link-layer entry)
};
// Connected when some interface other than loopback is up, running and has an internet address.
bool anyInterfaceConnected(const std::vector<InterfaceAddress>& addresses);

// Tests decide the answer themselves; an empty function restores the system's.
void setNetworkStatusFunction(std::function<bool()> function);

} // namespace kalv
