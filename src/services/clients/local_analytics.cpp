/*
 * Records analytics calls locally. The setters only store state, while both LogEvent forms go
 * through Keep, which applies the collection switch, works out the session, stamps the user and
 * time, and appends a line to the log. The dependency check is answered later, through a
 * ClientAnswers component on the host object.
 */
#include "services/clients/local_analytics.h"

#include <cstdio>
#include <string_view>

#include "engine/engine.h"
#include "services/clients/event_log.h"

namespace {

// The player's own clock reading, so the days of the summary are the player's days.
std::string LocalTimeText(const engine::LocalDateTime& at) {
    // Room for six full-width ints of 11 characters each, five separators and the terminator, 72
    // in all.
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", at.year, at.month, at.day,
                  at.hour, at.minute, at.second);
    return text;
}

}  // namespace

std::variant<DependencyStatus, std::string> ParseAnalyticsSetting(const char* value) {
    const std::string_view v = value ? value : "";
    if (v.empty() || v == "available") return DependencyStatus::Available;
    if (v == "unavailable") return DependencyStatus::UnavailableMissing;
    return "UNBROKEN_ANALYTICS must be available or unavailable, not \"" + std::string(v) + "\"";
}

LocalAnalytics::LocalAnalytics(engine::GameObject& host, LocalAnalyticsSettings settings)
    : host_(&host), settings_(std::move(settings)), folder_(host.engine().platform().DataFolder()) {
    // Shares a ClientAnswers already on the host, so several clients can use the same object.
    ClientAnswers* answers = host.GetComponent<ClientAnswers>();
    if (!answers) answers = host.AddComponent<ClientAnswers>();
    answers_ = answers;
}

std::string LocalAnalytics::filePath() const {
    return folder_.empty() ? std::string() : folder_ + "/" + settings_.fileName;
}

void LocalAnalytics::CheckAndFixDependencies(DependencyAnswer answer) {
    ClientAnswers* answers = answers_.get();
    // Without the component the answer is never called, so a caller cannot count on getting one.
    if (!answers) return;
    // Copied out so that the callback does not touch the client; life_ still drops it once the
    // client is destroyed.
    const DependencyStatus status = settings_.dependencies;
    answers->LaterWhile(
        life_, [status, answer = std::move(answer)] { answer(status); }, settings_.answerFrames);
}

void LocalAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    collecting_ = enabled;
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    properties_[name] = value;
}

void LocalAnalytics::SetUserId(const std::string& id) {
    userId_ = id;
}

void LocalAnalytics::SetMinimumSessionDuration(double seconds) {
    minimumSession_ = seconds;
}

void LocalAnalytics::SetSessionTimeoutDuration(double seconds) {
    sessionTimeout_ = seconds;
}

void LocalAnalytics::LogEvent(const std::string& name) {
    Keep(name, nullptr, nullptr);
}

void LocalAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                              const std::string& parameterValue) {
    Keep(name, &parameterName, &parameterValue);
}

void LocalAnalytics::Keep(const std::string& name, const std::string* parameterName,
                          const std::string* parameterValue) {
    engine::GameObject* host = host_.get();
    // Collection starts switched off, so events logged before it is enabled are lost, not queued.
    // They do not count towards a session either.
    if (!collecting_ || !host || name.empty()) return;
    engine::Engine& engine = host->engine();
    const double now = engine.time().realtime;
    // The first event opens session 1. The gap runs from the previous event, not from the
    // session's start: with a timeout of 1800, events at 100 and 1900 share a session, and one at
    // 3701 starts the next. The count begins again with each new client.
    if (session_ == 0 || now - lastEventAt_ > sessionTimeout_) ++session_;
    lastEventAt_ = now;

    const std::string path = filePath();
    if (path.empty()) return;  // no data folder: nowhere to keep it
    LoggedEvent event;
    event.time = LocalTimeText(engine.platform().LocalNow());
    event.name = name;
    // Both pointers are null for an event without a parameter, which keeps that case apart from an
    // empty value.
    if (parameterName && parameterValue) event.params.emplace_back(*parameterName, *parameterValue);
    event.user = userId_;
    event.session = session_;
    const std::string error = AppendEventLine(path, EventLine(event));
    // One line is enough to tell a full disk or a read-only folder; the events stay dropped.
    if (!error.empty() && !failedOnce_) {
        failedOnce_ = true;
        engine::DebugLog("analytics: " + error);
    }
}
