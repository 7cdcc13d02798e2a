#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "app/scene_registry.h"
#include "engine/files.h"
#include "engine/prefs.h"
#include "platform/headless/headless_runner.h"

namespace test {

// The whole game over a data folder that outlives one run, so a test can stop the game, look at
// what it stored, and start it again.
class GameSession {
  public:
    using Values = std::map<std::string, std::variant<int, std::string>>;

    GameSession() {
        static int counter = 0;
        folder_ =
            std::filesystem::temp_directory_path() /
            ("unbroken-session-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    ~GameSession() {
        runner_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // Writes the preference file as an earlier run would have left it.
    void Seed(const Values& values) {
        ASSERT_EQ(engine::WriteFileAtomic(prefsPath(), engine::Prefs::Serialize(values)), "");
    }

    // Starts the game (the splash is built and woken); frames are up to the test.
    engine::HeadlessRunner& Boot() {
        runner_.reset();
        runner_ = std::make_unique<engine::HeadlessRunner>();
        runner_->platform().UseDataFolder(folder_.string());
        runner_->Boot([](engine::Engine& e) { app::RegisterScenes(e); });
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

    const std::filesystem::path& folder() const { return folder_; }
    std::string prefsPath() const { return (folder_ / "prefs.json").string(); }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::HeadlessRunner> runner_;
};

}  // namespace test
