#pragma once

#include <functional>
#include <string>

// The answer of the analytics client's dependency check.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,  // switched off on this device
    UnavailableMissing,   // the service is not installed
    UnavailableOther,     // not known yet, or any other reason
};

// The status as the log names it ("Available", "UnavailableMissing", ...).
const char* DependencyStatusName(DependencyStatus status);

// The user property that says how the player signed up.
inline constexpr const char* kUserPropertySignUpMethod = "sign_up_method";

// What the game asks of an analytics client. The game talks to it only through this interface,
// so a real SDK can take the local client's place. The dependency check answers on the main
// thread, on a later frame; every other call is fire-and-forget.
class AnalyticsClient {
  public:
    using DependencyAnswer = std::function<void(DependencyStatus)>;

    virtual ~AnalyticsClient() = default;

    virtual void CheckAndFixDependencies(DependencyAnswer answer) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void SetMinimumSessionDuration(double seconds) = 0;
    virtual void SetSessionTimeoutDuration(double seconds) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameterName,
                          const std::string& parameterValue) = 0;
};
