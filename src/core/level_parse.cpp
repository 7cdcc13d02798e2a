/*
 * Reads levels from two notations, the compact dot and edge strings and the JSON export, and stops
 * at the first error with its place and reason. The dot list is read through a small cursor, the
 * edge list by splitting at spaces, and the JSON by walking the parsed document member by member.
 * Only form and number ranges are checked here; whether a code names existing dots is left to the
 * code that uses the level.
 */
#include "core/level_parse.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/float_text.h"
#include "engine/json_parse.h"

namespace core {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Reading position in a text it does not own, so the text must outlive it. Take and Number skip
// spaces even when they then fail, so Error points at the offending character and not at the gap
// before it.
class Cursor {
  public:
    explicit Cursor(std::string_view text) : text_(text) {}

    void SkipSpace() {
        while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
    }
    bool AtEnd() const { return pos_ >= text_.size(); }
    bool Take(char c) {
        SkipSpace();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    std::optional<float> Number() {
        SkipSpace();
        const auto number = ParseFloatPrefix(text_.substr(pos_));
        if (!number) return std::nullopt;
        pos_ += number->used;
        return number->value;
    }
    ParseError Error(std::string message) const {
        return {"character " + std::to_string(pos_ + 1), std::move(message)};
    }

  private:
    std::string_view text_;
    size_t pos_ = 0;
};

std::string Path(size_t level, const char* member) {
    return "levels[" + std::to_string(level) + "]" + (member ? std::string(".") + member : "");
}

// Line and column of a byte offset, as editors count them.
std::string LineColumn(std::string_view text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Error text may quote raw bytes of the input; keep the message readable on a terminal.
std::string Printable(std::string s) {
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
    return s;
}

// The range is tested on the double, because converting a value outside float's range is undefined
// behaviour. Whole JSON numbers pass too.
std::optional<float> AsFloat(const nlohmann::json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

}  // namespace

// Each comma after a dot demands another dot, so "(0, 2)," fails at character 8, one past its end.
// On an error, value still holds the dots read before it; callers must test ok() first.
ParseResult<std::vector<engine::Vec2>> ParseDotList(std::string_view text) {
    ParseResult<std::vector<engine::Vec2>> out;
    Cursor c(text);
    c.SkipSpace();
    if (c.AtEnd()) {
        out.error = c.Error("no dots");
        return out;
    }
    do {
        if (!c.Take('(')) {
            out.error = c.Error("expected '(' to open a dot");
            return out;
        }
        const auto x = c.Number();
        if (!x) {
            out.error = c.Error("expected the x coordinate, a finite number");
            return out;
        }
        if (!c.Take(',')) {
            out.error = c.Error("expected ',' between x and y");
            return out;
        }
        const auto y = c.Number();
        if (!y) {
            out.error = c.Error("expected the y coordinate, a finite number");
            return out;
        }
        if (!c.Take(')')) {
            out.error = c.Error("expected ')' to close a dot");
            return out;
        }
        out.value.push_back({*x, *y});
    } while (c.Take(','));
    c.SkipSpace();
    if (!c.AtEnd()) out.error = c.Error("expected ',' or the end after a dot");
    return out;
}

// Codes are checked for shape only, so "9999" passes whatever the number of dots. "0001 102" fails
// at character 6, where the short code starts, with "0001" still in value.
ParseResult<std::vector<std::string>> ParseEdgeList(std::string_view text) {
    ParseResult<std::vector<std::string>> out;
    size_t i = 0;
    while (i < text.size()) {
        if (IsSpace(text[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && !IsSpace(text[end])) ++end;
        const std::string_view code = text.substr(i, end - i);
        bool digits = code.size() == 4;
        for (char ch : code) digits = digits && ch >= '0' && ch <= '9';
        if (!digits) {
            out.error = ParseError{"character " + std::to_string(i + 1),
                                   "edge code \"" + std::string(code) + "\" is not four digits"};
            return out;
        }
        out.value.emplace_back(code);
        i = end;
    }
    // The place stays empty because no character is at fault, and Describe then gives the message
    // alone.
    if (out.value.empty()) out.error = ParseError{"", "no edge codes"};
    return out;
}

// Unlike the two list parsers, this returns no levels at all when any part fails.
ParseResult<std::vector<LevelData>> ParseLevelsJson(std::string_view text) {
    ParseResult<std::vector<LevelData>> out;
    nlohmann::json doc;
    if (const auto error = engine::ParseJson(text, doc)) {
        if (error->syntax) {
            // The library's message repeats the offset; keep only its reason.
            std::string reason = Printable(error->message);
            if (const auto at = reason.find("syntax error"); at != std::string::npos)
                reason = reason.substr(at);
            // The reported byte counts from 1 while LineColumn takes an offset from 0; the test
            // for 0 keeps the subtraction from wrapping.
            out.error = ParseError{LineColumn(text, error->byte == 0 ? 0 : error->byte - 1),
                                   "not valid JSON (" + reason + ")"};
            return out;
        }
        // A number too large for any float: the message quotes it, which gives its place.
        const std::string& what = error->message;
        const auto open = what.find('\'');
        const auto close = what.rfind('\'');
        std::string where = "document";
        std::string literal;
        // A message with a single quote mark gives open == close, so there is no literal to look
        // up and the place stays "document".
        if (open != std::string::npos && close > open) {
            literal = what.substr(open + 1, close - open - 1);
            if (const auto at = text.find(literal); at != std::string_view::npos)
                where = LineColumn(text, at);
        }
        out.error = ParseError{where, "number " + Printable(literal) + " is out of range"};
        return out;
    }
    // Drops the levels already read, so that a caller never gets part of a catalogue.
    auto fail = [&](std::string where, std::string message) {
        out.error = ParseError{std::move(where), std::move(message)};
        out.value.clear();
        return out;
    };
    if (!doc.is_object()) return fail("document", "expected an object with a \"levels\" array");
    const auto levels = doc.find("levels");
    if (levels == doc.end()) return fail("document", "missing member \"levels\"");
    if (!levels->is_array()) return fail("levels", "expected an array of levels");

    for (size_t l = 0; l < levels->size(); ++l) {
        const nlohmann::json& item = (*levels)[l];
        if (!item.is_object()) return fail(Path(l, nullptr), "expected a level object");
        LevelData level;

        const auto number = item.find("number");
        if (number == item.end()) return fail(Path(l, nullptr), "missing member \"number\"");
        // The type test comes first because get would throw on a string. 1.0 is refused, as JSON
        // numbers with a fraction are not integers here. An unsigned value past the long long
        // range turns negative and fails the lower bound, and the upper bound makes the cast to
        // int exact.
        if (!number->is_number_integer() || number->get<long long>() < 1 ||
            number->get<long long>() > 1000000)
            return fail(Path(l, "number"), "expected a whole level number from 1");
        level.number = static_cast<int>(number->get<long long>());

        const auto dots = item.find("dots");
        if (dots == item.end()) return fail(Path(l, nullptr), "missing member \"dots\"");
        if (!dots->is_array()) return fail(Path(l, "dots"), "expected an array of [x, y]");
        // An empty array is accepted and gives a level without dots; the same goes for edges
        // below.
        for (size_t d = 0; d < dots->size(); ++d) {
            const nlohmann::json& p = (*dots)[d];
            const std::string where = Path(l, "dots") + "[" + std::to_string(d) + "]";
            if (!p.is_array() || p.size() != 2) return fail(where, "expected [x, y]");
            const auto x = AsFloat(p[0]);
            const auto y = AsFloat(p[1]);
            if (!x || !y)
                return fail(where, "expected two numbers within the range of a 32-bit float");
            level.dots.push_back({*x, *y});
        }

        const auto edges = item.find("edges");
        if (edges == item.end()) return fail(Path(l, nullptr), "missing member \"edges\"");
        if (!edges->is_array()) return fail(Path(l, "edges"), "expected an array of codes");
        // A bad code such as "1x" passes here; MeasureDifficulty, for one, refuses the level later
        // and quotes the code.
        for (size_t e = 0; e < edges->size(); ++e) {
            const nlohmann::json& code = (*edges)[e];
            if (!code.is_string())
                return fail(Path(l, "edges") + "[" + std::to_string(e) + "]",
                            "expected a code string");
            level.edges.push_back(code.get<std::string>());
        }
        out.value.push_back(std::move(level));
    }
    return out;
}

}  // namespace core
