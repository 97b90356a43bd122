// Host index to name of the attributes of one kind, in insertion order, with a
// reverse index so that a lookup by name costs O(1). The first entry of an index
// stays; a name that several indices share is found at its first index.
#pragma once
#include "Api/APIAttributeIndex.hpp"
#include "GS/HashTable.hpp"
#include "GS/UniString.hpp"

#include <optional>

class IndexNameTable {
public:
    bool Add(API_AttributeIndex index, const GS::UniString& name);
    bool ContainsIndex(API_AttributeIndex index) const { return byIndex.ContainsKey(index); }
    bool ContainsName(const GS::UniString& name) const { return firstByName.ContainsKey(name); }
    // The first index whose name equals, letter case included.
    std::optional<API_AttributeIndex> FindKeyByValue(const GS::UniString& name) const;
    UIndex GetSize() const { return byIndex.GetSize(); }
    bool IsEmpty() const { return byIndex.IsEmpty(); }
    const GS::HashTable<API_AttributeIndex, GS::UniString>& Entries() const { return byIndex; }

private:
    GS::HashTable<API_AttributeIndex, GS::UniString> byIndex;
    GS::HashTable<GS::UniString, API_AttributeIndex> firstByName;
};
