// The five element records (a common part and one placement block each) and
// ElementArrays, which holds them in the fixed kind order. Records are plain
// values: copying one copies its contours, openings and parameter table.
#pragma once
#include "Bim/BimPlacements.hpp"

#include <cstddef>
#include <type_traits>

namespace Bim {

// The common part with one placement block.
template <typename Placement>
class BimPlacedElement : public BimElement {
public:
    explicit BimPlacedElement(UInt32 kind) : BimElement(kind) {}
    explicit BimPlacedElement(const API_Elem_Head& hostHead) : BimElement(hostHead) {}

    Placement& GetPlacement() { return placement; }
    const Placement& GetPlacement() const { return placement; }

    Placement placement;
};

// What reading a door, window, object or lamp from the host gave: a complete
// record, one the exchange leaves out by its kind, or a failed read (logged).
enum class ReadOutcome { Complete, NotExchanged, Failed };

// From the host (no unit is converted): the wall, slab and roof constructors take
// the host element record; doors, windows, objects and lamps are read into a
// record made empty. A record is complete when everything it needs was read.
//
// Each kind writes the whole element object (the common keys, "placementInfo" and,
// for openings and objects, "objectInfo"), and reads one: strict requires every
// placement key (ElementsToCreate); not strict reads only the keys present.
// Reading gives Status::OK, Status::JsonFormat or the result of the reader that refused.
class BimElementWall : public BimPlacedElement<WallPlacement> {
public:
    BimElementWall() : BimPlacedElement(kWallKind) {}
    explicit BimElementWall(const API_Element& element);
    void ReadPlacement(const API_Element& element);
    void WriteJson(JsonSink& out) const;
    void ToJson(Json::Value& object) const;
    AddonResult FromJson(const Json::Value& object, bool strict);
};

class BimElementSlab : public BimPlacedElement<SlabPlacement> {
public:
    BimElementSlab() : BimPlacedElement(kSlabKind) {}
    explicit BimElementSlab(const API_Element& element);
    void ReadPlacement(const API_Element& element);
    void WriteJson(JsonSink& out) const;
    void ToJson(Json::Value& object) const;
    AddonResult FromJson(const Json::Value& object, bool strict);
};

class BimElementRoof : public BimPlacedElement<RoofPlacement> {
public:
    BimElementRoof() : BimPlacedElement(kRoofKind) {}
    explicit BimElementRoof(const API_Element& element);
    void ReadPlacement(const API_Element& element);
    void WriteJson(JsonSink& out) const;
    void ToJson(Json::Value& object) const;
    AddonResult FromJson(const Json::Value& object, bool strict);
};

class BimElementOpening : public BimPlacedElement<OpeningPlacement> {
public:
    BimElementOpening() : BimPlacedElement(kOpeningKind) {}
    ReadOutcome ReadFromApiElement(const API_Element& element);
    ReadOutcome ReadPlacement(const API_Element& element);
    void WriteJson(JsonSink& out) const;
    void ToJson(Json::Value& object) const;
    AddonResult FromJson(const Json::Value& object, bool strict);
};

class BimElementObject : public BimPlacedElement<ObjectPlacement> {
public:
    BimElementObject() : BimPlacedElement(kObjectKind) {}
    ReadOutcome ReadFromApiElement(const API_Element& element);
    ReadOutcome ReadPlacement(const API_Element& element);
    void WriteJson(JsonSink& out) const;
    void ToJson(Json::Value& object) const;
    AddonResult FromJson(const Json::Value& object, bool strict);
};

// The shapes the exchange describes: straight vertical walls of one building
// material or a composite, and plane roofs.
bool IsExchangedWall(const API_WallType& wall);
bool IsExchangedRoof(const API_RoofType& roof);

}  // namespace Bim

// The GUIDs of the wall's windows and doors (the memo's two lists, in memo order);
// 0 or the host's error (logged).
GSErrCode GetWallOpeningGuids(const API_Element& wall, GS::Array<API_Guid>& first, GS::Array<API_Guid>& second);

// The records of one model, in the order walls, slabs, roofs, openings, objects:
// the order of every per-kind walk (ForEachKind) and of the document's sections.
struct ElementArrays {
    GS::Array<Bim::BimElementWall> walls;
    GS::Array<Bim::BimElementSlab> slabs;
    GS::Array<Bim::BimElementRoof> roofs;
    GS::Array<Bim::BimElementOpening> openings;
    GS::Array<Bim::BimElementObject> objects;
};

// The kinds in that order; an index into a table of one entry per kind.
enum class ElementKind : size_t { Wall, Slab, Roof, Opening, Object };
constexpr size_t kElementKindCount = 5;
constexpr size_t KindIndex(ElementKind kind) { return static_cast<size_t>(kind); }

// The kind's section key in the document.
constexpr const char* SectionName(ElementKind kind)
{
    constexpr const char* kNames[kElementKindCount] = {"Walls", "Slabs", "Roofs", "Openings", "Objects"};
    return kNames[KindIndex(kind)];
}

// Doors, windows, objects and lamps: the kinds that name a library part.
constexpr bool NamesLibraryPart(ElementKind kind)
{
    return kind == ElementKind::Opening || kind == ElementKind::Object;
}

// The one walk over the kinds: visit(kind, lists...) with the kind's member of
// each holder given (ElementArrays, ElementIndex: anything with the members walls,
// slabs, roofs, openings and objects), walls first. A visit that returns a result
// ends the walk at the first non-zero one, which the walk returns.
template <typename Visit, typename... Holders>
auto ForEachKind(Visit&& visit, Holders&... holders)
{
    using Result = decltype(visit(ElementKind::Wall, holders.walls...));
    if constexpr (std::is_void_v<Result>) {
        visit(ElementKind::Wall, holders.walls...);
        visit(ElementKind::Slab, holders.slabs...);
        visit(ElementKind::Roof, holders.roofs...);
        visit(ElementKind::Opening, holders.openings...);
        visit(ElementKind::Object, holders.objects...);
    } else {
        if (Result result = visit(ElementKind::Wall, holders.walls...)) return result;
        if (Result result = visit(ElementKind::Slab, holders.slabs...)) return result;
        if (Result result = visit(ElementKind::Roof, holders.roofs...)) return result;
        if (Result result = visit(ElementKind::Opening, holders.openings...)) return result;
        return Result(visit(ElementKind::Object, holders.objects...));
    }
}

// The same walk objects first: the order of the document's section keys and of deletions.
template <typename Visit, typename... Holders>
void ForEachKindReversed(Visit&& visit, Holders&... holders)
{
    visit(ElementKind::Object, holders.objects...);
    visit(ElementKind::Opening, holders.openings...);
    visit(ElementKind::Roof, holders.roofs...);
    visit(ElementKind::Slab, holders.slabs...);
    visit(ElementKind::Wall, holders.walls...);
}
