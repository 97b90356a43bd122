// The "Composites" section: each composite's skins with separators between, a
// separator first and last, each separator with its line type and pen colour.
#include "AttributeDefGuards.hpp"
#include "AttributeSections.hpp"
#include "HostAttributeReads.hpp"

#include "GS/TypedHandles.hpp"
#include "Pellam/Base/Log.hpp"
#include "Pellam/Base/Units.hpp"

namespace {

// The flags are compared as whole values, so a skin carrying further bits falls through to the
// thickness rule. The limit is in metres: 0.005 gives "Membrane", 0.006 gives "Insulation".
const char* FunctionText(const API_CWallComponent& skin)
{
    if (skin.flagBits == APICWallComp_Core) return "Structure";
    if (skin.flagBits == APICWallComp_Finish) return "Finish1";
    return skin.fillThick < 0.006 ? "Membrane" : "Insulation";
}

// The comparison with 0 makes each member a JSON boolean. A bare masked number would be refused by
// ReadUsage when the composite is imported again.
Json::Value AvailableTypes(UInt32 flags)
{
    Json::Value types(Json::objectValue);
    types["forWall"] = (flags & APICWall_ForWall) != 0;
    types["forSlab"] = (flags & APICWall_ForSlab) != 0;
    types["forRoof"] = (flags & APICWall_ForRoof) != 0;
    types["forShell"] = (flags & APICWall_ForShell) != 0;
    return types;
}

AddonResult AppendSeparator(AttributeHandler& handler, const API_CWallLineComponent& line, Json::Value& components)
{
    Json::Value separator(Json::objectValue);
    separator["type"] = "Separator";
    Json::Value data(Json::objectValue);
    if (AddonResult err = GetCompositeLineJSON(handler, line.ltypeInde, line.linePen, data)) return err;
    separator["data"] = data;
    components.append(separator);
    return Status::OK;
}

Json::Value SkinObject(const API_CWallComponent& skin, const char* shellLayerType)
{
    Json::Value object(Json::objectValue);
    object["type"] = "BuildingMaterial";
    object["materialIndex"] = IndexValue(skin.buildingMaterial);
    object["function"] = FunctionText(skin);
    object["shellLayerType"] = shellLayerType;
    object["thickness"] = skin.fillThick * Units::kMillimetresPerMetre;
    return object;
}

// The skins of the composite's extended definition, each after its separator, and
// the last separator; each skin's building material is recorded for export.
AddonResult WriteComponents(AttributeHandler& handler, const API_Attribute& composite, Json::Value& components)
{
    const Int32 index = IndexValue(composite.header.index);
    AttributeDefExtGuard guard;
    if (GSErrCode err = ACAPI_Attribute_GetDefExt(API_CompWallID, composite.header.index, &guard.defs)) {
        Log("Error: ACAPI_Attribute_GetDefExt: 'GetCompositesJSON' #%d #%s", index, GetErrorName(err));
        return Status::Attribute;
    }
    const size_t n = composite.compWall.nComps > 0 ? static_cast<size_t>(composite.compWall.nComps) : 0;
    if (!GS::HandleHolds(guard.defs.cwall_compItems, n) || !GS::HandleHolds(guard.defs.cwall_compLItems, n + 1)) {
        Log("Error: ACAPI_Attribute_GetDefExt: 'GetCompositesJSON' #%d #%s", index, GetErrorName(APIERR_BADPARS));
        return Status::Attribute;
    }
    const API_CWallComponent* skins = n > 0 ? *guard.defs.cwall_compItems : nullptr;
    const API_CWallLineComponent* lines = *guard.defs.cwall_compLItems;
    // The core runs from the first to the last structural skin.
    size_t coreFirst = n, coreLast = n;
    for (size_t i = 0; i < n; ++i)
        if (skins[i].flagBits == APICWallComp_Core) {
            if (coreFirst == n) coreFirst = i;
            coreLast = i;
        }
    for (size_t i = 0; i < n; ++i) {
        if (AddonResult err = AppendSeparator(handler, lines[i], components)) return err;
        const API_CWallComponent& skin = skins[i];
        // A skin without a building material (-1) is written as it stands and records nothing.
        if (IndexValue(skin.buildingMaterial) > 0) handler.AddBuildingMaterialIndex(skin.buildingMaterial);
        const char* shell = "Interior";
        if (coreFirst != n) shell = i < coreFirst ? "Exterior" : (i <= coreLast ? "Core" : "Interior");
        components.append(SkinObject(skin, shell));
    }
    return AppendSeparator(handler, lines[n], components);
}

}  // namespace

AddonResult GetCompositeLineJSON(AttributeHandler& handler, API_AttributeIndex linetype, Int16 pen, Json::Value& data)
{
    const Int32 value = IndexValue(linetype);
    GS::UniString name;
    API_Attribute line{};
    line.header.typeID = API_LinetypeID;
    line.header.index = linetype;
    line.header.uniStringNamePtr = &name;
    if (GSErrCode err = ACAPI_Attribute_Get(&line)) {
        Log("Error: ACAPI_Attribute_Get: 'GetCompositeLineJSON' #%d #%s", value, GetErrorName(err));
        return Status::Attribute;
    }
    Json::Value lineType(Json::objectValue);
    lineType["name"] = JsonText(name);
    if (line.linetype.type == APILine_DashedLine) {
        lineType["type"] = "DASHED";
        lineType["period"] = line.linetype.period;
        AttributeDefGuard guard;
        if (GSErrCode err = ACAPI_Attribute_GetDef(API_LinetypeID, linetype, &guard.defs)) {
            Log("Error: ACAPI_Attribute_GetDef: 'GetCompositeLineJSON' #%d #%s", value, GetErrorName(err));
            return Status::Attribute;
        }
        Json::Value dashes(Json::arrayValue);
        const size_t n = line.linetype.nItems > 0 ? static_cast<size_t>(line.linetype.nItems) : 0;
        if (GS::HandleHolds(guard.defs.ltype_dashItems, n)) {
            double begin = 0.0;
            for (size_t i = 0; i < n; ++i) {
                const API_DashItems& item = (*guard.defs.ltype_dashItems)[i];
                Json::Value dash(Json::objectValue);
                dash["begin"] = begin;
                dash["length"] = item.dash;
                dashes.append(dash);
                begin += item.dash + item.gap;
            }
        }
        lineType["dashes"] = dashes;
    } else {
        lineType["type"] = "SOLID";
    }
    data["lineType"] = lineType;
    Json::Value color(Json::objectValue);
    if (GetPenColorJSON(handler, pen, color) == Status::OK) data["color"] = color;
    Log("Info: Line export success: '%s' #%d", LogText(name).c_str(), value);
    return Status::OK;
}

AddonResult GetCompositesJSON(AttributeHandler& handler, Json::Value& composites)
{
    return WriteRecorded(handler.usedComposites, API_CompWallID, "GetCompositesJSON",
                         [&](const API_Attribute& composite, const GS::UniString& name, Int32 index) -> AddonResult {
                             Json::Value object(Json::objectValue);
                             object["index"] = index;
                             object["name"] = JsonText(name);
                             object["availableTypes"] = AvailableTypes(composite.header.flags);
                             Json::Value components(Json::arrayValue);
                             if (AddonResult err = WriteComponents(handler, composite, components)) return err;
                             object["components"] = components;
                             Log("Info: Composite export success: '%s' #%d", LogText(name).c_str(), index);
                             composites.append(object);
                             return Status::OK;
                         });
}
