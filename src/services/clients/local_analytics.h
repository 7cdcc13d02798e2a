#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "services/clients/analytics_client.h"
#include "services/clients/client_answers.h"

// Reads the UNBROKEN_ANALYTICS value: empty, absent or "available" lets the dependency check
// pass; "unavailable" makes it fail, as on a device without the analytics service.
std::variant<DependencyStatus, std::string> ParseAnalyticsSetting(const char* value);

struct LocalAnalyticsSettings {
    DependencyStatus dependencies = DependencyStatus::Available;
    std::string fileName = "analytics.jsonl";  // in the data folder
    int answerFrames = 2;                      // how many frames later the check answers
};

// An analytics client that keeps every event on this machine: each logged event becomes one
// JSON line in analytics.jsonl in the data folder; nothing is sent anywhere. Events are kept only
// while collection is on; a gap longer than the session timeout starts a new session.
class LocalAnalytics : public AnalyticsClient {
  public:
    // `host` survives scene loads; the check's answer is delivered from it.
    LocalAnalytics(engine::GameObject& host, LocalAnalyticsSettings settings);

    void CheckAndFixDependencies(DependencyAnswer answer) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetUserId(const std::string& id) override;
    void SetMinimumSessionDuration(double seconds) override;
    void SetSessionTimeoutDuration(double seconds) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue) override;

    std::string filePath() const;
    // What the set-up told the client, for its own use and for tests.
    bool collecting() const { return collecting_; }
    const std::map<std::string, std::string>& userProperties() const { return properties_; }
    const std::string& userId() const { return userId_; }
    double minimumSessionSeconds() const { return minimumSession_; }
    double sessionTimeoutSeconds() const { return sessionTimeout_; }

  private:
    void Keep(const std::string& name, const std::string* parameterName,
              const std::string* parameterValue);

    engine::Ref<engine::GameObject> host_;
    engine::Ref<ClientAnswers> answers_;
    LocalAnalyticsSettings settings_;
    std::string folder_;
    bool collecting_ = false;
    std::map<std::string, std::string> properties_;
    std::string userId_;
    double minimumSession_ = 10;
    double sessionTimeout_ = 30 * 60;
    int session_ = 0;
    double lastEventAt_ = 0;
    bool failedOnce_ = false;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};
