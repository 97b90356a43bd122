#include "AttributeHandler.hpp"

#include "AttributeResults.hpp"
#include "AttributeSections.hpp"
#include "AttributeText.hpp"
#include "Pellam/Base/JsonReaders.hpp"

namespace {

void Record(GS::HashSet<API_AttributeIndex>& set, API_AttributeIndex index)
{
    // Index 0 stands for no attribute, so it must not reach a writer that would ask the host for
    // it.
    if (IndexValue(index) == 0) return;
    set.Add(index);
}

API_AttributeIndex Resolve(const GS::HashTable<Int32, API_AttributeIndex>& map, Int32 senderId, Int32 unmapped)
{
    // The fallback is set before the lookup and remains when the id is missing: with 7 mapped to
    // 42, id 7 gives 42 and id 8 gives unmapped.
    API_AttributeIndex index = MakeIndex(unmapped);
    map.Get(senderId, &index);
    return index;
}

// An exported reference to an empty fill travels as -1, which the pattern import
// maps to its own empty fill.
AddonResult ReplaceEmptyFillReferences(Json::Value& objects, const char* key,
                                       const GS::HashSet<API_AttributeIndex>& emptyFills)
{
    for (Json::ArrayIndex i = 0; i < objects.size(); ++i) {
        Json::Value& object = objects[i];
        Int32 fill = 0;
        if (AddonResult err = JsonGetInt(object, key, &fill, true)) return err;
        if (emptyFills.Contains(MakeIndex(fill))) object[key] = -1;
    }
    return Status::OK;
}

}  // namespace

AttributeHandler::AttributeHandler() : defaultSeparatorLine(Json::objectValue)
{
    defaultSeparatorLine["name"] = "TVN default line";
    defaultSeparatorLine["type"] = "SOLID";
}

void AttributeHandler::AddBuildingMaterialIndex(API_AttributeIndex index) { Record(usedBuildingMaterials, index); }
void AttributeHandler::AddCompositeIndex(API_AttributeIndex index) { Record(usedComposites, index); }
void AttributeHandler::AddFillIndex(API_AttributeIndex index) { Record(usedFills, index); }
void AttributeHandler::AddLayerIndex(API_AttributeIndex index) { Record(usedLayers, index); }
void AttributeHandler::AddSurfaceIndex(API_AttributeIndex index) { Record(usedSurfaces, index); }

API_AttributeIndex AttributeHandler::GetBuildingMaterialIndex(Int32 senderId) const
{
    return Resolve(buildingMaterialMap, senderId, 0);
}
API_AttributeIndex AttributeHandler::GetCompositeIndex(Int32 senderId) const { return Resolve(compositeMap, senderId, 0); }
API_AttributeIndex AttributeHandler::GetFillIndex(Int32 senderId) const { return Resolve(fillMap, senderId, 0); }
API_AttributeIndex AttributeHandler::GetLayerIndex(Int32 senderId) const { return Resolve(layerMap, senderId, 1); }
API_AttributeIndex AttributeHandler::GetSurfaceIndex(Int32 senderId) const { return Resolve(surfaceMap, senderId, 0); }

AddonResult AttributeHandler::ImportAttributes(const Json::Value& composites, const Json::Value& buildingMaterials,
                                               const Json::Value& surfaces, const Json::Value& patterns,
                                               const Json::Value& layers, bool modify)
{
    // Each kind comes after the kinds it refers to.
    if (AddonResult err = ReadPenColors()) return err;
    if (AddonResult err = ImportPatterns(*this, patterns)) return err;
    if (AddonResult err = ImportSurfaces(*this, surfaces)) return err;
    if (AddonResult err = ImportBuildingMaterials(*this, buildingMaterials)) return err;
    if (AddonResult err = ImportComposites(*this, composites, modify)) return err;
    return ImportLayers(*this, layers);
}

AddonResult GetAttributesJSON(AttributeHandler& handler, Json::Value& attributes,
                              GS::HashSet<API_AttributeIndex>* emptyFillsOut)
{
    Json::Value layers(Json::arrayValue);
    Json::Value composites(Json::arrayValue);
    Json::Value buildingMaterials(Json::arrayValue);
    Json::Value surfaces(Json::arrayValue);
    Json::Value patterns(Json::arrayValue);
    GS::HashSet<API_AttributeIndex> emptyFills;
    // The order carries the references: composites record their skins' materials,
    // materials their fills and surfaces, surfaces their fills.
    if (AddonResult err = GetLayersJSON(handler, layers)) return err;
    if (AddonResult err = GetCompositesJSON(handler, composites)) return err;
    if (AddonResult err = GetBuildingMaterialsJSON(handler, buildingMaterials)) return err;
    if (AddonResult err = GetSurfacesJSON(handler, surfaces)) return err;
    if (AddonResult err = GetFillsJSON(handler, patterns, emptyFills)) return err;
    if (!emptyFills.IsEmpty()) {
        if (AddonResult err = ReplaceEmptyFillReferences(buildingMaterials, "cutPatternID", emptyFills)) return err;
        if (AddonResult err = ReplaceEmptyFillReferences(surfaces, "SurfacePatternID", emptyFills)) return err;
    }
    if (!attributes.isObject()) attributes = Json::Value(Json::objectValue);
    attributes["Patterns"] = patterns;
    attributes["Surfaces"] = surfaces;
    attributes["BuildingMaterials"] = buildingMaterials;
    attributes["Composites"] = composites;
    attributes["Layers"] = layers;
    if (emptyFillsOut != nullptr) *emptyFillsOut = std::move(emptyFills);
    return Status::OK;
}
