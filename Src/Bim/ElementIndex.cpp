#include "ElementIndex.hpp"

#include "Attributes/AttributeHandler.hpp"

#include <type_traits>
#include <utility>

namespace {

// Record is a record type, or a reference to one that may be moved from.
template <typename Record>
void AddRecord(ElementIndex& index, GS::HashTable<GS::UniString, std::decay_t<Record>>& kindTable, Record&& record)
{
    const GS::UniString key = ElementIndex::KeyOf(record.GetBimId());
    index.all.Add(key, static_cast<const Bim::BimElement&>(record));
    kindTable.Add(key, std::forward<Record>(record));
}

bool IsStored(const Bim::BimElement& record)
{
    return record.GetBimIdState() == Bim::kBimIdFromHost && !record.GetBimId().IsNull();
}

template <typename Record>
void AddStored(ElementIndex& index, GS::HashTable<GS::UniString, Record>& kindTable, const GS::Array<Record>& records)
{
    for (const Record& record : records)
        if (IsStored(record)) AddRecord(index, kindTable, record);
}

template <typename Record>
void AddStored(ElementIndex& index, GS::HashTable<GS::UniString, Record>& kindTable, GS::Array<Record>&& records)
{
    for (Record& record : records)
        if (IsStored(record)) AddRecord(index, kindTable, std::move(record));
    records.Clear();
}

// Arrays given const are copied from, others moved from.
template <typename Arrays>
void BuildIndex(ElementIndex& index, Arrays& arrays, bool clear)
{
    if (clear) {
        index.all.Clear();
        ForEachKind([](ElementKind, auto& kindTable) { kindTable.Clear(); }, index);
    }
    ForEachKind(
        [&index](ElementKind, auto& kindTable, auto& records) {
            if constexpr (std::is_const_v<std::remove_reference_t<decltype(records)>>)
                AddStored(index, kindTable, records);
            else
                AddStored(index, kindTable, std::move(records));
        },
        index, arrays);
}

}  // namespace

ElementIndex::ElementIndex(const ElementArrays& arrays) { Build(arrays, false); }
ElementIndex::ElementIndex(ElementArrays&& arrays) { Build(std::move(arrays), false); }

void ElementIndex::Build(const ElementArrays& arrays, bool clear) { BuildIndex(*this, arrays, clear); }
void ElementIndex::Build(ElementArrays&& arrays, bool clear) { BuildIndex(*this, arrays, clear); }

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
    // If 12 arrives and maps to 15, the result is false even when the element already has 15; it
    // is true only if 12 maps to 12 and the element has 12.
    return current.set == incoming.set && current.index == incoming.index && current.index == mapped;
}
