#include "services/clients/event_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>

#include "engine/files.h"
#include "engine/json_parse.h"

namespace {

// Read insertion-ordered, so the parameters come back in their order (only the native tools read
// the log; the game only writes it).
using Json = nlohmann::ordered_json;

std::string Errno(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool EndsWithNewline(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size == 0) return true;
    // When the last byte cannot be read, a blank line (skipped on reading) is the safe guess.
    char last = 0;
    return ::pread(fd, &last, 1, st.st_size - 1) == 1 && last == '\n';
}

std::optional<LoggedEvent> ParseLine(const std::string& line) {
    const Json json = engine::ParseOrDiscard<Json>(line);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    const auto time = json.find("time");
    const auto name = json.find("name");
    if (time == json.end() || !time->is_string() || name == json.end() || !name->is_string())
        return std::nullopt;
    LoggedEvent event;
    event.time = time->get<std::string>();
    event.name = name->get<std::string>();
    if (event.name.empty()) return std::nullopt;
    if (auto params = json.find("params"); params != json.end() && params->is_object())
        for (const auto& [key, value] : params->items())
            event.params.emplace_back(key,
                                      value.is_string() ? value.get<std::string>() : value.dump());
    if (auto user = json.find("user"); user != json.end() && user->is_string())
        event.user = user->get<std::string>();
    // Compared before conversion, so that a huge number cannot wrap to a negative session.
    if (auto session = json.find("session"); session != json.end()) {
        if (session->is_number_unsigned())
            event.session = static_cast<int>(
                std::min<std::uint64_t>(session->get<std::uint64_t>(), kMaxSession));
        else if (session->is_number_integer())
            event.session = static_cast<int>(
                std::clamp<std::int64_t>(session->get<std::int64_t>(), 0, kMaxSession));
    }
    return event;
}

}  // namespace

std::string EventLine(const LoggedEvent& event) {
    // Written as text with the map-backed type's values, the one JSON type the browser build
    // carries; the fields and the parameters keep their order.
    const auto dump = [](const nlohmann::json& value) {
        return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    std::vector<std::pair<std::string, std::string>> params;
    for (const auto& param : event.params) {
        auto same = std::find_if(params.begin(), params.end(),
                                 [&](const auto& p) { return p.first == param.first; });
        if (same != params.end())
            same->second = param.second;  // a key given twice keeps its place and last value
        else
            params.push_back(param);
    }
    std::string line =
        "{\"time\":" + dump(event.time) + ",\"name\":" + dump(event.name) + ",\"params\":{";
    for (size_t i = 0; i < params.size(); ++i) {
        if (i) line += ',';
        line += dump(params[i].first) + ':' + dump(params[i].second);
    }
    line += '}';
    if (!event.user.empty()) line += ",\"user\":" + dump(event.user);
    return line + ",\"session\":" + dump(event.session) + '}';
}

std::string AppendEventLine(const std::string& path, const std::string& line) {
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return Errno("cannot open", path);
    // The separator goes out with the line in one write, so the two cannot come apart.
    std::string data = EndsWithNewline(fd) ? line : "\n" + line;
    data += '\n';
    std::string error;
    if (!WriteAll(fd, data.data(), data.size()))
        error = Errno("cannot write", path);
    else if (::fsync(fd) != 0)
        error = Errno("cannot flush", path);
    ::close(fd);
    return error;
}

EventLogRead ReadEventLog(const std::string& path) {
    EventLogRead read;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return read;
    read.found = true;
    if (!std::filesystem::is_regular_file(path, ec)) {
        read.error = "not a regular file";
        return read;
    }
    std::string error;
    const auto text = engine::ReadFile(path, &error);
    if (!text) {
        read.error = error;
        return read;
    }
    EventLogRead parsed = ParseEventLog(*text);
    read.events = std::move(parsed.events);
    read.skipped = parsed.skipped;
    return read;
}

EventLogRead ParseEventLog(const std::string& text) {
    EventLogRead read;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (auto event = ParseLine(line))
            read.events.push_back(std::move(*event));
        else
            ++read.skipped;
    }
    return read;
}
