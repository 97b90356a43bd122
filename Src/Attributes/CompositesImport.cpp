// Composites read into new composites or into changes of existing ones, with
// their separator line types created or reused by name; and the table of the
// host's composites by index and name.
#include "AttributeDefGuards.hpp"
#include "AttributeSections.hpp"
#include "CompositeLoad.hpp"
#include "HostAttributeReads.hpp"

#include "GS/MemoryHandle.hpp"
#include "Pellam/Base/JsonReaders.hpp"
#include "Pellam/Base/Log.hpp"

namespace {

constexpr Json::ArrayIndex kMaxSkins = 32767;  // the host's skin count is a signed 16-bit number

constexpr CreateLines kCompositeLines{"Composite", "import", false};
constexpr CreateLines kLineLines{"Line", "import", false};

// One usage bit from a boolean member; false when the member is not a boolean.
bool ReadUsage(const Json::Value& types, const char* key, UInt32 bit, API_Attribute& composite)
{
    // A missing key reads as a JSON null, which is not a boolean, so each usage must be given
    // explicitly. The callers make sure first that types is an object.
    const Json::Value& v = types[key];
    if (!v.isBool()) return false;
    if (v.asBool()) composite.header.flags |= bit;
    else composite.header.flags &= ~bit;
    return true;
}

// Several names share one flag: "Finish2" and "Substrate" are exported again as "Finish1".
// "Membrane", "Insulation" and unknown names give 0, and the export then chooses between the first
// two by thickness.
Int16 SkinFlags(const GS::UniString& function)
{
    if (function == GS::UniString("Structure")) return APICWallComp_Core;
    if (function == GS::UniString("Finish1") || function == GS::UniString("Finish2") ||
        function == GS::UniString("Substrate"))
        return APICWallComp_Finish;
    return 0;
}

// The sender's building material of a skin: through the sender-id map first,
// then among the host's building materials, else none.
API_AttributeIndex SkinMaterial(AttributeHandler& handler, Int32 materialIndex)
{
    API_AttributeIndex mapped{};
    // The map goes first because the sender's number may belong to a different material in this
    // host. If the sender's 12 was mapped to 40, the skin gets 40 even when the host has a 12 of
    // its own.
    if (handler.buildingMaterialMap.Get(materialIndex, &mapped)) return mapped;
    if (handler.buildingMaterialNames.ContainsIndex(MakeIndex(materialIndex))) return MakeIndex(materialIndex);
    Log("Warning: Composite / Component building material is unknown: #%d", materialIndex);
    // An unknown material does not stop the import; the skin is kept with index -1, a value the
    // export accepts too.
    return MakeIndex(-1);
}

AddonResult DefaultSeparator(AttributeHandler& handler, API_CWallLineComponent& line)
{
    if (AddonResult err = ImportSeparatorLineType(handler, handler.defaultSeparatorLine, &line.ltypeInde)) return err;
    return FindNearestPen(handler.penColors, 0, 0, 0, &line.linePen);
}

}  // namespace

AddonResult ReadCompositeAvailableTypes(const Json::Value& availableTypes, API_Attribute& composite)
{
    if (!availableTypes.isObject()) return Refuse("Error: Available types of composite is not a json object.");
    if (!ReadUsage(availableTypes, "forWall", APICWall_ForWall, composite))
        return Refuse("Error: Composite type ForWall is not a json boolean value.");
    const Json::Value& slab = availableTypes["forSlab"];
    if (!slab.isBool()) return Refuse("Error: Composite type ForSlab is not a json boolean value.");
    if (slab.asBool()) {
        composite.header.flags |= APICWall_ForSlab;
    } else if (!availableTypes.isMember("forCeiling")) {
        composite.header.flags &= ~APICWall_ForSlab;  // what the writer gives: no "forCeiling" beside a false "forSlab"
    } else if (!ReadUsage(availableTypes, "forCeiling", APICWall_ForSlab, composite)) {
        return Refuse("Error: Composite type ForCeiling is not a json boolean value.");
    }
    if (!ReadUsage(availableTypes, "forRoof", APICWall_ForRoof, composite))
        return Refuse("Error: Composite type ForRoof is not a json boolean value.");
    if (!ReadUsage(availableTypes, "forShell", APICWall_ForShell, composite))
        return Refuse("Error: Composite type ForShell is not a json boolean value.");
    return Status::OK;
}

AddonResult ImportSeparatorLineType(AttributeHandler&, const Json::Value& lineType, API_AttributeIndex* index)
{
    if (!lineType.isObject()) return Refuse("Error: Composite / Component Separator LineType is not a json object.");
    API_Attribute record{};
    record.header.typeID = API_LinetypeID;
    record.header.flags = 1;
    GS::UniString name, type;
    if (AddonResult err = JsonGetUniString(lineType, "name", &name, true)) return err;
    name = CutToAttributeName(name);
    SetAttributeName(record.header, name);
    if (AddonResult err = JsonGetUniString(lineType, "type", &type, true)) return err;
    AttributeDefGuard guard;
    if (type == GS::UniString("DASHED")) {
        record.linetype.type = APILine_DashedLine;
        if (AddonResult err = JsonGetReal(lineType, "period", &record.linetype.period, true)) return err;
        const Json::Value& dashes = lineType["dashes"];
        if (!dashes.isArray()) return Refuse("Error: Composite / Components Separator Line Dashes is not an array.");
        const Json::ArrayIndex n = dashes.size();
        GSHandle items = BMAllocateHandle(static_cast<GSSize>(n * sizeof(API_DashItems)), ALLOCATE_CLEAR, 0);
        if (items == nullptr)
            return Refuse("Error: cannot allocate memory for Composite / Component Separator Line.", Status::MemoryFull);
        guard.defs.ltype_dashItems = reinterpret_cast<API_DashItems**>(items);
        for (Json::ArrayIndex i = 0; i < n; ++i) {
            double length = 0.0, begin = 0.0, next = record.linetype.period;
            if (AddonResult err = JsonGetReal(dashes[i], "length", &length, true)) return err;
            if (AddonResult err = JsonGetReal(dashes[i], "begin", &begin, true)) return err;
            if (i + 1 < n)
                if (AddonResult err = JsonGetReal(dashes[i + 1], "begin", &next, true)) return err;
            (*guard.defs.ltype_dashItems)[i] = API_DashItems{length, next - (begin + length)};
        }
        record.linetype.nItems = static_cast<Int32>(n);
    } else {
        record.linetype.type = APILine_SolidLine;
    }
    const GSErrCode err = ACAPI_Attribute_Create(&record, &guard.defs);
    if (AddonResult result = LogCreateResult(err, kLineLines, name, std::nullopt, record.header.index)) return result;
    *index = record.header.index;
    return Status::OK;
}

AddonResult ReadCompositeComponents(AttributeHandler& handler, const Json::Value& components, Int16* skins,
                                    double* totalThickness, API_AttributeDefExt& defs)
{
    *skins = 0;
    *totalThickness = 0.0;
    if (!components.isArray()) return Refuse("Error: Composite / Components section is not an array.");
    const Json::ArrayIndex size = components.size();
    Json::ArrayIndex n = 0;
    for (Json::ArrayIndex i = 0; i < size; ++i) {
        GS::UniString type;
        if (AddonResult err = JsonGetUniString(components[i], "type", &type, true)) return err;
        if (type == GS::UniString("BuildingMaterial")) ++n;
        else if (type != GS::UniString("Separator")) return Refuse("Error: Composite / Component Type is invalid.");
    }
    if (n > kMaxSkins) return Refuse("Error: Composite / Components section holds more skins than a composite can.");
    GSHandle skinBlock = BMAllocateHandle(static_cast<GSSize>(n * sizeof(API_CWallComponent)), ALLOCATE_CLEAR, 0);
    GSHandle lineBlock =
        BMAllocateHandle(static_cast<GSSize>((n + 1) * sizeof(API_CWallLineComponent)), ALLOCATE_CLEAR, 0);
    defs.cwall_compItems = reinterpret_cast<API_CWallComponent**>(skinBlock);
    defs.cwall_compLItems = reinterpret_cast<API_CWallLineComponent**>(lineBlock);
    if (skinBlock == nullptr || lineBlock == nullptr)
        return Refuse("Error: cannot allocate memory for Composite / Components.", Status::MemoryFull);

    Json::ArrayIndex k = 0;
    bool previousWasSeparator = false;
    for (Json::ArrayIndex i = 0; i < size; ++i) {
        const Json::Value& component = components[i];
        API_CWallLineComponent& line = (*defs.cwall_compLItems)[k];
        if (component["type"].asString() == "Separator") {
            if (previousWasSeparator)
                return Refuse("Error: Composite / Components order of Separators and Building Materials is invalid.");
            const Json::Value& data = component["data"];
            if (!data.isObject()) return Refuse("Error: Composite / Component Separator data is not a json object.");
            if (AddonResult err = ImportSeparatorLineType(handler, data["lineType"], &line.ltypeInde)) return err;
            if (AddonResult err = ReadPenFromColorJSON(handler, data, "color", &line.linePen)) return err;
            previousWasSeparator = true;
            continue;
        }
        if (!previousWasSeparator)
            if (AddonResult err = DefaultSeparator(handler, line)) return err;
        API_CWallComponent& skin = (*defs.cwall_compItems)[k];
        Int32 materialIndex = 0;
        GS::UniString function;
        if (AddonResult err = JsonGetInt(component, "materialIndex", &materialIndex, true)) return err;
        skin.buildingMaterial = SkinMaterial(handler, materialIndex);
        skin.framePen = 1;
        if (AddonResult err = JsonGetUniString(component, "function", &function, true)) return err;
        skin.flagBits = SkinFlags(function);
        if (AddonResult err = JsonGetLength(component, "thickness", &skin.fillThick, true)) return err;
        *totalThickness += skin.fillThick;
        ++k;
        previousWasSeparator = false;
    }
    if (!previousWasSeparator)
        if (AddonResult err = DefaultSeparator(handler, (*defs.cwall_compLItems)[k])) return err;
    *skins = static_cast<Int16>(n);
    return Status::OK;
}

AddonResult ImportComposite(AttributeHandler& handler, const Json::Value& composite, bool change)
{
    API_AttributeIndex ignored{};
    return ImportComposite(handler, composite, change, &ignored);
}

AddonResult ImportComposite(AttributeHandler& handler, const Json::Value& composite, bool change,
                            API_AttributeIndex* hostIndex)
{
    if (!composite.isObject()) return Refuse("Error: Composite is not a json object.");
    API_Attribute record{};
    record.header.typeID = API_CompWallID;
    AttributeDefExtGuard guard;
    GS::UniString oldName, name;
    if (change) {
        if (AddonResult err = JsonGetUniString(composite, "oldName", &oldName, true)) return err;
        oldName = CutToAttributeName(oldName);
        SetAttributeName(record.header, oldName);
        if (GSErrCode err = ACAPI_Attribute_Get(&record)) {
            Log("Error: ACAPI_Attribute_Get: %s", GetErrorName(err));
            return Status::Attribute;
        }
    }
    if (AddonResult err = JsonGetUniString(composite, "name", &name, true)) return err;
    name = CutToAttributeName(name);
    SetAttributeName(record.header, name);
    if (AddonResult err = ReadCompositeAvailableTypes(composite["availableTypes"], record)) return err;
    Int16 skins = 0;
    double total = 0.0;
    if (AddonResult err = ReadCompositeComponents(handler, composite["components"], &skins, &total, guard.defs))
        return err;
    record.compWall.nComps = skins;
    record.compWall.totalThick = total;
    Int32 id = 0;
    if (AddonResult err = JsonGetInt(composite, "index", &id, true)) return err;

    if (change) {
        if (GSErrCode err = ACAPI_Attribute_ModifyExt(&record, &guard.defs)) {
            Log("Error: ACAPI_Attribute_Create: %s", GetErrorName(err));
            return Status::Attribute;
        }
        Log("Info: Composite modify success: '%s' #%d -> %d", LogText(name).c_str(), id,
            IndexValue(record.header.index));
    } else {
        const GSErrCode err = ACAPI_Attribute_CreateExt(&record, &guard.defs);
        if (AddonResult result = LogCreateResult(err, kCompositeLines, name, id, record.header.index)) return result;
    }
    handler.compositeMap.Add(id, record.header.index);
    *hostIndex = record.header.index;
    return Status::OK;
}

AddonResult ImportComposites(AttributeHandler& handler, const Json::Value& section, bool change)
{
    if (!section.isArray()) return Refuse("Error: Composites section is not an array.");
    for (Json::ArrayIndex i = 0; i < section.size(); ++i)
        if (AddonResult err = ImportComposite(handler, section[i], change)) return err;
    return Status::OK;
}

AddonResult AttributeHandler::ReadComposites()
{
    return ReadNameTable(API_CompWallID, compositeNames, "Error: Composite Attribute is not accessable.");
}

AddonResult LoadCompositeChecked(AttributeHandler& handler, const Json::Value& composite)
{
    const Json::Value& nameValue = composite["name"];
    const GS::UniString name =
        CutToAttributeName(GS::UniString(nameValue.isString() ? nameValue.asString() : std::string(), GS::CC_UTF8));
    if (nameValue.isString() && handler.compositeNames.ContainsName(name)) return Status::OK;
    API_AttributeIndex index{};
    if (AddonResult err = ImportComposite(handler, composite, false, &index)) return err;
    handler.compositeNames.Add(index, name);
    return Status::OK;
}

// True only when this call made the composite; an existing name gives false just as a failure
// does. The name is tested here as well because LoadCompositeChecked returns Status::OK both for a
// composite it made and for one it found.
bool LoadComposite(AttributeHandler& handler, const Json::Value& composite)
{
    // Must come before the member access below, which jsoncpp does not allow on an array, a string
    // or a number.
    if (!composite.isObject()) return false;
    const Json::Value& nameValue = composite["name"];
    if (nameValue.isString() &&
        handler.compositeNames.ContainsName(CutToAttributeName(GS::UniString(nameValue.asString(), GS::CC_UTF8))))
        return false;
    return LoadCompositeChecked(handler, composite) == Status::OK;
}
