#include "DerivationParameters.hpp"

#include "AttributeResults.hpp"

#include "Pellam/Base/Log.hpp"

#include <cmath>

namespace {

bool FitsValueType(const Json::Value& value, API_VariantType type)
{
    switch (type) {
        case API_PropertyIntegerValueType:
            // The bound keeps the cast to Int32 in SetVariant within range. Fractions pass and are
            // cut toward zero there: 2.7 is stored as 2.
            return value.isNumeric() && std::fabs(value.asDouble()) <= 2147483647.0;
        case API_PropertyRealValueType: return value.isNumeric();
        case API_PropertyStringValueType: return value.isString();
        case API_PropertyBooleanValueType: return value.isBool();
        case API_PropertyGuidValueType: {
            GS::Guid g;
            return value.isString() && g.ConvertFromString(value.asString().c_str());
        }
        default: return false;
    }
}

void SetVariant(API_Variant& variant, API_VariantType type, const Json::Value& value)
{
    variant.type = type;
    switch (type) {
        case API_PropertyIntegerValueType: variant.intValue = static_cast<Int32>(value.asDouble()); break;
        case API_PropertyRealValueType: variant.doubleValue = value.asDouble(); break;
        case API_PropertyStringValueType: variant.uniStringValue = GS::UniString(value.asString(), GS::CC_UTF8); break;
        case API_PropertyBooleanValueType: variant.boolValue = value.asBool(); break;
        case API_PropertyGuidValueType: variant.guidValue = GSGuid2APIGuid(GS::Guid(value.asString().c_str())); break;
        default: break;
    }
}

// A definition whose default is an expression is left out of the type check, so its entries may
// hold a "value" of another type or none.
bool TakesValue(const API_PropertyDefinition& d) { return d.canValueBeEditable && !d.defaultValue.hasExpression; }

}  // namespace

AddonResult ParameterIndex::Read(const Json::Value& parameters)
{
    byGuid.clear();
    if (parameters.isNull()) return Status::OK;
    if (!parameters.isArray() && !parameters.isObject())
        return Refuse("Error: parameters parameter in json object is malformed, it should be array.");
    for (const Json::Value& entry : parameters) {
        GS::Guid guid;
        if (!entry.isObject() || !entry["guid"].isString() || !guid.ConvertFromString(entry["guid"].asString().c_str()))
            return Refuse("Error: parameters parameter in json object holds an entry without a valid guid.");
        byGuid[guid].push_back(&entry);
    }
    return Status::OK;
}

const std::vector<const Json::Value*>* ParameterIndex::EntriesFor(const API_Guid& definition) const
{
    auto it = byGuid.find(APIGuid2GSGuid(definition));
    return it == byGuid.end() ? nullptr : &it->second;
}

AddonResult CheckParameterValues(const ParameterIndex& parameters, const GS::Array<API_PropertyDefinition>& definitions)
{
    for (const API_PropertyDefinition& d : definitions) {
        const std::vector<const Json::Value*>* entries = parameters.EntriesFor(d.guid);
        if (entries == nullptr || !TakesValue(d)) continue;
        for (const Json::Value* entry : *entries)
            if (!FitsValueType((*entry)["value"], d.valueType))
                return Refuse("Error: parameters parameter in json object holds a value of the wrong type.");
    }
    return Status::OK;
}

void ApplyParameters(const ParameterIndex& parameters, const GS::Array<API_PropertyDefinition>& definitions,
                     const API_Attr_Head& target)
{
    for (const API_PropertyDefinition& d : definitions) {
        const std::vector<const Json::Value*>* entries = parameters.EntriesFor(d.guid);
        if (entries == nullptr) continue;
        for (const Json::Value* entry : *entries) {
            API_Property property;
            // Read anew for each entry, so that a repeated GUID builds on the previous write and
            // the last one written wins. Whether it is editable is asked again, now of the
            // target's own definition.
            if (ACAPI_Attribute_GetPropertyValue(&target, &d.guid, &property) != NoError) continue;
            if (!property.definition.canValueBeEditable) continue;
            const Json::Value& value = (*entry)["value"];
            // Checked against the base's definitions before anything was made; a host
            // that answers otherwise now gets no value of another type.
            if (!d.defaultValue.hasExpression && !FitsValueType(value, d.valueType)) continue;
            property.status = API_Property_HasValue;
            property.value.variantStatus = API_VariantStatusNormal;
            property.isDefault = false;
            // With an expression the entry's value is not used: the value just read goes back,
            // marked as no longer the default.
            if (!d.defaultValue.hasExpression) SetVariant(property.value.singleVariant, d.valueType, value);
            if (GSErrCode err = ACAPI_Attribute_SetProperty(&target, &property))
                Log("Error: ACAPI_Attribute_SetProperty: %s", GetErrorName(err));
        }
    }
}
