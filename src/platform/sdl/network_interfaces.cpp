/*
 * Lists the system's network interfaces and judges from such a list whether a network is up. The
 * judgement takes the list as an argument, so it does not query the system itself.
 */
#include "platform/sdl/network_interfaces.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

std::vector<NetInterface> ListNetInterfaces() {
    std::vector<NetInterface> out;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return out;
    for (const ifaddrs* it = list; it; it = it->ifa_next) {
        NetInterface entry;
        entry.name = it->ifa_name ? it->ifa_name : "";
        entry.flags = it->ifa_flags;
        // An entry may have no address. It is kept as AF_UNSPEC, which AnyNetworkUp does not
        // accept as IP.
        entry.family = it->ifa_addr ? it->ifa_addr->sa_family : AF_UNSPEC;
        out.push_back(std::move(entry));
    }
    ::freeifaddrs(list);
    return out;
}

bool AnyNetworkUp(const std::vector<NetInterface>& interfaces) {
    for (const NetInterface& i : interfaces) {
        if (i.flags & IFF_LOOPBACK) continue;
        // IFF_UP is the administrative state and IFF_RUNNING the working link; a cable pulled out
        // can leave the first set alone.
        if (!(i.flags & IFF_UP) || !(i.flags & IFF_RUNNING)) continue;
        if (i.family == AF_INET || i.family == AF_INET6) return true;
    }
    return false;
}

}  // namespace engine
