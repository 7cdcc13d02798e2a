#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "services/clients/analytics_client.h"
#include "services/clients/share_client.h"

namespace services_test {

// An analytics client that writes down every call and holds the dependency answer until the
// test gives it. Each logged event also records what `context` says at that moment (the clicks
// heard so far, the scene), so a test can tell what happened before and after it.
class RecordingAnalytics : public AnalyticsClient {
  public:
    struct Event {
        std::string name;
        std::vector<std::pair<std::string, std::string>> params;
        std::string context;
    };
    std::vector<std::string> calls;
    std::vector<Event> events;
    std::vector<DependencyAnswer> pending;
    std::function<std::string()> context = [] { return std::string(); };

    void CheckAndFixDependencies(DependencyAnswer answer) override {
        calls.push_back("CheckAndFixDependencies");
        pending.push_back(std::move(answer));
    }
    void SetAnalyticsCollectionEnabled(bool enabled) override {
        calls.push_back(std::string("SetAnalyticsCollectionEnabled ") + (enabled ? "on" : "off"));
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        calls.push_back("SetUserProperty " + name + "=" + value);
    }
    void SetUserId(const std::string& id) override { calls.push_back("SetUserId " + id); }
    void SetMinimumSessionDuration(double seconds) override {
        std::ostringstream out;
        out << "SetMinimumSessionDuration " << seconds;
        calls.push_back(out.str());
    }
    void SetSessionTimeoutDuration(double seconds) override {
        std::ostringstream out;
        out << "SetSessionTimeoutDuration " << seconds;
        calls.push_back(out.str());
    }
    void LogEvent(const std::string& name) override {
        calls.push_back("LogEvent " + name);
        events.push_back({name, {}, context()});
    }
    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue) override {
        calls.push_back("LogEvent " + name + " " + parameterName + "=" + parameterValue);
        events.push_back({name, {{parameterName, parameterValue}}, context()});
    }

    void Reply(DependencyStatus status) {
        ASSERT_FALSE(pending.empty()) << "no dependency check is waiting";
        DependencyAnswer answer = std::move(pending.front());
        pending.erase(pending.begin());
        answer(status);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Event& e : events) names.push_back(e.name);
        return names;
    }
};

// A share sheet that writes down every request and answers CanTarget from a list of installed
// packages.
class RecordingShareSheet : public ShareClient {
  public:
    struct Request {
        std::string target;  // empty: the general share sheet
        ShareContent content;
    };
    std::vector<std::string> installed;
    std::vector<std::string> asked;  // CanTarget questions, in order
    std::vector<Request> requests;

    bool CanTarget(const std::string& packageId) override {
        asked.push_back(packageId);
        for (const std::string& p : installed)
            if (p == packageId) return true;
        return false;
    }
    void Share(const ShareContent& content) override { requests.push_back({"", content}); }
    void ShareTo(const std::string& packageId, const ShareContent& content) override {
        requests.push_back({packageId, content});
    }
};

}  // namespace services_test
