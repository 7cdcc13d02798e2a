#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

// Reads a whole file; nullopt when it cannot be opened, with the reason in *error.
std::optional<std::string> ReadFile(const std::string& path, std::string* error = nullptr);

// Test hook: called after the temporary file has received `written` bytes; returning false
// simulates a crash at that point (the temporary file is left behind, the target untouched).
using WriteFault = std::function<bool(size_t written)>;

// Replaces `path` so that a crash leaves either the old or the new content: write a temporary
// file, fsync, rename, fsync the folder. Returns an error message, or empty on success.
std::string WriteFileAtomic(const std::string& path, const std::string& data,
                            const WriteFault& fault = {});

// Creates the folder and its parents; returns an error message or empty.
std::string MakeFolders(const std::string& path);

}  // namespace engine
