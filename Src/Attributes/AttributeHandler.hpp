// The attribute-exchange state of one request: the attributes an export uses,
// the maps from the sender's ids to host indices that an import fills, the host
// pens' colours and the names of the host's building materials and composites.
#pragma once
#include "IndexNameTable.hpp"

#include "Api/ACAPI.hpp"
#include "GS/HashSet.hpp"
#include "GS/HashTable.hpp"
#include "Pellam/Base/RequestStatus.hpp"

#include <json/json.h>

class AttributeHandler {
public:
    struct ColorAttrib {
        Int16 red;
        Int16 green;
        Int16 blue;
    };

    AttributeHandler();

    // Record an index for export; 0 and repeated indices are ignored.
    void AddBuildingMaterialIndex(API_AttributeIndex index);
    void AddCompositeIndex(API_AttributeIndex index);
    void AddFillIndex(API_AttributeIndex index);
    void AddLayerIndex(API_AttributeIndex index);
    void AddSurfaceIndex(API_AttributeIndex index);

    // Resolve a sender id to its host index; unmapped ids give 0 (layers: 1).
    API_AttributeIndex GetBuildingMaterialIndex(Int32 senderId) const;
    API_AttributeIndex GetCompositeIndex(Int32 senderId) const;
    API_AttributeIndex GetFillIndex(Int32 senderId) const;
    API_AttributeIndex GetLayerIndex(Int32 senderId) const;
    API_AttributeIndex GetSurfaceIndex(Int32 senderId) const;

    // The five sections in the order composites, building materials, surfaces,
    // patterns, layers; modify changes existing composites (by "oldName").
    AddonResult ImportAttributes(const Json::Value& composites, const Json::Value& buildingMaterials,
                                 const Json::Value& surfaces, const Json::Value& patterns, const Json::Value& layers,
                                 bool modify);

    AddonResult ReadPenColors();
    AddonResult ReadBuildingMaterials();
    AddonResult ReadComposites();
    void CreateStandardPatterns();

    // The host index of the building material of that name (exact), 0 when unknown.
    API_AttributeIndex GetBuildingMaterialIndexByName(const GS::UniString& name) const;
    API_AttributeIndex GetBuildingMaterialIndexByName(const char* utf8Name) const;
    // Derives a new building material from the first known base, unless the name
    // table holds the name already; what the derivation reads is checked before it
    // makes anything. Gives Status::OK when a material of that name exists
    // afterwards, Status::JsonFormat for a malformed request, Status::Attribute when
    // the host could not read the base or make it.
    AddonResult ImportBuildingMaterialFromBase(const Json::Value& name, const Json::Value& baseMaterials,
                                               const Json::Value& baseParameters, const Json::Value& parameters);

    GS::HashTable<Int16, ColorAttrib> penColors;
    IndexNameTable patternNames;
    IndexNameTable buildingMaterialNames;
    IndexNameTable compositeNames;
    GS::HashSet<API_AttributeIndex> usedComposites;
    GS::HashSet<API_AttributeIndex> usedBuildingMaterials;
    GS::HashSet<API_AttributeIndex> usedSurfaces;
    GS::HashSet<API_AttributeIndex> usedFills;
    GS::HashSet<API_AttributeIndex> usedLayers;
    GS::HashTable<Int32, API_AttributeIndex> fillMap;
    GS::HashTable<Int32, API_AttributeIndex> surfaceMap;
    GS::HashTable<Int32, API_AttributeIndex> buildingMaterialMap;
    GS::HashTable<Int32, API_AttributeIndex> compositeMap;
    GS::HashTable<Int32, API_AttributeIndex> layerMap;
    bool overwriteExisting = false;
    bool unlockExistingLayers = true;
    bool showExistingLayers = true;
    Json::Value defaultSeparatorLine;
};

// Writes the five sections of the recorded attributes into the object.
// emptyFills, when given, receives the recorded fills that are empty fills (they
// travel as -1).
AddonResult GetAttributesJSON(AttributeHandler& handler, Json::Value& attributes,
                              GS::HashSet<API_AttributeIndex>* emptyFills = nullptr);
