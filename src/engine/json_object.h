#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// An in-memory key-value object that counts its entries and prints itself as compact JSON, for
// loose parameters (an analytics event's) that are no fixed record. Keys keep the order they
// were first set in; setting a key again replaces its value.
class JsonObject {
  public:
    void Set(const std::string& key, const std::string& value) { Put(key, Dump(value)); }
    void Set(const std::string& key, const char* value) { Put(key, Dump(std::string(value))); }
    void Set(const std::string& key, long long value) { Put(key, Dump(value)); }
    void Set(const std::string& key, int value) { Put(key, Dump(value)); }
    void Set(const std::string& key, double value) { Put(key, Dump(value)); }
    void Set(const std::string& key, bool value) { Put(key, Dump(value)); }
    void Set(const std::string& key, const JsonObject& value) { Put(key, value.Print()); }

    std::size_t Count() const { return entries_.size(); }
    // Compact JSON text ("{}" when empty). Text that is not valid UTF-8 is printed with
    // replacement characters rather than refused.
    std::string Print() const {
        std::string out = "{";
        for (const auto& [key, value] : entries_) {
            if (out.size() > 1) out += ',';
            out += Dump(key);
            out += ':';
            out += value;
        }
        return out + '}';
    }

  private:
    // Each value is kept as its printed text: the map-backed JSON type would sort the keys.
    static std::string Dump(const nlohmann::json& value) {
        return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    void Put(const std::string& key, std::string text) {
        for (auto& [k, v] : entries_)
            if (k == key) {
                v = std::move(text);
                return;
            }
        entries_.emplace_back(key, std::move(text));
    }

    std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace engine
