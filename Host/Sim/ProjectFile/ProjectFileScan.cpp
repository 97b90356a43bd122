/*
 * Walks raw JSON text by position and gives back the ranges of values without building a tree.
 * FindTopLevelMember steps through the outer object's members until the key matches, and SplitList
 * cuts the list in such a range into item ranges; both rely on SkipValue to jump over a whole
 * nested value. Positions refer to the full text throughout, so a range from one can be handed to
 * the other. Brackets are matched but numbers and words are not checked, so each range still needs
 * a parser.
 */
#include "ProjectFileScan.hpp"

namespace Sim::ProjectJson {

namespace {

bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

size_t SkipSpace(const std::string& t, size_t at, size_t end)
{
    while (at < end && Space(t[at])) ++at;
    return at;
}

// Past the string that starts at `at` (its opening quote); npos when it does not end.
size_t SkipString(const std::string& t, size_t at, size_t end)
{
    for (++at; at < end; ++at) {
        // Steps over the escaped character, so that \" does not end the string.
        if (t[at] == '\\') ++at;
        else if (t[at] == '"') return at + 1;
    }
    return std::string::npos;
}

// Past the value that starts at `at`; npos when it cannot be followed.
size_t SkipValue(const std::string& t, size_t at, size_t end)
{
    if (at >= end) return std::string::npos;
    if (t[at] == '"') return SkipString(t, at, end);
    if (t[at] != '{' && t[at] != '[') {
        while (at < end && !Space(t[at]) && t[at] != ',' && t[at] != '}' && t[at] != ']') ++at;
        return at;
    }
    // The brackets still open, innermost last: [1, {"a": 2}] ends only at its final bracket, and a
    // mismatch such as [} is refused.
    std::string open;
    for (; at < end; ++at) {
        const char c = t[at];
        if (c == '"') {
            at = SkipString(t, at, end);
            if (at == std::string::npos) return at;
            // The loop's own step then lands just past the closing quote.
            --at;
        } else if (c == '{' || c == '[') {
            open.push_back(c);
        } else if (c == '}' || c == ']') {
            if (open.empty() || open.back() != (c == '}' ? '{' : '[')) return std::string::npos;
            open.pop_back();
            if (open.empty()) return at + 1;
        }
    }
    return std::string::npos;
}

}  // namespace

bool FindTopLevelMember(const std::string& text, const std::string& key, Span& value)
{
    const size_t end = text.size();
    size_t at = SkipSpace(text, 0, end);
    if (at >= end || text[at] != '{') return false;
    at = SkipSpace(text, at + 1, end);
    while (at < end && text[at] != '}') {
        if (text[at] != '"') return false;
        const size_t keyEnd = SkipString(text, at, end);
        if (keyEnd == std::string::npos) return false;
        // Compares the raw text between the quotes: "ab" at 5 has keyEnd 9, and 9 - 5 - 2 gives
        // the length 2. Escapes are not decoded, so a key written with them does not match its
        // plain form.
        const bool wanted = text.compare(at + 1, keyEnd - at - 2, key) == 0;
        at = SkipSpace(text, keyEnd, end);
        if (at >= end || text[at] != ':') return false;
        at = SkipSpace(text, at + 1, end);
        const size_t valueEnd = SkipValue(text, at, end);
        if (valueEnd == std::string::npos) return false;
        if (wanted) {
            value = Span(at, valueEnd);
            return true;
        }
        at = SkipSpace(text, valueEnd, end);
        if (at < end && text[at] == ',') at = SkipSpace(text, at + 1, end);
        else if (at >= end || text[at] != '}') return false;
    }
    return false;
}

bool SplitList(const std::string& text, Span list, std::vector<Span>& items)
{
    items.clear();
    const size_t end = list.second;
    if (list.first >= end || text[list.first] != '[' || text[end - 1] != ']') return false;
    size_t at = SkipSpace(text, list.first + 1, end - 1);
    while (at < end - 1) {
        const size_t itemEnd = SkipValue(text, at, end - 1);
        // The second test catches a missing item: in [1,,2] the value after the first comma has no
        // length.
        if (itemEnd == std::string::npos || itemEnd == at) return false;
        items.emplace_back(at, itemEnd);
        at = SkipSpace(text, itemEnd, end - 1);
        if (at < end - 1) {
            if (text[at] != ',') return false;
            at = SkipSpace(text, at + 1, end - 1);
            if (at >= end - 1) return false;  // a trailing comma
        }
    }
    return true;
}

}  // namespace Sim::ProjectJson
