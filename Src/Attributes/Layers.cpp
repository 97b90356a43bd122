// Layers: found by name or created; an existing layer is unlocked and shown and
// keeps its intersection group.
#include "AttributeSections.hpp"
#include "AttributeText.hpp"

#include "GS/Guid.hpp"
#include "Pellam/JsonReaders.hpp"
#include "Pellam/Log.hpp"

namespace {

constexpr UInt32 kHiddenOrLocked = APILay_Hidden | APILay_Locked;

// "archicadId" is optional and not used, but a text must be a GUID; the null
// GUID's text, which the writer gives the first layer, is accepted.
Int32 CheckLayerGuid(const Json::Value& layer)
{
    const Json::Value& value = layer["archicadId"];
    if (!value.isString()) return 0;
    GS::Guid guid;
    if (guid.ConvertFromString(value.asString().c_str())) return 0;
    ReportVerboseKeyed("Error: %s parameter in json object is malformed, it should be valid guid.", "archicadId");
    return 6;
}

}  // namespace

Int32 GetLayersJSON(AttributeHandler& handler, Json::Value& layers)
{
    for (API_AttributeIndex index : handler.usedLayers.ToVector()) {
        const Int32 value = IndexValue(index);
        if (value == 0) {
            Log("Warning: Index is null: 'GetLayersJSON'");
            continue;
        }
        Json::Value object(Json::objectValue);
        GS::UniString name;
        if (value == 1) {
            name = GS::UniString("ArchiCAD");
            object["name"] = "ArchiCAD";
            object["index"] = 1;
            object["priority"] = 1;
            object["archicadId"] = GS::NULLGuid.ToString();
        } else {
            API_Attribute layer{};
            layer.header.typeID = API_LayerID;
            layer.header.index = index;
            layer.header.uniStringNamePtr = &name;
            if (ACAPI_Attribute_Get(&layer) != NoError) return 12;
            object["name"] = JsonText(name);
            object["index"] = value;
            object["priority"] = layer.layer.conClassId;
            object["archicadId"] = APIGuid2GSGuid(layer.header.guid).ToString();
        }
        Log("Info: Layer export success: '%s' #%d", LogText(name).c_str(), value);
        layers.append(object);
    }
    return 0;
}

Int32 ImportLayer(AttributeHandler& handler, const Json::Value& layer)
{
    Int32 priority = 0;
    Int32 id = 0;
    GS::UniString name;
    if (Int32 err = JsonGetInt(layer, "priority", &priority, true)) return err;
    if (Int32 err = JsonGetInt(layer, "index", &id, true)) return err;
    if (Int32 err = JsonGetUniString(layer, "name", &name, true)) return err;
    if (Int32 err = CheckLayerGuid(layer)) return err;

    name = CutToAttributeName(name);
    API_Attribute record{};
    record.header.typeID = API_LayerID;
    SetAttributeName(record.header, name);
    API_Attr_Head search = record.header;
    const GSErrCode found = ACAPI_Attribute_Search(&search);
    if (found == NoError) {
        record.header.index = search.index;
        if (GSErrCode err = ACAPI_Attribute_Get(&record)) {
            Log("Error: ACAPI_Attribute_Get: %s", GetErrorName(err));
            return 12;
        }
        const Int32 index = IndexValue(record.header.index);
        // The first layer is never changed; another only when a flag really changes.
        if (index != 1 && (record.header.flags & kHiddenOrLocked) != 0) {
            record.header.flags &= ~kHiddenOrLocked;
            if (GSErrCode err = ACAPI_Attribute_Modify(&record, nullptr)) {
                Log("Error: ACAPI_Attribute_Modify: #%s", GetErrorName(err));
                return 12;
            }
            Log("Info: Layer is modified: '%s' #%d -> %d", LogText(name).c_str(), id, index);
        } else {
            Log("Info: Layer is exist: '%s' #%d -> %d", LogText(name).c_str(), id, index);
        }
    } else if (found == APIERR_BADNAME) {
        record.layer.conClassId = priority;
        const GSErrCode err = ACAPI_Attribute_Create(&record, nullptr);
        const Int32 index = IndexValue(record.header.index);
        if (err == APIERR_ATTREXIST) {
            Log("Warning: Layer is exist: '%s' #%d -> %d", LogText(name).c_str(), id, index);
        } else if (err != NoError) {
            Log("Error: ACAPI_Attribute_Create: %s", GetErrorName(err));
            return 12;
        }
        Log("Info: Layer import success: '%s' #%d -> %d", LogText(name).c_str(), id, index);
    } else {
        Log("Error: ACAPI_Attribute_Search: #%s", GetErrorName(found));
        return 12;
    }
    handler.layerMap.Add(id, record.header.index);
    return 0;
}

Int32 ImportLayers(AttributeHandler& handler, const Json::Value& section)
{
    if (section.isNull()) return 0;
    if (!section.isArray()) return 6;
    for (Json::ArrayIndex i = 0; i < section.size(); ++i)
        if (Int32 err = ImportLayer(handler, section[i])) return err;
    return 0;
}
