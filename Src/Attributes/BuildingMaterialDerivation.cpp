// A building material derived from a base material, for IMPORT-BUILDING-MATERIAL
// and IMPORT-COMPOSITE. The request is checked whole before anything is made,
// and the base's classifications and property values go only onto the material
// that the create has just made.
#include "AttributeHandler.hpp"
#include "AttributeText.hpp"
#include "BuildingMaterialRequest.hpp"

#include "GS/Guid.hpp"
#include "Pellam/Log.hpp"

#include <cmath>
#include <vector>

namespace {

const char* const kPhysicalKeys[] = {"density", "embodiedCarbon", "embodiedEnergy", "heatCapacity",
                                     "thermalConductivity"};

Int32 Malformed(const char* line)
{
    ReportVerbose(line);
    return 6;
}

// The entries of "parameters": the elements of an array, or the members of an object in key order.
std::vector<Json::Value> ParameterEntries(const Json::Value& parameters)
{
    std::vector<Json::Value> entries;
    if (parameters.isArray() || parameters.isObject())
        for (const Json::Value& entry : parameters) entries.push_back(entry);
    return entries;
}

}  // namespace

Int32 CheckBuildingMaterialRequest(const Json::Value& name, const Json::Value& baseMaterials,
                                   const Json::Value& baseParameters, const Json::Value& parameters)
{
    if (!name.isString() || name.asString().empty())
        return Malformed("Error: name parameter in json object is malformed, it should be string.");
    if (!baseMaterials.isNull()) {
        if (!baseMaterials.isArray())
            return Malformed("Error: baseMaterials parameter in json object is malformed, it should be array.");
        for (const Json::Value& entry : baseMaterials)
            if (!entry.isString())
                return Malformed("Error: baseMaterials parameter in json object is malformed, it should hold names.");
    }
    if (!baseParameters.isNull()) {
        if (!baseParameters.isObject())
            return Malformed("Error: baseParameters parameter in json object is malformed, it should be an object.");
        for (const char* key : kPhysicalKeys) {
            const Json::Value& v = baseParameters[key];
            if (!v.isNull() && !v.isNumeric())
                return Malformed("Error: baseParameters parameter in json object holds a value that is not a number.");
        }
        for (const char* key : {"description", "manufacturer"}) {
            const Json::Value& v = baseParameters[key];
            if (!v.isNull() && !v.isString())
                return Malformed("Error: baseParameters parameter in json object holds a text that is not a string.");
        }
    }
    if (!parameters.isNull() && !parameters.isArray() && !parameters.isObject())
        return Malformed("Error: parameters parameter in json object is malformed, it should be array.");
    for (const Json::Value& entry : ParameterEntries(parameters)) {
        GS::Guid guid;
        if (!entry.isObject() || !entry["guid"].isString() || !guid.ConvertFromString(entry["guid"].asString().c_str()))
            return Malformed("Error: parameters parameter in json object holds an entry without a valid guid.");
    }
    return 0;
}

namespace {

bool SameGuid(const Json::Value& entry, const API_Guid& guid)
{
    GS::Guid parsed;
    return parsed.ConvertFromString(entry["guid"].asString().c_str()) && GSGuid2APIGuid(parsed) == guid;
}

bool FitsValueType(const Json::Value& value, API_VariantType type)
{
    switch (type) {
        case API_PropertyIntegerValueType:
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

// Every "parameters" entry that names a definition of the base must carry a value
// of that definition's type.
Int32 CheckParameterValues(const std::vector<Json::Value>& entries, const GS::Array<API_PropertyDefinition>& defs)
{
    for (const API_PropertyDefinition& d : defs)
        for (const Json::Value& entry : entries)
            if (SameGuid(entry, d.guid) && d.canValueBeEditable && !d.defaultValue.hasExpression &&
                !FitsValueType(entry["value"], d.valueType))
                return Malformed("Error: parameters parameter in json object holds a value of the wrong type.");
    return 0;
}

API_Attr_Head HeadOf(API_AttributeIndex index)
{
    API_Attr_Head head{};
    head.typeID = API_BuildingMaterialID;
    head.index = index;
    return head;
}

void CopyClassifications(const GS::Array<API_ClassificationPair>& pairs, const API_Attr_Head& target)
{
    for (const API_ClassificationPair& pair : pairs)
        if (GSErrCode err = ACAPI_Attribute_AddClassificationItem(&target, &pair.itemGuid))
            Log("Error: ACAPI_Attribute_AddClassificationItem: %s", GetErrorName(err));
}

void CopyPropertyValues(const GS::Array<API_PropertyDefinition>& defs, const API_Attr_Head& base,
                        const API_Attr_Head& target)
{
    for (const API_PropertyDefinition& d : defs) {
        if (!d.canValueBeEditable) continue;  // the host keeps those itself
        API_Property property;
        if (ACAPI_Attribute_GetPropertyValue(&base, &d.guid, &property) != NoError || property.isDefault) continue;
        if (GSErrCode err = ACAPI_Attribute_SetProperty(&target, &property))
            Log("Error: ACAPI_Attribute_SetProperty: %s", GetErrorName(err));
    }
}

void ApplyParameters(const std::vector<Json::Value>& entries, const GS::Array<API_PropertyDefinition>& defs,
                     const API_Attr_Head& target)
{
    for (const API_PropertyDefinition& d : defs) {
        for (const Json::Value& entry : entries) {
            if (!SameGuid(entry, d.guid)) continue;
            API_Property property;
            if (ACAPI_Attribute_GetPropertyValue(&target, &d.guid, &property) != NoError) continue;
            if (!property.definition.canValueBeEditable) continue;
            property.status = API_Property_HasValue;
            property.value.variantStatus = API_VariantStatusNormal;
            property.isDefault = false;
            if (!d.defaultValue.hasExpression) SetVariant(property.value.singleVariant, d.valueType, entry["value"]);
            if (GSErrCode err = ACAPI_Attribute_SetProperty(&target, &property))
                Log("Error: ACAPI_Attribute_SetProperty: %s", GetErrorName(err));
        }
    }
}

}  // namespace

Int32 AttributeHandler::ImportBuildingMaterialFromBase(const Json::Value& name, const Json::Value& baseMaterials,
                                                       const Json::Value& baseParameters,
                                                       const Json::Value& parameters)
{
    if (Int32 err = CheckBuildingMaterialRequest(name, baseMaterials, baseParameters, parameters)) return err;
    GS::UniString newName = CutToAttributeName(GS::UniString(name.asString(), GS::CC_UTF8));
    if (buildingMaterialNames.ContainsName(newName)) return 0;

    API_AttributeIndex base = MakeIndex(1);
    for (const Json::Value& entry : baseMaterials) {
        const API_AttributeIndex known = GetBuildingMaterialIndexByName(GS::UniString(entry.asString(), GS::CC_UTF8));
        if (IndexValue(known) != 0) {
            base = known;
            break;
        }
    }

    // The base, read without text holders: the new material takes none of its texts.
    API_Attribute material{};
    material.header.typeID = API_BuildingMaterialID;
    material.header.index = base;
    if (GSErrCode err = ACAPI_Attribute_Get(&material)) {
        Log("Error: ACAPI_Attribute_Get: 'ImportBuildingMaterialFromBase' #%d #%s", IndexValue(base),
            GetErrorName(err));
        return 12;
    }
    AttributeDefGuard guard;
    ACAPI_Attribute_GetDef(API_BuildingMaterialID, base, &guard.defs);
    const API_Attr_Head baseHead = HeadOf(base);
    GS::Array<API_ClassificationPair> classifications;
    GS::Array<API_PropertyDefinition> definitions;
    if (GSErrCode err = ACAPI_Attribute_GetClassificationItems(&baseHead, &classifications)) {
        Log("Error: ACAPI_Attribute_GetClassificationItems: %s", GetErrorName(err));
        return 12;
    }
    if (GSErrCode err = ACAPI_Attribute_GetPropertyDefinitions(&baseHead, API_PropertyDefinitionFilter_All,
                                                               &definitions)) {
        Log("Error: ACAPI_Attribute_GetPropertyDefinitions: %s", GetErrorName(err));
        return 12;
    }
    const std::vector<Json::Value> entries = ParameterEntries(parameters);
    if (Int32 err = CheckParameterValues(entries, definitions)) return err;

    API_BuildingMaterialType& b = material.buildingMaterial;
    SetAttributeName(material.header, newName);
    material.header.guid = APINULLGuid;
    material.header.index = MakeIndex(0);
    b.density = baseParameters["density"].asDouble();
    b.embodiedCarbon = baseParameters["embodiedCarbon"].asDouble();
    b.embodiedEnergy = baseParameters["embodiedEnergy"].asDouble();
    b.heatCapacity = baseParameters["heatCapacity"].asDouble();
    b.thermalConductivity = baseParameters["thermalConductivity"].asDouble();
    GS::UniString description(baseParameters["description"].asString(), GS::CC_UTF8);
    GS::UniString manufacturer(baseParameters["manufacturer"].asString(), GS::CC_UTF8);
    GS::UniString id;
    b.description = &description;
    b.manufacturer = &manufacturer;
    b.id = &id;
    const GSErrCode err = ACAPI_Attribute_Create(&material, &guard.defs);
    const Int32 index = IndexValue(material.header.index);
    if (err == APIERR_ATTREXIST) {
        // A material of that name exists already: it is what was asked for, and it stays as it is.
        Log("Warning: Building Material is exist: '%s' -> %d", LogText(newName).c_str(), index);
        buildingMaterialNames.Add(material.header.index, newName);
        return 0;
    }
    if (err != NoError) {
        Log("Error: ACAPI_Attribute_Create: %s", GetErrorName(err));
        return 12;
    }
    buildingMaterialNames.Add(material.header.index, newName);
    Log("Info: Building Material import success: '%s' #%d -> %d", LogText(newName).c_str(), IndexValue(base), index);
    const API_Attr_Head created = HeadOf(material.header.index);
    CopyClassifications(classifications, created);
    CopyPropertyValues(definitions, baseHead, created);
    ApplyParameters(entries, definitions, created);
    return 0;
}
