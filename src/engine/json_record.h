#pragma once

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/json_parse.h"

namespace engine {

// Plain records list their fields once:
//   struct Level {
//       int lvlNumber = 0;
//       static constexpr auto Fields() { return std::tuple{Field("lvlNumber", &Level::lvlNumber)};
//       }
//   };
// The writer is compact and keeps declaration order; the reader gives missing or mistyped
// members their default and reports text that is not JSON as an error value.
template <class R, class T>
struct FieldDef {
    const char* name;
    T R::*member;
};
template <class R, class T>
constexpr FieldDef<R, T> Field(const char* name, T R::*member) {
    return {name, member};
}

template <class T>
concept JsonRecord = requires {
    T::Fields();
};

template <class T>
struct JsonResult {
    std::optional<T> value;
    std::string error;
    explicit operator bool() const { return value.has_value(); }
};

namespace json_detail {
// Map-backed, the one JSON type of the game: records are written as text in declaration order.
using Json = nlohmann::json;

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// A value as compact JSON; text that is not UTF-8 gets replacement marks rather than refused.
inline std::string Dump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

template <class T>
void Write(const T& value, std::string& out) {
    if constexpr (JsonRecord<T>) {
        out += '{';
        bool first = true;
        std::apply(
            [&](auto... field) {
                auto put = [&](auto f) {
                    const auto& member = value.*(f.member);
                    using M = std::decay_t<decltype(member)>;
                    if constexpr (IsOptional<M>::value)
                        if (!member) return;
                    if (!first) out += ',';
                    first = false;
                    out += Dump(f.name);
                    out += ':';
                    if constexpr (IsOptional<M>::value)
                        Write(*member, out);
                    else
                        Write(member, out);
                };
                (put(field), ...);
            },
            T::Fields());
        out += '}';
    } else if constexpr (IsVector<T>::value) {
        out += '[';
        for (size_t i = 0; i < value.size(); ++i) {
            if (i) out += ',';
            Write(value[i], out);
        }
        out += ']';
    } else {
        out += Dump(Json(value));
    }
}

// Reads into `out`; leaves it unchanged where the JSON does not fit.
template <class T>
void Read(const Json& json, T& out) {
    if constexpr (JsonRecord<T>) {
        if (!json.is_object()) return;
        std::apply(
            [&](auto... field) {
                auto get = [&](auto f) {
                    auto it = json.find(f.name);
                    if (it == json.end()) return;
                    auto& member = out.*(f.member);
                    using M = std::decay_t<decltype(member)>;
                    if constexpr (IsOptional<M>::value) {
                        typename M::value_type inner{};
                        Read(*it, inner);
                        member = std::move(inner);
                    } else {
                        Read(*it, member);
                    }
                };
                (get(field), ...);
            },
            T::Fields());
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) return;
        out.clear();
        for (const auto& item : json) {
            typename T::value_type v{};
            Read(item, v);
            out.push_back(std::move(v));
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        if (json.is_boolean()) out = json.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        // Unsigned JSON numbers are compared as unsigned: converting first would wrap.
        if (json.is_number_unsigned()) {
            const auto v = json.get<unsigned long long>();
            if (v <= static_cast<unsigned long long>(std::numeric_limits<T>::max()))
                out = static_cast<T>(v);
        } else if (json.is_number_integer()) {
            const auto v = json.get<long long>();
            if (v >= static_cast<long long>(std::numeric_limits<T>::min()) &&
                v <= static_cast<long long>(std::numeric_limits<T>::max()))
                out = static_cast<T>(v);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (json.is_number()) out = json.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (json.is_string()) out = json.get<std::string>();
    }
}
}  // namespace json_detail

template <class T>
std::string ToJson(const T& value) {
    std::string out;
    json_detail::Write(value, out);
    return out;
}

template <class T>
JsonResult<T> FromJson(const std::string& text) {
    JsonResult<T> result;
    json_detail::Json json;
    if (auto error = ParseJson(text, json)) {
        result.error = std::move(error->message);
        return result;
    }
    T value{};
    json_detail::Read(json, value);
    result.value = std::move(value);
    return result;
}

}  // namespace engine
