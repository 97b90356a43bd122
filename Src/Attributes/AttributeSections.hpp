// The writers and readers of each attribute section, over one request's handler.
#pragma once
#include "AttributeHandler.hpp"

#include <optional>

// Pens and colours.
Int32 GetPenColorJSON(AttributeHandler& handler, Int16 pen, Json::Value& color);
// ImportAttributes reads the host pens' colours before any section reader calls this. An error
// here ends a building material's import before its create.
Int32 ReadPenFromColorJSON(AttributeHandler& handler, const Json::Value& object, const char* key, Int16* pen);
Int32 FindNearestPen(const GS::HashTable<Int16, AttributeHandler::ColorAttrib>& penColors, Int16 red, Int16 green,
                     Int16 blue, Int16* pen);

// Fill patterns.
void NormalizeAngle(double& angle);
// Runs after the building materials and surfaces, which record the fills they use. The empty fills
// come back as host indices, so that the caller can replace references to them.
Int32 GetFillsJSON(AttributeHandler& handler, Json::Value& patterns, GS::HashSet<API_AttributeIndex>& emptyFills);
Int32 ImportPatterns(AttributeHandler& handler, const Json::Value& section);
Int32 ImportPattern(AttributeHandler& handler, const Json::Value& pattern);
Int32 CreateEmptyFill(AttributeHandler& handler);

// Surfaces.
Int32 GetSurfacesJSON(AttributeHandler& handler, Json::Value& surfaces);
Int32 ImportSurfaces(AttributeHandler& handler, const Json::Value& section);
Int32 ImportSurface(AttributeHandler& handler, const Json::Value& surface);

// Layers.
Int32 GetLayersJSON(AttributeHandler& handler, Json::Value& layers);
Int32 ImportLayers(AttributeHandler& handler, const Json::Value& section);
Int32 ImportLayer(AttributeHandler& handler, const Json::Value& layer);

// Building materials.
Int32 GetBuildingMaterialsJSON(AttributeHandler& handler, Json::Value& buildingMaterials);
// Stops at the first entry that fails; materials made before it stay in the host and in
// buildingMaterialMap.
Int32 ImportBuildingMaterials(AttributeHandler& handler, const Json::Value& section);
// Maps the sender's index once the host has made the material or found one of that name.
Int32 ImportBuildingMaterial(AttributeHandler& handler, const Json::Value& buildingMaterial);
// The table holds names as the host keeps them, so a caller cuts a long name with
// CutToAttributeName first. No value means the name is unknown.
std::optional<API_AttributeIndex> FindKeyByValue(const IndexNameTable& table, const GS::UniString& name);

// Composites and their separator lines.
Int32 GetCompositesJSON(AttributeHandler& handler, Json::Value& composites);
Int32 GetCompositeLineJSON(AttributeHandler& handler, API_AttributeIndex linetype, Int16 pen, Json::Value& data);
// ImportAttributes passes its modify flag on as change.
Int32 ImportComposites(AttributeHandler& handler, const Json::Value& section, bool change);
Int32 ImportComposite(AttributeHandler& handler, const Json::Value& composite, bool change);
Int32 ReadCompositeAvailableTypes(const Json::Value& availableTypes, API_Attribute& composite);
Int32 ReadCompositeComponents(AttributeHandler& handler, const Json::Value& components, Int16* skins,
                              double* totalThickness, API_AttributeDefExt& defs);
Int32 ImportSeparatorLineType(AttributeHandler& handler, const Json::Value& lineType, API_AttributeIndex* index);
bool LoadComposite(AttributeHandler& handler, const Json::Value& composite);
