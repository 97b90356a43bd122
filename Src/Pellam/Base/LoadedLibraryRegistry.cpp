#include "LoadedLibraryRegistry.hpp"

#include "GS/TextHelpers.hpp"

void LoadedLibraryRegistry::Add(Int32 libInd, const std::string& subcategory)
{
    if (byLibInd.count(libInd) != 0) return;
    std::string kept = subcategory;
    GS::TruncateUtf8(kept, kSubcategoryMaxBytes);
    byLibInd.emplace(libInd, entries.size());
    entries.push_back(LoadedLibraryEntry{libInd, std::move(kept)});
}

std::optional<std::string> LoadedLibraryRegistry::FindSubcategory(Int32 libInd) const
{
    auto it = byLibInd.find(libInd);
    if (it == byLibInd.end()) return std::nullopt;
    return entries[it->second].subcategory;
}
