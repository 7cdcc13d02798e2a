#pragma once

#include <string>

namespace engine {

// Hands a checked web address to xdg-open, as its own argument (no shell). Returns an error
// message, or empty once the opener has been started.
std::string OpenInBrowser(const std::string& url);

}  // namespace engine
