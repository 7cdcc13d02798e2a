#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/files.h"
#include "engine/prefs.h"
#include "support/game_runner.h"
#include "support/temp_folder.h"

namespace test {

// The whole game over a data folder that outlives one run, so a test can stop the game, look at
// what it stored, and start it again.
class GameSession {
  public:
    using Values = std::map<std::string, std::variant<int, std::string>>;

    GameSession() = default;
    ~GameSession() { runner_.reset(); }

    // Writes the preference file as an earlier run would have left it.
    void Seed(const Values& values) {
        ASSERT_EQ(engine::WriteFileAtomic(prefsPath(), engine::Prefs::Serialize(values)), "");
    }

    // Starts the game (the splash is built and woken); frames are up to the test.
    engine::HeadlessRunner& Boot() {
        runner_.reset();
        runner_ = std::make_unique<GameRunner>(folder_.path());
        runner_->BootGame();
        return *runner_;
    }
    // Ends the run without any notification, like a crash or a killed process.
    void Kill() { runner_.reset(); }

    engine::HeadlessRunner& runner() { return *runner_; }

    // What the preference file holds right now.
    Values Stored() const {
        const auto text = engine::ReadFile(prefsPath());
        if (!text) return {};
        auto parsed = engine::Prefs::Parse(*text);
        if (auto* values = std::get_if<Values>(&parsed)) return *values;
        ADD_FAILURE() << "preference file unreadable: " << std::get<std::string>(parsed);
        return {};
    }
    std::optional<int> StoredInt(const std::string& key) const {
        const Values v = Stored();
        auto it = v.find(key);
        if (it == v.end() || !std::holds_alternative<int>(it->second)) return std::nullopt;
        return std::get<int>(it->second);
    }
    std::optional<std::string> StoredString(const std::string& key) const {
        const Values v = Stored();
        auto it = v.find(key);
        if (it == v.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
        return std::get<std::string>(it->second);
    }

    const std::filesystem::path& folder() const { return folder_.path(); }
    std::string prefsPath() const { return (folder_.path() / "prefs.json").string(); }

  private:
    TempFolder folder_{"unbroken-session"};
    std::unique_ptr<GameRunner> runner_;  // goes before the folder
};

}  // namespace test
