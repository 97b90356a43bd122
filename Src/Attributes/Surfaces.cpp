// Surfaces: written with capitalised keys, read with lower camel case keys; a
// surface whose name exists already is reused unchanged.
#include "AttributeDefGuards.hpp"
#include "AttributeSections.hpp"
#include "HostAttributeReads.hpp"

#include "Pellam/Base/JsonReaders.hpp"
#include "Pellam/Base/Log.hpp"

namespace {

constexpr CreateLines kSurfaceLines{"Surface", "import", true};

// Components are truncated to 0 to 255, as for pens: 0.5 gives 127. The keys are capitalised here,
// unlike the "red", "green" and "blue" of pen colours.
Json::Value SurfaceColor(const API_RGBColor& rgb)
{
    Json::Value color(Json::objectValue);
    color["Type"] = "NORMAL";
    color["Red"] = static_cast<Int32>(rgb.f_red * 255.0);
    color["Green"] = static_cast<Int32>(rgb.f_green * 255.0);
    color["Blue"] = static_cast<Int32>(rgb.f_blue * 255.0);
    return color;
}

AddonResult ReadColor(const Json::Value& surface, const char* key, API_RGBColor& rgb)
{
    double components[3] = {0.0, 0.0, 0.0};
    if (AddonResult err = JsonGetColor(surface, key, components)) return err;
    rgb = API_RGBColor{components[0], components[1], components[2]};
    return Status::OK;
}

// The surface as the writer gives it; its fill is recorded for the patterns section.
Json::Value SurfaceObject(AttributeHandler& handler, const API_MaterialType& m, const GS::UniString& name, Int32 index)
{
    Json::Value object(Json::objectValue);
    object["index"] = index;
    object["Name"] = JsonText(name);
    object["SurfaceColor"] = SurfaceColor(m.surfaceRGB);
    object["SpecularColor"] = SurfaceColor(m.specularRGB);
    object["EmissionColor"] = SurfaceColor(m.emissionRGB);
    object["AmbientReflection"] = m.ambientPc;
    object["DiffuseReflection"] = m.diffusePc;
    object["SpecularReflection"] = m.specularPc;
    object["Transparency"] = m.transpPc;
    object["TransparencyAttenuation"] = m.transpAtt;
    object["Shine"] = m.shine;
    object["EmissionAttenuation"] = m.emissionAtt;
    // Host fill indices start at 1, so anything lower is written as -1 and records no fill.
    if (IndexValue(m.ifill) >= 1) {
        handler.AddFillIndex(m.ifill);
        object["SurfacePatternID"] = IndexValue(m.ifill);
    } else {
        object["SurfacePatternID"] = -1;
    }
    return object;
}

}  // namespace

AddonResult GetSurfacesJSON(AttributeHandler& handler, Json::Value& surfaces)
{
    return WriteRecorded(handler.usedSurfaces, API_MaterialID, "GetSurfacesJSON",
                         [&](API_Attribute& surface, const GS::UniString& name, Int32 index) -> AddonResult {
                             delete surface.material.texture.fileLoc;  // the read hands it to us
                             surface.material.texture.fileLoc = nullptr;
                             surfaces.append(SurfaceObject(handler, surface.material, name, index));
                             Log("Info: Surface export success: '%s' #%d", LogText(name).c_str(), index);
                             return Status::OK;
                         });
}

AddonResult ImportSurface(AttributeHandler& handler, const Json::Value& surface)
{
    if (!surface.isObject()) return Refuse("Error: Surface is not a json object.");
    Int32 id = 0;
    GS::UniString name;
    API_Attribute record{};
    API_MaterialType& m = record.material;
    if (AddonResult err = JsonGetInt(surface, "index", &id, true)) return err;
    if (AddonResult err = JsonGetUniString(surface, "name", &name, true)) return err;
    if (AddonResult err = JsonGetShort(surface, "ambientReflection", &m.ambientPc, true)) return err;
    if (AddonResult err = JsonGetShort(surface, "diffuseReflection", &m.diffusePc, true)) return err;
    if (AddonResult err = JsonGetShort(surface, "emissionAttenuation", &m.emissionAtt, true)) return err;
    if (AddonResult err = ReadColor(surface, "emissionColor", m.emissionRGB)) return err;
    if (AddonResult err = JsonGetShort(surface, "shine", &m.shine, true)) return err;
    if (AddonResult err = ReadColor(surface, "specularColor", m.specularRGB)) return err;
    if (AddonResult err = JsonGetShort(surface, "specularReflection", &m.specularPc, true)) return err;
    if (AddonResult err = ReadColor(surface, "surfaceColor", m.surfaceRGB)) return err;
    if (AddonResult err = JsonGetShort(surface, "transparency", &m.transpPc, true)) return err;
    if (AddonResult err = JsonGetShort(surface, "transparencyAttenuation", &m.transpAtt, true)) return err;
    Int32 fillId = 0;
    if (AddonResult err = JsonGetInt(surface, "surfacePatternID", &fillId, true)) return err;

    name = CutToAttributeName(name);
    record.header.typeID = API_MaterialID;
    SetAttributeName(record.header, name);
    API_Attr_Head search = record.header;
    if (ACAPI_Attribute_Search(&search) == NoError) {
        record.header.index = search.index;
        Log("Info: Surface is exist: '%s' #%d -> %d", LogText(name).c_str(), id, IndexValue(search.index));
    } else {
        API_AttributeIndex fill = MakeIndex(1);
        handler.fillMap.Get(fillId, &fill);
        m.ifill = fill;
        m.fillCol = -1;
        AttributeDefGuard guard;
        const GSErrCode err = ACAPI_Attribute_Create(&record, &guard.defs);
        if (AddonResult result = LogCreateResult(err, kSurfaceLines, name, id, record.header.index)) return result;
    }
    handler.surfaceMap.Add(id, record.header.index);
    return Status::OK;
}

AddonResult ImportSurfaces(AttributeHandler& handler, const Json::Value& section)
{
    if (!section.isArray()) return Refuse("Error: Surfaces section is not an array.");
    for (Json::ArrayIndex i = 0; i < section.size(); ++i)
        if (AddonResult err = ImportSurface(handler, section[i])) return err;
    return Status::OK;
}
