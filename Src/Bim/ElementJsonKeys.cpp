#include "ElementJsonKeys.hpp"

#include "Bim/BimPlacements.hpp"
#include "Bim/PolygonJson.hpp"
#include "Pellam/Base/JsonReaders.hpp"

namespace Bim {

namespace {

const char kBuildingMaterialName[] = "BuildingMaterial";
const char kCompositeName[] = "Composite";
const char kUnknownName[] = "Unknown";

}  // namespace

AddonResult FindPlacementInfo(const Json::Value& element, bool strict, const Json::Value*& placement)
{
    placement = nullptr;
    const Json::Value& value = element["placementInfo"];
    if (value.isNull() && !strict) return kJsonReadOK;
    if (!value.isObject()) return kJsonReadFormatError;
    placement = &value;
    return kJsonReadOK;
}

void WriteHeadKeys(const API_Elem_Head& head, JsonSink& placement)
{
    placement.IntMember("layerIndex", ACAPI_AttributeIndexValue(head.layer));
    placement.IntMember("levelId", head.floorInd);
}

AddonResult ReadHeadKeys(const Json::Value& placement, bool strict, API_Elem_Head& head)
{
    if (AddonResult result = JsonGetShort(placement, "levelId", &head.floorInd, strict)) return result;
    return JsonGetAttributeIndex(placement, "layerIndex", &head.layer, false);
}

void WriteStructureIndexKeys(UInt32 structureType, API_AttributeIndex buildingMaterial, API_AttributeIndex composite,
                             JsonSink& placement)
{
    // A composite with index 5 gives buildingMaterialIndex -1 and compositeIndex 5; a structure of
    // neither kind gives -1 twice.
    placement.IntMember("buildingMaterialIndex",
                        structureType == kStructureBuildingMaterial ? ACAPI_AttributeIndexValue(buildingMaterial) : -1);
    placement.IntMember("compositeIndex",
                        structureType == kStructureComposite ? ACAPI_AttributeIndexValue(composite) : -1);
}

void WriteStructureTypeKey(UInt32 structureType, JsonSink& placement)
{
    placement.StringMember("structureType", structureType == kStructureBuildingMaterial ? kBuildingMaterialName
                                            : structureType == kStructureComposite      ? kCompositeName
                                                                                        : kUnknownName);
}

AddonResult ReadStructureKeys(const Json::Value& placement, bool strict, UInt32& structureType,
                              API_AttributeIndex& buildingMaterial, API_AttributeIndex& composite)
{
    // A document without a structure describes a composite element.
    if (placement["structureType"].isNull()) {
        structureType = kStructureComposite;
        return JsonGetAttributeIndex(placement, "compositeIndex", &composite, strict);
    }
    GS::UniString name;
    if (AddonResult result = JsonGetUniString(placement, "structureType", &name, strict)) return result;
    if (name.IsEqual(GS::UniString(kBuildingMaterialName), true)) {
        structureType = kStructureBuildingMaterial;
        return JsonGetAttributeIndex(placement, "buildingMaterialIndex", &buildingMaterial, strict);
    }
    if (name.IsEqual(GS::UniString(kCompositeName), true)) {
        structureType = kStructureComposite;
        return JsonGetAttributeIndex(placement, "compositeIndex", &composite, strict);
    }
    return strict ? kJsonReadFormatError : kJsonReadOK;
}

void WriteMaterialKey(const char* key, const MaterialOverride& material, JsonSink& placement)
{
    placement.IntMember(key, material.set ? ACAPI_AttributeIndexValue(material.index) : -1);
}

MaterialOverride MaterialOverrideFromJson(const Json::Value& value)
{
    // Integers beyond 32 bits are taken whole before their low 16 bits are kept.
    UInt64 bits = 0;
    if (value.type() == Json::intValue) bits = static_cast<UInt64>(value.asInt64());
    else if (value.type() == Json::uintValue) bits = value.asUInt64();
    else return MaterialOverride{};
    // For example, -1 keeps 0xFFFF, which is negative and means unset; 65541 keeps 5 and sets
    // surface 5; 40000 turns negative and is unset. A real number such as 5.0 has already returned
    // unset above.
    const Int16 surface = static_cast<Int16>(static_cast<UInt16>(bits & 0xFFFFu));
    if (surface < 0) return MaterialOverride{};
    return MaterialOverride{true, ACAPI_MakeAttributeIndex(surface)};
}

void ReadMaterialKey(const Json::Value& placement, const char* key, MaterialOverride& material)
{
    // Overwrites in every case: an absent key reads as null and so clears an override the caller
    // had set.
    material = MaterialOverrideFromJson(placement[key]);
}

void WriteLineKey(const char* key, const API_Coord (&line)[2], JsonSink& placement)
{
    placement.Key(key);
    placement.BeginArray();
    WriteCoordJson(line[0], placement);
    WriteCoordJson(line[1], placement);
    placement.EndArray();
}

AddonResult ReadLine(const Json::Value& placement, const char* key, bool strict, API_Coord (&line)[2])
{
    const Json::Value& points = placement[key];
    if (AddonResult result = JsonGetCoordAtIndex(points, 0, &line[0], strict)) return result;
    return JsonGetCoordAtIndex(points, 1, &line[1], strict);
}

AddonResult ReadContourList(const Json::Value& placement, bool strict, PolygonList& contours)
{
    // The writer's form of an outline without contours; only an absent key is missing.
    if (strict && placement.isMember("polygonList") && placement["polygonList"].isNull()) {
        contours.Clear();
        return kJsonReadOK;
    }
    return JsonGetPolygons(placement, "polygonList", &contours, strict);
}

}  // namespace Bim
