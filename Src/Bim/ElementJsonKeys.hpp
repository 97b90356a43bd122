// Keys that several element objects share: the placement object itself, the
// story and layer, the structure, surface overrides, lines and contour lists.
#pragma once
#include "Bim/BimElement.hpp"
#include "Pellam/Base/BimPolySegment.hpp"
#include "Bim/PolygonJson.hpp"
#include "Pellam/Base/JsonSink.hpp"
#include "Pellam/Base/Units.hpp"

#include <json/json.h>

namespace Bim {

// "placementInfo": the object, or nullptr (and Status::OK) when it is absent or
// null and reading is not strict; anything else that is not an object gives
// Status::JsonFormat.
AddonResult FindPlacementInfo(const Json::Value& element, bool strict, const Json::Value*& placement);

// "layerIndex" (never required) and "levelId" (the story index, required when strict).
void WriteHeadKeys(const API_Elem_Head& head, JsonSink& placement);
AddonResult ReadHeadKeys(const Json::Value& placement, bool strict, API_Elem_Head& head);

// "structureType" with "buildingMaterialIndex" and "compositeIndex" (-1 for the one
// the structure does not use). The two indices come first in every placement, the
// name later, so they are written apart.
void WriteStructureIndexKeys(UInt32 structureType, API_AttributeIndex buildingMaterial, API_AttributeIndex composite,
                             JsonSink& placement);
void WriteStructureTypeKey(UInt32 structureType, JsonSink& placement);
AddonResult ReadStructureKeys(const Json::Value& placement, bool strict, UInt32& structureType,
                              API_AttributeIndex& buildingMaterial, API_AttributeIndex& composite);

// A surface override travels as its surface index, -1 for none. Reading never fails:
// only an integer whose low 16 bits are not negative sets the override.
void WriteMaterialKey(const char* key, const MaterialOverride& material, JsonSink& placement);
MaterialOverride MaterialOverrideFromJson(const Json::Value& value);
void ReadMaterialKey(const Json::Value& placement, const char* key, MaterialOverride& material);

// A line as an array of its two points.
void WriteLineKey(const char* key, const API_Coord (&line)[2], JsonSink& placement);
AddonResult ReadLine(const Json::Value& placement, const char* key, bool strict, API_Coord (&line)[2]);

// The keys slab and roof placements share, from "botMat" to "topMat" (the object
// is opened and closed by the caller); offsetZ in metres as the document gives it.
template <typename OutlinePlacement>
void WriteOutlinePlacementKeys(const OutlinePlacement& placement, double offsetZ, const API_Elem_Head& head,
                               JsonSink& out)
{
    WriteMaterialKey("botMat", placement.botMat, out);
    WriteStructureIndexKeys(placement.structureType, placement.buildingMaterialIndex, placement.compositeIndex, out);
    WriteHeadKeys(head, out);
    out.RealMember("offsetZ", offsetZ * Units::kMillimetresPerMetre);
    out.Key("polygonList");
    WritePolygonListJson(placement.polygonList, out);
    WriteMaterialKey("sideMat", placement.sideMat, out);
    WriteStructureTypeKey(placement.structureType, out);
    out.RealMember("thickness", placement.thickness * Units::kMillimetresPerMetre);
    WriteMaterialKey("topMat", placement.topMat, out);
}

// "polygonList"; an empty list is written as null, which a strict reader takes as no contours.
AddonResult ReadContourList(const Json::Value& placement, bool strict, PolygonList& contours);

}  // namespace Bim
