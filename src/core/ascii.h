#pragma once

namespace core {

// Locale-free character tests for the number readers: text written by the game, read the same
// whatever the player's locale.
inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

inline char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace core
