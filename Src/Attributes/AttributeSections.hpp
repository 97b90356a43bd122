// The writers and readers of each attribute section, over one request's handler.
#pragma once
#include "AttributeHandler.hpp"

#include <optional>

// Pens and colours.
AddonResult GetPenColorJSON(AttributeHandler& handler, Int16 pen, Json::Value& color);
AddonResult ReadPenFromColorJSON(AttributeHandler& handler, const Json::Value& object, const char* key, Int16* pen);
AddonResult FindNearestPen(const GS::HashTable<Int16, AttributeHandler::ColorAttrib>& penColors, Int16 red, Int16 green,
                           Int16 blue, Int16* pen);

// Fill patterns.
void NormalizeAngle(double& angle);
AddonResult GetFillsJSON(AttributeHandler& handler, Json::Value& patterns, GS::HashSet<API_AttributeIndex>& emptyFills);
AddonResult ImportPatterns(AttributeHandler& handler, const Json::Value& section);
AddonResult ImportPattern(AttributeHandler& handler, const Json::Value& pattern);
AddonResult CreateEmptyFill(AttributeHandler& handler);

// Surfaces.
AddonResult GetSurfacesJSON(AttributeHandler& handler, Json::Value& surfaces);
AddonResult ImportSurfaces(AttributeHandler& handler, const Json::Value& section);
AddonResult ImportSurface(AttributeHandler& handler, const Json::Value& surface);

// Layers.
AddonResult GetLayersJSON(AttributeHandler& handler, Json::Value& layers);
AddonResult ImportLayers(AttributeHandler& handler, const Json::Value& section);
AddonResult ImportLayer(AttributeHandler& handler, const Json::Value& layer);

// Building materials.
AddonResult GetBuildingMaterialsJSON(AttributeHandler& handler, Json::Value& buildingMaterials);
AddonResult ImportBuildingMaterials(AttributeHandler& handler, const Json::Value& section);
AddonResult ImportBuildingMaterial(AttributeHandler& handler, const Json::Value& buildingMaterial);
std::optional<API_AttributeIndex> FindKeyByValue(const IndexNameTable& table, const GS::UniString& name);

// Composites and their separator lines.
AddonResult GetCompositesJSON(AttributeHandler& handler, Json::Value& composites);
AddonResult GetCompositeLineJSON(AttributeHandler& handler, API_AttributeIndex linetype, Int16 pen, Json::Value& data);
AddonResult ImportComposites(AttributeHandler& handler, const Json::Value& section, bool change);
AddonResult ImportComposite(AttributeHandler& handler, const Json::Value& composite, bool change);
AddonResult ReadCompositeAvailableTypes(const Json::Value& availableTypes, API_Attribute& composite);
AddonResult ReadCompositeComponents(AttributeHandler& handler, const Json::Value& components, Int16* skins,
                                    double* totalThickness, API_AttributeDefExt& defs);
AddonResult ImportSeparatorLineType(AttributeHandler& handler, const Json::Value& lineType, API_AttributeIndex* index);
bool LoadComposite(AttributeHandler& handler, const Json::Value& composite);
