#pragma once

#include <functional>

namespace kalv {

// Whether the machine is connected to a network: some interface other than loopback
// is up and running and carries an address.
bool networkConnected();

// The interface test itself, bypassing any installed replacement.
bool systemNetworkConnected();

// Tests decide the answer themselves; an empty function restores the system's.
void setNetworkStatusFunction(std::function<bool()> function);

} // namespace kalv
