#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// What reading a stored file found. A file that exists but cannot be read is told apart from
// one that is absent, so that the caller never saves over it.
struct FileRead {
    enum class Kind { Missing, Read, Unreadable };
    Kind kind = Kind::Missing;
    std::string text;   // when Read
    std::string error;  // why, when Unreadable
};

// The largest stored file any of our readers takes in.
inline constexpr size_t kStoredFileLimit = 64u << 20;

// Reads a regular file of at most `limit` bytes without blocking on a pipe or a device. A missing
// file (or a missing folder on the way) is Missing; anything else that stops the read is
// Unreadable with the reason.
FileRead ReadStoredFile(const std::string& path, size_t limit = kStoredFileLimit);

// Reads a whole file; nullopt when it cannot be opened, with the reason in *error.
std::optional<std::string> ReadFile(const std::string& path, std::string* error = nullptr);

// The steps of a save, for the test hook below.
enum class WriteStep { Wrote, Synced, Renamed };
// Test hook: called after each chunk of the temporary file (with the bytes written so far), after
// the sync and after the rename. Returns 0 to go on, kStopLikeACrash to stop where the save is
// (the temporary file stays behind), or an errno value to fail that step with it.
inline constexpr int kStopLikeACrash = -1;
using WriteFault = std::function<int(WriteStep step, size_t written)>;

// Replaces `path` so that a crash leaves either the old or the new content: write a temporary
// file of a fresh name, fsync, rename, fsync the folder. Returns an error message, or empty on
// success.
std::string WriteFileAtomic(const std::string& path, const std::string& data,
                            const WriteFault& fault = {});

// Writes `text` to the first free "<stem>N<suffix>" (N from 1), never replacing a file. Returns
// the path written, or nullopt with the reason in *error.
std::optional<std::string> KeepAside(const std::string& stem, const std::string& suffix,
                                     const std::string& text, std::string* error = nullptr);

// Removes the temporary files a killed save left in `folder`; returns how many were removed.
int RemoveLeftoverTemporaryFiles(const std::string& folder);

// Whether `name` is one of the temporary names WriteFileAtomic uses.
bool IsTemporaryFileName(const std::string& name);

// Creates the folder and its parents; returns an error message or empty.
std::string MakeFolders(const std::string& path);

}  // namespace engine
