// Layers: found by name or created; an existing layer is unlocked and shown and
// keeps its intersection group. The host's first layer cannot be changed and is
// used as it is.
#include "AttributeResults.hpp"
#include "AttributeSections.hpp"
#include "AttributeText.hpp"
#include "HostAttributeReads.hpp"

#include "GS/Guid.hpp"
#include "Pellam/Base/JsonReaders.hpp"
#include "Pellam/Base/Log.hpp"

namespace {

constexpr UInt32 kHiddenOrLocked = APILay_Hidden | APILay_Locked;
constexpr CreateLines kLayerLines{"Layer", "import", true};
constexpr const char* kFirstLayerName = "ArchiCAD";

// "archicadId" is optional and not used, but a text must be a GUID; the null
// GUID's text, which the writer gives the first layer, is accepted.
AddonResult CheckLayerGuid(const Json::Value& layer)
{
    const Json::Value& value = layer["archicadId"];
    if (!value.isString()) return Status::OK;
    GS::Guid guid;
    if (guid.ConvertFromString(value.asString().c_str())) return Status::OK;
    return Refuse("Error: archicadId parameter in json object is malformed, it should be valid guid.");
}

// The object the writer gives the host's first layer, whatever that layer is
// called: it stands for the receiving host's first layer and creates none.
bool IsWrittenFirstLayer(const Json::Value& layer, const GS::UniString& name)
{
    const Json::Value& id = layer["archicadId"];
    return name == GS::UniString(kFirstLayerName) && id.isString() && id.asString() == GS::NULLGuid.ToString();
}

// The layer that exists under the name, shown and unlocked and written back even
// when it already was both; its intersection group stays. The host refuses any
// change to its first layer, which is used as it stands.
AddonResult ShowAndUnlock(API_Attribute& record, const GS::UniString& name, Int32 id)
{
    if (GSErrCode err = ACAPI_Attribute_Get(&record)) {
        Log("Error: ACAPI_Attribute_Get: %s", GetErrorName(err));
        return Status::Attribute;
    }
    const Int32 index = IndexValue(record.header.index);
    if (index == 1) {
        Log("Info: Layer is used unchanged: '%s' #%d -> %d", LogText(name).c_str(), id, index);
        return Status::OK;
    }
    record.header.flags &= ~kHiddenOrLocked;
    if (GSErrCode err = ACAPI_Attribute_Modify(&record, nullptr)) {
        Log("Error: ACAPI_Attribute_Modify: #%s", GetErrorName(err));
        return Status::Attribute;
    }
    Log("Info: Layer is modified: '%s' #%d -> %d", LogText(name).c_str(), id, index);
    return Status::OK;
}

}  // namespace

AddonResult GetLayersJSON(AttributeHandler& handler, Json::Value& layers)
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
            name = GS::UniString(kFirstLayerName);
            object["name"] = kFirstLayerName;
            object["index"] = 1;
            object["priority"] = 1;
            object["archicadId"] = GS::NULLGuid.ToString();
        } else {
            API_Attribute layer{};
            layer.header.typeID = API_LayerID;
            layer.header.index = index;
            layer.header.uniStringNamePtr = &name;
            if (GSErrCode err = ACAPI_Attribute_Get(&layer)) {
                if (!IsNoSuchAttribute(err)) return Status::Attribute;
                LogAttributeLeftOut("GetLayersJSON", value, err);
                continue;
            }
            object["name"] = JsonText(name);
            object["index"] = value;
            object["priority"] = layer.layer.conClassId;
            object["archicadId"] = APIGuid2GSGuid(layer.header.guid).ToString();
        }
        Log("Info: Layer export success: '%s' #%d", LogText(name).c_str(), value);
        layers.append(object);
    }
    return Status::OK;
}

AddonResult ImportLayer(AttributeHandler& handler, const Json::Value& layer)
{
    Int32 priority = 0;
    Int32 id = 0;
    GS::UniString name;
    if (AddonResult err = JsonGetInt(layer, "priority", &priority, true)) return err;
    if (AddonResult err = JsonGetInt(layer, "index", &id, true)) return err;
    if (AddonResult err = JsonGetUniString(layer, "name", &name, true)) return err;
    if (AddonResult err = CheckLayerGuid(layer)) return err;
    if (IsWrittenFirstLayer(layer, name)) {
        Log("Info: Layer is the host's first layer: '%s' #%d -> 1", LogText(name).c_str(), id);
        handler.layerMap.Add(id, MakeIndex(1));
        return Status::OK;
    }

    name = CutToAttributeName(name);
    API_Attribute record{};
    record.header.typeID = API_LayerID;
    SetAttributeName(record.header, name);
    API_Attr_Head search = record.header;
    const GSErrCode found = ACAPI_Attribute_Search(&search);
    if (found == NoError) {
        record.header.index = search.index;
        if (AddonResult err = ShowAndUnlock(record, name, id)) return err;
    } else if (found == APIERR_BADNAME) {
        record.layer.conClassId = priority;
        const GSErrCode err = ACAPI_Attribute_Create(&record, nullptr);
        if (AddonResult result = LogCreateResult(err, kLayerLines, name, id, record.header.index)) return result;
    } else {
        Log("Error: ACAPI_Attribute_Search: #%s", GetErrorName(found));
        return Status::Attribute;
    }
    handler.layerMap.Add(id, record.header.index);
    return Status::OK;
}

AddonResult ImportLayers(AttributeHandler& handler, const Json::Value& section)
{
    if (section.isNull()) return Status::OK;
    if (!section.isArray()) return Status::JsonFormat;
    for (Json::ArrayIndex i = 0; i < section.size(); ++i)
        if (AddonResult err = ImportLayer(handler, section[i])) return err;
    return Status::OK;
}
