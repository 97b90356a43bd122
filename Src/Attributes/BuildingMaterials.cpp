// Building materials: the "BuildingMaterials" section both ways, and the table of
// the host's building materials by index and name.
#include "AttributeSections.hpp"
#include "AttributeText.hpp"

#include "Pellam/JsonReaders.hpp"
#include "Pellam/Log.hpp"

namespace {

const char* OrientationText(Int32 orientation)
{
    switch (orientation) {
        case APIBMat_ProjectOrigin: return "PROJECTORIGIN";
        case APIBMat_ElementOrigin: return "ELEMENTORIGIN";
        default: return "FITTOSKIN";
    }
}

Int32 OrientationOf(const GS::UniString& text)
{
    if (text == GS::UniString("ELEMENTORIGIN")) return APIBMat_ElementOrigin;
    if (text == GS::UniString("FITTOSKIN")) return APIBMat_FitToSkin;
    return APIBMat_ProjectOrigin;
}

}  // namespace

Int32 GetBuildingMaterialsJSON(AttributeHandler& handler, Json::Value& buildingMaterials)
{
    for (API_AttributeIndex index : handler.usedBuildingMaterials.ToVector()) {
        const Int32 value = IndexValue(index);
        if (value == 0) {
            Log("Warning: Index is null: 'GetBuildingMaterialsJSON'");
            continue;
        }
        GS::UniString name, id, manufacturer, description;
        API_Attribute material{};
        material.header.typeID = API_BuildingMaterialID;
        material.header.index = index;
        material.header.uniStringNamePtr = &name;
        material.buildingMaterial.id = &id;
        material.buildingMaterial.manufacturer = &manufacturer;
        material.buildingMaterial.description = &description;
        if (GSErrCode err = ACAPI_Attribute_Get(&material)) {
            Log("Error: ACAPI_Attribute_Get: 'GetBuildingMaterialsJSON' #%d #%s", value, GetErrorName(err));
            return 12;
        }
        const API_BuildingMaterialType& b = material.buildingMaterial;
        Json::Value object(Json::objectValue);
        object["index"] = value;
        object["name"] = JsonText(name);
        object["id"] = JsonText(id);
        object["manufacturer"] = JsonText(manufacturer);
        object["description"] = JsonText(description);
        object["connectionPriority"] = b.connPriority;
        object["cutPatternID"] = IndexValue(b.cutFill);
        handler.AddFillIndex(b.cutFill);
        Json::Value pen(Json::objectValue);
        if (GetPenColorJSON(handler, b.cutFillPen, pen) == 0) object["cutPatternPenColor"] = pen;
        Json::Value background(Json::objectValue);
        if (GetPenColorJSON(handler, b.cutFillBackgroundPen, background) == 0)
            object["cutPatternBackgroundColor"] = background;
        object["cutPatternOrientation"] = OrientationText(b.cutFillOrientation);
        object["surfaceIndex"] = IndexValue(b.cutMaterial);
        handler.AddSurfaceIndex(b.cutMaterial);
        object["thermalConductivity"] = b.thermalConductivity;
        object["density"] = b.density;
        object["heatCapacity"] = b.heatCapacity;
        object["embodiedEnergy"] = b.embodiedEnergy;
        object["embodiedCarbon"] = b.embodiedCarbon;
        Log("Info: Building Material export success: '%s' #%d", LogText(name).c_str(), value);
        buildingMaterials.append(object);
    }
    return 0;
}

Int32 ImportBuildingMaterial(AttributeHandler& handler, const Json::Value& buildingMaterial)
{
    if (!buildingMaterial.isObject()) {
        ReportVerbose("Error: Building Material is not a json object.");
        return 6;
    }
    API_Attribute record{};
    API_BuildingMaterialType& b = record.buildingMaterial;
    GS::UniString name, id, description, manufacturer, orientation;
    Int32 fillId = 0, surfaceId = 0, senderId = 0;
    if (Int32 err = JsonGetUniString(buildingMaterial, "name", &name, true)) return err;
    if (Int32 err = JsonGetUniString(buildingMaterial, "id", &id, true)) return err;
    if (Int32 err = JsonGetUniString(buildingMaterial, "description", &description, true)) return err;
    if (Int32 err = JsonGetUniString(buildingMaterial, "manufacturer", &manufacturer, true)) return err;
    if (Int32 err = JsonGetInt(buildingMaterial, "connectionPriority", &b.connPriority, true)) return err;
    if (Int32 err = JsonGetInt(buildingMaterial, "cutPatternID", &fillId, true)) return err;
    API_AttributeIndex fill = MakeIndex(1);
    handler.fillMap.Get(fillId, &fill);
    b.cutFill = fill;
    if (Int32 err = ReadPenFromColorJSON(handler, buildingMaterial, "cutPatternPenColor", &b.cutFillPen)) return err;
    if (Int32 err = ReadPenFromColorJSON(handler, buildingMaterial, "cutPatternBackgroundColor",
                                         &b.cutFillBackgroundPen))
        return err;
    if (Int32 err = JsonGetUniString(buildingMaterial, "cutPatternOrientation", &orientation, true)) return err;
    b.cutFillOrientation = OrientationOf(orientation);
    if (Int32 err = JsonGetInt(buildingMaterial, "surfaceIndex", &surfaceId, true)) return err;
    API_AttributeIndex surface{};
    if (handler.surfaceMap.Get(surfaceId, &surface)) {
        b.cutMaterial = surface;
        b.hasCutMaterial = IndexValue(surface) != 0;
    }
    // A missing physical value is reported by its reader and imported as 0.
    JsonGetReal(buildingMaterial, "thermalConductivity", &b.thermalConductivity, true);
    JsonGetReal(buildingMaterial, "density", &b.density, true);
    JsonGetReal(buildingMaterial, "heatCapacity", &b.heatCapacity, true);
    JsonGetReal(buildingMaterial, "embodiedEnergy", &b.embodiedEnergy, true);
    JsonGetReal(buildingMaterial, "embodiedCarbon", &b.embodiedCarbon, true);
    if (Int32 err = JsonGetInt(buildingMaterial, "index", &senderId, true)) return err;

    name = CutToAttributeName(name);
    record.header.typeID = API_BuildingMaterialID;
    SetAttributeName(record.header, name);
    b.id = &id;
    b.description = &description;
    b.manufacturer = &manufacturer;
    AttributeDefGuard guard;
    const GSErrCode err = ACAPI_Attribute_Create(&record, &guard.defs);
    const Int32 index = IndexValue(record.header.index);
    if (err == NoError) {
        Log("Info: Building Material import success: '%s' #%d -> %d", LogText(name).c_str(), senderId, index);
    } else if (err == APIERR_ATTREXIST) {
        Log("Warning: Building Material is exist: '%s' #%d -> %d", LogText(name).c_str(), senderId, index);
    } else {
        Log("Error: ACAPI_Attribute_Create: %s", GetErrorName(err));
        return 12;
    }
    handler.buildingMaterialMap.Add(senderId, record.header.index);
    return 0;
}

Int32 ImportBuildingMaterials(AttributeHandler& handler, const Json::Value& section)
{
    if (!section.isArray()) {
        ReportVerbose("Error: BuildingMaterials section is not an array.");
        return 6;
    }
    for (Json::ArrayIndex i = 0; i < section.size(); ++i)
        if (Int32 err = ImportBuildingMaterial(handler, section[i])) return err;
    return 0;
}

Int32 AttributeHandler::ReadBuildingMaterials()
{
    UInt32 count = 0;
    if (ACAPI_Attribute_GetNum(API_BuildingMaterialID, &count) != NoError) count = 0;
    for (UInt32 i = 1; i <= count; ++i) {
        GS::UniString name;
        API_Attribute material{};
        material.header.typeID = API_BuildingMaterialID;
        material.header.index = MakeIndex(static_cast<Int32>(i));
        material.header.uniStringNamePtr = &name;
        const GSErrCode err = ACAPI_Attribute_Get(&material);
        if (err == APIERR_DELETED) continue;
        if (err != NoError) {
            ReportVerbose("Error: Building Material Attribute is not accessable.");
            return 12;
        }
        buildingMaterialNames.Add(material.header.index, name);
    }
    return 0;
}

std::optional<API_AttributeIndex> FindKeyByValue(const IndexNameTable& table, const GS::UniString& name)
{
    return table.FindKeyByValue(name);
}

API_AttributeIndex AttributeHandler::GetBuildingMaterialIndexByName(const GS::UniString& name) const
{
    // Host names are cut to the name limit, so the name is looked up as the host keeps it.
    return FindKeyByValue(buildingMaterialNames, CutToAttributeName(name)).value_or(MakeIndex(0));
}

API_AttributeIndex AttributeHandler::GetBuildingMaterialIndexByName(const char* utf8Name) const
{
    return GetBuildingMaterialIndexByName(GS::UniString(utf8Name != nullptr ? utf8Name : "", GS::CC_UTF8));
}
