// JSON numbers in the browser build go through our own strtod (the link wraps the library's):
// musl's parse carries its long double arithmetic, many kilobytes of the page.
#include "core/string_to_double.h"

extern "C" double __wrap_strtod(const char* text, char** end) {
    return core::StringToDouble(text, end);
}
