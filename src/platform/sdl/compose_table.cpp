/*
 * Sets one environment variable for the lifetime of an object, on desktop Linux; elsewhere the
 * constructor and destructor do nothing.
 */
#include "platform/sdl/compose_table.h"

#include <cstdlib>

namespace engine {

namespace {
constexpr const char* kComposeFile = "XCOMPOSEFILE";
}  // namespace

EmptyComposeTable::EmptyComposeTable() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (std::getenv(kComposeFile)) return;
    // If setenv fails set_ stays false, and the destructor leaves the variable alone.
    set_ = ::setenv(kComposeFile, "/dev/null", 0) == 0;
#endif
}

EmptyComposeTable::~EmptyComposeTable() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (set_) ::unsetenv(kComposeFile);
#endif
}

}  // namespace engine
