// Building materials: the "BuildingMaterials" section both ways, and the table of
// the host's building materials by index and name.
#include "AttributeDefGuards.hpp"
#include "AttributeSections.hpp"
#include "HostAttributeReads.hpp"

#include "Pellam/Base/JsonReaders.hpp"
#include "Pellam/Base/Log.hpp"

namespace {

// With false, a name that is already taken gets the warning line alone, without the success line
// after it.
constexpr CreateLines kBuildingMaterialLines{"Building Material", "import", false};

// A value other than the two origins is written as FITTOSKIN.
const char* OrientationText(Int32 orientation)
{
    switch (orientation) {
        case APIBMat_ProjectOrigin: return "PROJECTORIGIN";
        case APIBMat_ElementOrigin: return "ELEMENTORIGIN";
        default: return "FITTOSKIN";
    }
}

// An unknown text falls back to the project origin, unlike the export, whose fallback is
// FITTOSKIN. The three texts the export writes are each read back to their own value.
Int32 OrientationOf(const GS::UniString& text)
{
    if (text == GS::UniString("ELEMENTORIGIN")) return APIBMat_ElementOrigin;
    if (text == GS::UniString("FITTOSKIN")) return APIBMat_FitToSkin;
    return APIBMat_ProjectOrigin;
}

}  // namespace

AddonResult GetBuildingMaterialsJSON(AttributeHandler& handler, Json::Value& buildingMaterials)
{
    GS::UniString id, manufacturer, description;
    const auto handTexts = [&](API_Attribute& material) {
        id.Clear();
        manufacturer.Clear();
        description.Clear();
        material.buildingMaterial.id = &id;
        material.buildingMaterial.manufacturer = &manufacturer;
        material.buildingMaterial.description = &description;
    };
    return WriteRecorded(handler.usedBuildingMaterials, API_BuildingMaterialID, "GetBuildingMaterialsJSON", handTexts,
                         [&](const API_Attribute& material, const GS::UniString& name, Int32 index) -> AddonResult {
                             const API_BuildingMaterialType& b = material.buildingMaterial;
                             Json::Value object(Json::objectValue);
                             object["index"] = index;
                             object["name"] = JsonText(name);
                             object["id"] = JsonText(id);
                             object["manufacturer"] = JsonText(manufacturer);
                             object["description"] = JsonText(description);
                             object["connectionPriority"] = b.connPriority;
                             object["cutPatternID"] = IndexValue(b.cutFill);
                             handler.AddFillIndex(b.cutFill);
                             Json::Value pen(Json::objectValue);
                             if (GetPenColorJSON(handler, b.cutFillPen, pen) == Status::OK)
                                 object["cutPatternPenColor"] = pen;
                             Json::Value background(Json::objectValue);
                             if (GetPenColorJSON(handler, b.cutFillBackgroundPen, background) == Status::OK)
                                 object["cutPatternBackgroundColor"] = background;
                             object["cutPatternOrientation"] = OrientationText(b.cutFillOrientation);
                             object["surfaceIndex"] = IndexValue(b.cutMaterial);
                             handler.AddSurfaceIndex(b.cutMaterial);
                             object["thermalConductivity"] = b.thermalConductivity;
                             object["density"] = b.density;
                             object["heatCapacity"] = b.heatCapacity;
                             object["embodiedEnergy"] = b.embodiedEnergy;
                             object["embodiedCarbon"] = b.embodiedCarbon;
                             Log("Info: Building Material export success: '%s' #%d", LogText(name).c_str(), index);
                             buildingMaterials.append(object);
                             return Status::OK;
                         });
}

AddonResult ImportBuildingMaterial(AttributeHandler& handler, const Json::Value& buildingMaterial)
{
    if (!buildingMaterial.isObject()) return Refuse("Error: Building Material is not a json object.");
    API_Attribute record{};
    API_BuildingMaterialType& b = record.buildingMaterial;
    GS::UniString name, id, description, manufacturer, orientation;
    Int32 fillId = 0, surfaceId = 0, senderId = 0;
    if (AddonResult err = JsonGetUniString(buildingMaterial, "name", &name, true)) return err;
    if (AddonResult err = JsonGetUniString(buildingMaterial, "id", &id, true)) return err;
    if (AddonResult err = JsonGetUniString(buildingMaterial, "description", &description, true)) return err;
    if (AddonResult err = JsonGetUniString(buildingMaterial, "manufacturer", &manufacturer, true)) return err;
    if (AddonResult err = JsonGetInt(buildingMaterial, "connectionPriority", &b.connPriority, true)) return err;
    if (AddonResult err = JsonGetInt(buildingMaterial, "cutPatternID", &fillId, true)) return err;
    API_AttributeIndex fill = MakeIndex(1);
    handler.fillMap.Get(fillId, &fill);
    b.cutFill = fill;
    if (AddonResult err = ReadPenFromColorJSON(handler, buildingMaterial, "cutPatternPenColor", &b.cutFillPen))
        return err;
    if (AddonResult err = ReadPenFromColorJSON(handler, buildingMaterial, "cutPatternBackgroundColor",
                                               &b.cutFillBackgroundPen))
        return err;
    if (AddonResult err = JsonGetUniString(buildingMaterial, "cutPatternOrientation", &orientation, true)) return err;
    b.cutFillOrientation = OrientationOf(orientation);
    if (AddonResult err = JsonGetInt(buildingMaterial, "surfaceIndex", &surfaceId, true)) return err;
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
    if (AddonResult err = JsonGetInt(buildingMaterial, "index", &senderId, true)) return err;

    name = CutToAttributeName(name);
    record.header.typeID = API_BuildingMaterialID;
    SetAttributeName(record.header, name);
    b.id = &id;
    b.description = &description;
    b.manufacturer = &manufacturer;
    AttributeDefGuard guard;
    const GSErrCode err = ACAPI_Attribute_Create(&record, &guard.defs);
    if (AddonResult result = LogCreateResult(err, kBuildingMaterialLines, name, senderId, record.header.index))
        return result;
    handler.buildingMaterialMap.Add(senderId, record.header.index);
    return Status::OK;
}

AddonResult ImportBuildingMaterials(AttributeHandler& handler, const Json::Value& section)
{
    if (!section.isArray()) return Refuse("Error: BuildingMaterials section is not an array.");
    for (Json::ArrayIndex i = 0; i < section.size(); ++i)
        if (AddonResult err = ImportBuildingMaterial(handler, section[i])) return err;
    return Status::OK;
}

AddonResult AttributeHandler::ReadBuildingMaterials()
{
    return ReadNameTable(API_BuildingMaterialID, buildingMaterialNames,
                         "Error: Building Material Attribute is not accessable.");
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
    // A null pointer is looked up as an empty name, so that it never reaches the text's
    // constructor.
    return GetBuildingMaterialIndexByName(GS::UniString(utf8Name != nullptr ? utf8Name : "", GS::CC_UTF8));
}
