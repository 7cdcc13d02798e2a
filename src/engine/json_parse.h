#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// Why a text is not a JSON document, in the JSON library's own words.
struct JsonError {
    std::string message;   // what the library's exception would have said
    std::size_t byte = 0;  // bytes read when the parser stopped; the last one is at fault
    bool syntax = true;    // false: the text is JSON, but a number does not fit
};

namespace json_detail {

// Listens to a parse only for its error: the library hands the error to the listener without
// throwing it, so reading needs no exception support (the browser build has none).
template <class J>
class ErrorListener final : public nlohmann::json_sax<J> {
  public:
    using Int = typename J::number_integer_t;
    using Unsigned = typename J::number_unsigned_t;
    using Float = typename J::number_float_t;
    using String = typename J::string_t;
    using Binary = typename J::binary_t;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(Int) override { return true; }
    bool number_unsigned(Unsigned) override { return true; }
    bool number_float(Float, const String&) override { return true; }
    bool string(String&) override { return true; }
    bool binary(Binary&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(String&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&,
                     const typename J::exception& error) override {
        // The library numbers its parse errors 1xx and its range errors 4xx.
        found = JsonError{error.what(), position, error.id / 100 == 1};
        return false;
    }

    JsonError found;
};

}  // namespace json_detail

// Parses `text` into `out`, or says why it cannot. Never throws.
template <class J, class Text>
std::optional<JsonError> ParseJson(const Text& text, J& out) {
    out = J::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!out.is_discarded()) return std::nullopt;
    // Only a bad text is read twice, the second time for the message.
    json_detail::ErrorListener<J> listener;
    J::sax_parse(text, &listener);
    return listener.found;
}

}  // namespace engine
