/*
 * Decides by a scan of the text, without a full parse, whether an address is http or https and
 * names a host.
 */
#include "engine/url_check.h"

#include <cctype>

namespace engine {

namespace {

constexpr size_t kMaxUrl = 4096;

// The prefix must be given in lower case, since only the text is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool IsWebUrl(std::string_view url) {
    if (url.empty() || url.size() > kMaxUrl) return false;
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    // The authority runs to the first '/', '?' or '#'; it needs a host after any user info.
    std::string_view authority = url.substr(rest);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // The last '@' ends the user info: a@b@host leaves host, while a@:80 leaves :80 and is refused
    // for want of a host.
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority = authority.substr(at + 1);
    if (authority.empty() || authority[0] == ':') return false;
    return true;
}

}  // namespace engine
