#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Platform;

// The key-value preference store: integers and strings, written in memory, flushed by Save().
// What was stored is never lost to a read that failed: a file that cannot be read at all is not
// saved over for the rest of the run, and a file that is read only in part is copied aside first.
class Prefs {
  public:
    using Values = std::map<std::string, std::variant<int, std::string>>;

    explicit Prefs(Platform& platform);

    int GetInt(const std::string& key, int fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    bool IsInt(const std::string& key) const;
    bool IsString(const std::string& key) const;
    void DeleteKey(const std::string& key);
    // Flushes to the platform's storage; returns an error message, or empty on success.
    std::string Save();

    // A caller that finds a stored value it cannot use says so here: the value's key is logged
    // and the stored file is copied aside (once per run) before anything is saved over it.
    void ReportUnusable(const std::string& key, const std::string& why);
    // False when the stored file could not be read: this run keeps everything in memory.
    bool saving() const { return !hold_; }

    // The stored text format: one compact JSON object of integers and strings.
    static std::string Serialize(const Values& values);
    // Returns the values, or the reason the text cannot be read.
    static std::variant<Values, std::string> Parse(const std::string& text);

    // Reads what it can: values of a type the store cannot hold are left out, each with a
    // message naming its key. `error` is set when the text is not a JSON object at all.
    struct Recovered {
        Values values;
        std::vector<std::string> dropped;
        std::string error;
    };
    static Recovered ParseRecovering(const std::string& text);

  private:
    void Load();
    void Log(const std::string& line);
    // Copies the stored text aside; on failure nothing is saved this run.
    void KeepStoredCopy();
    Platform& platform_;
    Values values_;
    std::optional<std::string> stored_text_;  // the stored file as read, until a copy is kept
    std::string kept_;                        // where the copy went, once kept
    bool hold_ = false;
    std::string last_save_error_;
};

}  // namespace engine
