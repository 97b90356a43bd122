// The placement block of each element kind, with the initial values a new record holds.
#pragma once
#include "Bim/BimElement.hpp"
#include "Pellam/Base/BimPolySegment.hpp"
#include "Bim/ObjectInfo.hpp"

namespace Bim {

// The structure kinds the exchange describes; any other host value is copied unchanged.
constexpr UInt32 kStructureBuildingMaterial = 0;
constexpr UInt32 kStructureComposite = 1;

// Where a wall's reference line lies.
constexpr UInt32 kRefLineOutside = 0;
constexpr UInt32 kRefLineCenter = 1;
constexpr UInt32 kRefLineInside = 2;
constexpr UInt32 kRefLineCoreOutside = 3;
constexpr UInt32 kRefLineCoreCenter = 4;
constexpr UInt32 kRefLineCoreInside = 5;

inline API_AttributeIndex NoAttributeIndex() { return ACAPI_MakeAttributeIndex(-1); }

struct WallPlacement {
    UInt32 structureType = kStructureBuildingMaterial;
    API_AttributeIndex buildingMaterialIndex = NoAttributeIndex();  // when the structure is 0
    API_AttributeIndex compositeIndex = NoAttributeIndex();         // when the structure is 1
    bool flipped = false;  // drawn mirrored about the reference line
    UInt32 refLineLoc = kRefLineOutside;
    double height = 0.0;
    double offsetZ = 0.0;  // base offset above the story
    double thickness = 0.0;
    double refOffset = 0.0;
    API_Coord refLine[2] = {{0.0, 0.0}, {0.0, 0.0}};
    MaterialOverride refMat;
    MaterialOverride oppMat;
    MaterialOverride sideMat;
    GS::Array<BimApiGuid> openings;  // from the host only, never in the document
};

struct SlabPlacement {
    UInt32 structureType = kStructureBuildingMaterial;
    API_AttributeIndex buildingMaterialIndex = NoAttributeIndex();
    API_AttributeIndex compositeIndex = NoAttributeIndex();
    double thickness = 0.0;
    double offsetZ = 0.0;       // elevation above the story
    double extraOffsetZ = 0.0;  // the host's further offset; the document carries the sum
    MaterialOverride topMat;
    MaterialOverride sideMat;
    MaterialOverride botMat;
    PolygonList polygonList;
};

struct RoofPlacement {
    UInt32 structureType = kStructureBuildingMaterial;
    API_AttributeIndex buildingMaterialIndex = NoAttributeIndex();
    API_AttributeIndex compositeIndex = NoAttributeIndex();
    double offsetZ = 0.0;
    double thickness = 0.0;
    MaterialOverride topMat;
    MaterialOverride sideMat;
    MaterialOverride botMat;
    double angle = 0.0;  // the roof plane's slope
    API_Coord baseLine[2] = {{0.0, 0.0}, {0.0, 0.0}};
    PolygonList polygonList;
};

struct OpeningPlacement {
    double width = 0.0;
    double height = 0.0;
    // The host's three orientation flags; the document carries "handFlipped" and "faceFlipped".
    bool reflected = false;
    bool oFlipped = false;
    bool refSide = false;
    double revealDepth = 0.0;
    UInt8 hostFlag = 0;  // not in the document; given back to the host unchanged
    BimApiGuid hostWall;
    double hostLocation = 0.0;  // along the wall
    double sillHeight = 0.0;
    ObjectInfo objectInfo;
};

struct ObjectPlacement {
    API_Coord location = {0.0, 0.0};
    double rotationZ = 0.0;  // about the vertical axis
    double locationZ = 0.0;  // elevation
    bool reflected = false;
    ObjectInfo objectInfo;
};

}  // namespace Bim
