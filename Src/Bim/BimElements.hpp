// The five element records (a common part and one placement block each) and
// ElementArrays, which holds them in the fixed kind order. Records are plain
// values: copying one copies its contours, openings and parameter table.
#pragma once
#include "Bim/BimPlacements.hpp"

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

// Each kind writes the whole element object (the common keys, "placementInfo" and,
// for openings and objects, "objectInfo"), and reads one: strict requires every
// placement key (ElementsToCreate); not strict reads only the keys present.
// Reading gives 0, 6 or the code of the reader that refused.
class BimElementWall : public BimPlacedElement<WallPlacement> {
public:
    BimElementWall() : BimPlacedElement(kWallKind) {}
    void ToJson(Json::Value& object) const;
    Int32 FromJson(const Json::Value& object, bool strict);
};

class BimElementSlab : public BimPlacedElement<SlabPlacement> {
public:
    BimElementSlab() : BimPlacedElement(kSlabKind) {}
    void ToJson(Json::Value& object) const;
    Int32 FromJson(const Json::Value& object, bool strict);
};

class BimElementRoof : public BimPlacedElement<RoofPlacement> {
public:
    BimElementRoof() : BimPlacedElement(kRoofKind) {}
    void ToJson(Json::Value& object) const;
    Int32 FromJson(const Json::Value& object, bool strict);
};

class BimElementOpening : public BimPlacedElement<OpeningPlacement> {
public:
    BimElementOpening() : BimPlacedElement(kOpeningKind) {}
    void ToJson(Json::Value& object) const;
    Int32 FromJson(const Json::Value& object, bool strict);
};

class BimElementObject : public BimPlacedElement<ObjectPlacement> {
public:
    BimElementObject() : BimPlacedElement(kObjectKind) {}
    void ToJson(Json::Value& object) const;
    Int32 FromJson(const Json::Value& object, bool strict);
};

}  // namespace Bim

// The records of one model, in the order walls, slabs, roofs, openings, objects:
// the order of every per-kind walk and of the document's sections.
struct ElementArrays {
    GS::Array<Bim::BimElementWall> walls;
    GS::Array<Bim::BimElementSlab> slabs;
    GS::Array<Bim::BimElementRoof> roofs;
    GS::Array<Bim::BimElementOpening> openings;
    GS::Array<Bim::BimElementObject> objects;
};
