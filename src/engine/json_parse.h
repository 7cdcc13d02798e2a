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

// Builds the document and keeps the error where the parse stopped, in one pass and without
// throwing (the browser build has no exceptions). Parsing through this alone, never through
// J::parse, also keeps the library's callback parser out of the browser's code.
template <class J>
class DomBuilder final : public nlohmann::detail::json_sax_dom_parser<J> {
  public:
    explicit DomBuilder(J& out)
        : nlohmann::detail::json_sax_dom_parser<J>(out, /*allow_exceptions=*/false) {}

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
        // The library numbers its parse errors 1xx and its range errors 4xx.
        found = JsonError{error.what(), position, error.id / 100 == 1};
        return nlohmann::detail::json_sax_dom_parser<J>::parse_error(position, token, error);
    }

    std::optional<JsonError> found;
};

}  // namespace json_detail

// Parses `text` into `out`, or says why it cannot; `out` is then discarded. Never throws.
template <class J, class Text>
std::optional<JsonError> ParseJson(const Text& text, J& out) {
    json_detail::DomBuilder<J> builder(out);
    J::sax_parse(text, &builder);
    if (builder.found) out = J(J::value_t::discarded);
    return builder.found;
}

// The document in `text`, or a discarded value when it is not JSON.
template <class J, class Text>
J ParseOrDiscard(const Text& text) {
    J out;
    ParseJson(text, out);
    return out;
}

}  // namespace engine
