// The element object's "objectInfo" and its "attributeList".
#include "ObjectInfo.hpp"

#include "Pellam/Base/JsonReaders.hpp"
#include "Pellam/Base/JsonValueBuilder.hpp"
#include "Pellam/Base/Log.hpp"

namespace Bim {

namespace {
constexpr AddonResult kNoValue = Status::MissingJsonValue;
}

AddonResult ObjectInfo::FromJson(const Json::Value& element, bool strict)
{
    if (!element.isObject()) return kJsonReadFormatError;
    const Json::Value& o = element["objectInfo"];
    if (o.isNull() && !strict) return kJsonReadOK;
    if (!o.isObject()) return kJsonReadFormatError;

    if (AddonResult err = JsonGetUniString(o, "name", &docuName, strict)) return err;
    if (AddonResult err = JsonGetUniString(o, "parent", &parentName, false)) return err;
    if (AddonResult err = JsonGetUniString(o, "downloadUrl", &downloadUrl, strict)) return err;
    if (AddonResult err = JsonGetUrlList(o, "downloadDependencies", &downloadDependencies, strict)) return err;
    // Absent or null names the null GUID, which is searched and looked up like any
    // other; a text that gives no GUID (the empty text too) is refused.
    if (!o["archicadId"].isNull()) {
        if (AddonResult err = JsonGetGuid(o, "archicadId", &libPartGuid, strict, true)) return err;
    }

    params.Clear();
    const Json::Value& list = o["attributeList"];
    // The writer gives null for a table without values; that reads as an empty table.
    if (list.isNull() && o.isMember("attributeList")) return kJsonReadOK;
    if (!list.isArray()) return strict ? kJsonReadFormatError : kJsonReadOK;
    for (const Json::Value& item : list) {
        if (!item.isObject()) return kJsonReadFormatError;
        BimGdlParam param;
        const AddonResult result = param.FromJson(item);
        if (result == kNoValue) continue;
        if (result != kJsonReadOK) return result;
        params.Add(param.GetName(), param);
    }
    return kJsonReadOK;
}

void ObjectInfo::ToJson(Json::Value& out) const
{
    // Passing false leaves out attributeList, which a non-strict FromJson reads as an empty table.
    JsonValueBuilder builder(out);
    WriteJson(false, builder);
}

void ObjectInfo::WriteJson(bool withParams, JsonSink& out) const
{
    // Keys go out in alphabetical order, the order in which Json::Value keeps its members.
    out.BeginObject();
    out.StringMember("archicadId", libPartGuid.ToString());
    if (withParams) {
        out.Key("attributeList");
        WriteGdlParamsJson(params, out);
    }
    out.Key("downloadDependencies");
    out.BeginArray();
    out.EndArray();
    out.StringMember("downloadUrl", "");
    out.StringMember("name", docuName.ToCStr(GS::CC_UTF8));
    out.StringMember("parent", parentName.ToCStr(GS::CC_UTF8));
    out.EndObject();
}

}  // namespace Bim

namespace {

bool IsWritten(const Bim::BimGdlParam& param) { return param.GetValueKind() != Bim::kGdlKindNone; }

}  // namespace

void WriteGdlParamsJson(const Bim::GdlParamTable& params, JsonSink& out)
{
    // A table whose parameters are all of kind None gives null, not an empty array, the same as a
    // table without entries.
    bool any = false;
    for (const auto& entry : params) any = any || IsWritten(entry.value);
    if (!any) {
        out.Null();
        return;
    }
    out.BeginArray();
    for (const auto& entry : params)
        if (IsWritten(entry.value)) entry.value.WriteJson(out);
    out.EndArray();
}

void LogUnknownParamKinds(const Bim::GdlParamTable& params)
{
    for (const auto& entry : params)
        if (entry.value.GetValueKind() == Bim::kGdlKindUnknown)
            Log("Error: Unknown value kind of parameter '%s'", entry.value.GetName().ToCStr(GS::CC_Default).c_str());
}

Json::Value GdlParamsToJson(const Bim::GdlParamTable& params)
{
    // Logging belongs to this road alone: a direct call of WriteGdlParamsJson writes parameters of
    // unknown kind without a message.
    LogUnknownParamKinds(params);
    return BuildJsonValue([&](JsonSink& out) { WriteGdlParamsJson(params, out); });
}
