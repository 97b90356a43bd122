#include "ElementIndex.hpp"

#include "Attributes/AttributeHandler.hpp"

namespace {

template <typename Record>
void AddRecord(ElementIndex& index, GS::HashTable<GS::UniString, Record>& kindTable, const Record& record)
{
    const GS::UniString key = ElementIndex::KeyOf(record.GetBimId());
    index.all.Add(key, static_cast<const Bim::BimElement&>(record));
    kindTable.Add(key, record);
}

template <typename Record>
void AddStored(ElementIndex& index, GS::HashTable<GS::UniString, Record>& kindTable, const GS::Array<Record>& records)
{
    for (const Record& record : records)
        if (record.GetBimIdState() == Bim::kBimIdFromHost && !record.GetBimId().IsNull())
            AddRecord(index, kindTable, record);
}

}  // namespace

ElementIndex::ElementIndex(const ElementArrays& arrays) { Build(arrays, false); }

void ElementIndex::Build(const ElementArrays& arrays, bool clear)
{
    if (clear) {
        all.Clear();
        ForEachKind([](ElementKind, auto& kindTable) { kindTable.Clear(); }, *this);
    }
    ForEachKind([this](ElementKind, auto& kindTable, const auto& records) { AddStored(*this, kindTable, records); },
                *this, arrays);
}

void ElementIndex::AddWall(const Bim::BimElementWall& wall)
{
    if (wall.GetBimId().IsNull()) return;
    AddRecord(*this, walls, wall);
}

bool OverrideIsEqual(const MaterialOverride& current, const MaterialOverride& incoming,
                     const AttributeHandler& attributes)
{
    const Int32 senderId = incoming.set ? ACAPI_AttributeIndexValue(incoming.index) : 0;
    const API_AttributeIndex mapped = attributes.GetSurfaceIndex(senderId);
    return current.set == incoming.set && current.index == incoming.index && current.index == mapped;
}
