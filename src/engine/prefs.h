#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class Platform;

// The key-value preference store: integers and strings, written in memory, flushed by Save().
class Prefs {
  public:
    explicit Prefs(Platform& platform);

    int GetInt(const std::string& key, int fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    // Flushes to the platform's storage; returns an error message, or empty on success.
    std::string Save();

    // The stored text format: one compact JSON object of integers and strings.
    static std::string Serialize(const std::map<std::string, std::variant<int, std::string>>& v);
    // Returns the values, or the reason the text cannot be read.
    static std::variant<std::map<std::string, std::variant<int, std::string>>, std::string> Parse(
        const std::string& text);

  private:
    void Load();
    Platform& platform_;
    std::map<std::string, std::variant<int, std::string>> values_;
};

}  // namespace engine
