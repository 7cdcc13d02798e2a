#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

namespace engine {

// An in-memory key-value object that counts its entries and prints itself as compact JSON, for
// loose parameters (an analytics event's) that are no fixed record. Keys keep the order they
// were first set in; setting a key again replaces its value.
class JsonObject {
  public:
    void Set(const std::string& key, const std::string& value) { json_[key] = value; }
    void Set(const std::string& key, const char* value) { json_[key] = std::string(value); }
    void Set(const std::string& key, long long value) { json_[key] = value; }
    void Set(const std::string& key, int value) { json_[key] = value; }
    void Set(const std::string& key, double value) { json_[key] = value; }
    void Set(const std::string& key, bool value) { json_[key] = value; }
    void Set(const std::string& key, const JsonObject& value) { json_[key] = value.json_; }

    std::size_t Count() const { return json_.size(); }
    // Compact JSON text ("{}" when empty). Text that is not valid UTF-8 is printed with
    // replacement characters rather than refused.
    std::string Print() const {
        return json_.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }

  private:
    nlohmann::ordered_json json_ = nlohmann::ordered_json::object();
};

}  // namespace engine
