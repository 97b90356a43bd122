// Finds the spans of a large list in a project file's text without parsing it,
// so the elements can be parsed and loaded one at a time instead of the whole
// document being held as one JSON tree. Anything it cannot follow makes it give
// up, and the whole document is parsed instead (which then names the fault).
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Sim::ProjectJson {

using Span = std::pair<size_t, size_t>;  // [begin, end) in the text

// The value of the top-level object's member of that key (the first, when repeated).
bool FindTopLevelMember(const std::string& text, const std::string& key, Span& value);
// The items of the list that the span holds.
bool SplitList(const std::string& text, Span list, std::vector<Span>& items);

}  // namespace Sim::ProjectJson
