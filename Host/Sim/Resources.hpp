// The add-on's resources in their text form: string lists by number and item,
// plus icon and identifier entries.
//
//   STR# 32000 "title"     a string list; each following quoted line is one item
//   "text"                 (\" and \\ escape inside the quotes)
//   END
//   ICON 31000 "name"
//   MDID 32500 1234 5678
#pragma once
#include "GS/UniString.hpp"

#include <map>
#include <string>
#include <vector>

namespace Sim {

class ResourceSet {
public:
    // Throws std::runtime_error with the line number on a malformed text.
    static ResourceSet Parse(const std::string& text);

    // 1-based item; false when the list or item does not exist.
    bool GetString(Int32 resID, Int32 index, GS::UniString& out) const;
    bool HasIcon(Int32 resID) const { return icons.count(resID) != 0; }
    const std::map<Int32, std::string>& Icons() const { return icons; }
    std::pair<UInt32, UInt32> Identifier() const { return identifier; }

private:
    std::map<Int32, std::vector<std::string>> strings;  // UTF-8
    std::map<Int32, std::string> icons;
    std::pair<UInt32, UInt32> identifier{0, 0};
};

}  // namespace Sim
