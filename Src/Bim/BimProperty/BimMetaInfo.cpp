#include "BimMetaInfo.hpp"

#include "Pellam/Base/JsonReaders.hpp"
#include "Pellam/Base/JsonValueBuilder.hpp"

namespace Bim {

AddonResult BimMetaInfo::FromJson(const Json::Value& item)
{
    if (!item.isObject()) return kJsonReadFormatError;
    if (AddonResult err = JsonGetUniString(item, "name", &name, true)) return err;
    Int32 number = static_cast<Int32>(valueType);
    if (AddonResult err = JsonGetInt(item, "valueType", &number, true)) return err;
    valueType = static_cast<UInt32>(number);
    number = static_cast<Int32>(unitType);
    if (AddonResult err = JsonGetInt(item, "unitType", &number, true)) return err;
    unitType = static_cast<UInt32>(number);
    if (AddonResult err = JsonGetInt(item, "integerValue", &integerValue, true)) return err;
    if (AddonResult err = JsonGetReal(item, "doubleValue", &doubleValue, true)) return err;
    return JsonGetUniString(item, "stringValue", &stringValue, true);
}

void BimMetaInfo::ToJson(Json::Value& out) const
{
    JsonValueBuilder builder(out);
    WriteJson(builder);
}

void BimMetaInfo::WriteJson(JsonSink& out) const
{
    out.BeginObject();
    // Members are written in alphabetical order, the order in which jsoncpp keeps an object's
    // keys.
    out.RealMember("doubleValue", doubleValue);
    out.IntMember("integerValue", integerValue);
    out.StringMember("name", name.ToCStr(GS::CC_UTF8));
    out.StringMember("stringValue", stringValue.ToCStr(GS::CC_UTF8));
    out.Key("unitType"), out.UInt(unitType);
    out.Key("valueType"), out.UInt(valueType);
    out.EndObject();
}

void BimMetaInfo::Assign(const API_Property& property)
{
    name = property.definition.name;
    // All fields are reset first, so an item that is assigned again keeps nothing of its former
    // value.
    valueType = kMetaInfoOther;
    unitType = 0;
    doubleValue = 0.0;
    integerValue = 0;
    stringValue.Clear();
    const API_Variant& v = property.value.singleVariant;
    switch (property.definition.valueType) {
        case API_PropertyIntegerValueType:
            valueType = kMetaInfoInteger;
            integerValue = v.intValue;
            break;
        case API_PropertyRealValueType:
            valueType = kMetaInfoReal;
            doubleValue = v.doubleValue;
            break;
        case API_PropertyStringValueType:
            valueType = kMetaInfoString;
            stringValue = v.uniStringValue;
            break;
        case API_PropertyBooleanValueType:
            valueType = kMetaInfoBool;
            // A boolean travels in integerValue as 0 or 1; MakeValue turns it back by testing for
            // nonzero.
            integerValue = v.boolValue ? 1 : 0;
            break;
        // Other kinds keep kMetaInfoOther and empty values, so only their name is carried over.
        default: break;
    }
}

}  // namespace Bim

Json::Value MetaInfoListToJson(const Bim::MetaInfoList& list)
{
    return BuildJsonValue([&](JsonSink& out) { WriteMetaInfoListJson(list, out); });
}

void WriteMetaInfoListJson(const Bim::MetaInfoList& list, JsonSink& out)
{
    out.BeginArray();
    for (const Bim::BimMetaInfo& item : list) item.WriteJson(out);
    out.EndArray();
}
