#pragma once

#include <string>
#include <vector>

namespace engine {

struct NetInterface {
    std::string name;
    unsigned flags = 0;  // IFF_* from <net/if.h>
    int family = 0;      // AF_INET, AF_INET6, AF_PACKET, ...
};

// The machine's interface addresses (getifaddrs); empty when they cannot be read.
std::vector<NetInterface> ListNetInterfaces();

// The network counts as reachable when an interface other than loopback is up and running
// with an IP address.
bool AnyNetworkUp(const std::vector<NetInterface>& interfaces);

}  // namespace engine
