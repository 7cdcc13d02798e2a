#pragma once

#include <string_view>

namespace engine {

// True for an address the system browser may be asked to open: http or https, a host, and no
// spaces or control characters (so it can never be read as an option or a second argument).
bool IsWebUrl(std::string_view url);

}  // namespace engine
