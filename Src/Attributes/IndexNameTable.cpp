/*
 * Keeps two hash tables in step: an index already held is refused before its name can reach the
 * reverse table.
 */
#include "IndexNameTable.hpp"

bool IndexNameTable::Add(API_AttributeIndex index, const GS::UniString& name)
{
    if (!byIndex.Add(index, name)) return false;
    firstByName.Add(name, index);
    return true;
}

std::optional<API_AttributeIndex> IndexNameTable::FindKeyByValue(const GS::UniString& name) const
{
    API_AttributeIndex index{};
    if (!firstByName.Get(name, &index)) return std::nullopt;
    return index;
}
