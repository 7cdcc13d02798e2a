#pragma once

#include <string>

namespace engine {

// What a share hands to a share sheet. An empty file path attaches nothing.
struct ShareRequest {
    std::string text;
    std::string subject;
    std::string filePath;
};

}  // namespace engine
