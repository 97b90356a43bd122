// The library parts that LOAD, LOAD-MODULES and legacy UPDATE items found, each
// with the subcategory of the first request that named it. Kept for as long as
// the add-on is loaded; entries are never changed or removed.
#pragma once
#include "GS/Types.hpp"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct LoadedLibraryEntry {
    Int32 libInd = 0;
    std::string subcategory;  // UTF-8, at most kSubcategoryMaxBytes bytes
};

class LoadedLibraryRegistry {
public:
    static constexpr USize kSubcategoryMaxBytes = 91;

    // Adds the part with its subcategory (cut at a whole UTF-8 character to 91
    // bytes) unless the library index is present already.
    void Add(Int32 libInd, const std::string& subcategory);
    // The subcategory of the part; none when the index was never added.
    std::optional<std::string> FindSubcategory(Int32 libInd) const;

    // In the order they were added.
    const std::vector<LoadedLibraryEntry>& Entries() const { return entries; }

private:
    std::vector<LoadedLibraryEntry> entries;
    std::unordered_map<Int32, size_t> byLibInd;
};
