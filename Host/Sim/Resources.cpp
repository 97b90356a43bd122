/*
 * Turns the add-on's resource text into lookup tables, one line at a time. Parse trims each line
 * and either adds it to the string list that is open or reads it as a new entry, with ReadQuoted
 * taking the quoted parts. The first malformed line ends the parsing with an exception, so a
 * caller gets a complete set or none. GetString then serves single items from the finished set.
 */
#include "Resources.hpp"

#include <sstream>
#include <stdexcept>

namespace Sim {

namespace {

std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Reads a quoted text starting at pos; advances pos past the closing quote.
bool ReadQuoted(const std::string& line, size_t& pos, std::string& out)
{
    if (pos >= line.size() || line[pos] != '"') return false;
    out.clear();
    for (++pos; pos < line.size(); ++pos) {
        char c = line[pos];
        // A backslash takes the next character literally, whatever it is, so \n gives the letter n
        // and not a line break.
        if (c == '\\' && pos + 1 < line.size()) {
            out.push_back(line[++pos]);
        } else if (c == '"') {
            ++pos;
            return true;
        } else {
            out.push_back(c);
        }
    }
    return false;
}

}  // namespace

ResourceSet ResourceSet::Parse(const std::string& text)
{
    ResourceSet set;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Points into set.strings while a list is being read. Map entries stay where they are when
    // others are added, so the pointer holds until END clears it.
    std::vector<std::string>* open = nullptr;
    auto fail = [&](const char* why) {
        throw std::runtime_error("resource text line " + std::to_string(lineNo) + ": " + why);
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        if (open != nullptr) {
            if (line == "END") { open = nullptr; continue; }
            size_t pos = 0;
            std::string item;
            if (!ReadQuoted(line, pos, item)) fail("expected a quoted item or END");
            open->push_back(item);
            continue;
        }
        std::istringstream words(line);
        std::string kind;
        long number = 0;
        words >> kind >> number;
        if (!words) fail("expected a resource kind and number");
        if (kind == "STR#") {
            // A number seen before gives back its existing list, so the new items are added after
            // the old ones.
            open = &set.strings[static_cast<Int32>(number)];
        } else if (kind == "ICON") {
            size_t pos = line.find('"');
            std::string name;
            if (pos == std::string::npos || !ReadQuoted(line, pos, name)) fail("ICON needs a quoted name");
            set.icons[static_cast<Int32>(number)] = name;
        } else if (kind == "MDID") {
            unsigned long dev = 0, local = 0;
            words >> dev >> local;
            if (!words) fail("MDID needs two numbers");
            set.identifier = {static_cast<UInt32>(dev), static_cast<UInt32>(local)};
        } else {
            fail("unknown resource kind");
        }
    }
    // Catches a text that ends inside a list; the error carries the number of the last line read.
    if (open != nullptr) fail("string list without END");
    return set;
}

bool ResourceSet::GetString(Int32 resID, Int32 index, GS::UniString& out) const
{
    auto it = strings.find(resID);
    // With two items, indices 1 and 2 pass while 0 and 3 give false and leave out untouched.
    if (it == strings.end() || index < 1 || static_cast<size_t>(index) > it->second.size()) return false;
    out = GS::UniString(it->second[static_cast<size_t>(index) - 1], GS::CC_UTF8);
    return true;
}

}  // namespace Sim
