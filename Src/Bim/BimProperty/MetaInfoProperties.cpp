#include "MetaInfoProperties.hpp"

#include "Bim/BimProperty/ClassificationWalk.hpp"
#include "Bim/BimProperty/PropertyHelpers.hpp"
#include "Pellam/Base/Log.hpp"

namespace {

// Returned by value, so the c_str() taken in a Log call stays valid until that call ends.
std::string Text(const GS::UniString& s) { return s.ToCStr(GS::CC_Default); }

bool IsKnownType(UInt32 valueType) { return valueType >= Bim::kMetaInfoReal && valueType <= Bim::kMetaInfoBool; }

// The default branch stands for boolean, which holds only because SetMetaInfoProperty has already
// refused types outside 1 to 4. MakeValue relies on the same check.
API_PropertyDefinition MakeTemplate(const API_PropertyGroup& group, const Bim::BimMetaInfo& item)
{
    switch (item.valueType) {
        case Bim::kMetaInfoReal: return MakeRealPropertyDefinition(group, item.name);
        case Bim::kMetaInfoInteger: return MakeIntegerPropertyDefinition(group, item.name);
        case Bim::kMetaInfoString: return MakeStringPropertyDefinition(group, item.name);
        default: return MakeBoolPropertyDefinition(group, item.name);
    }
}

API_PropertyValue MakeValue(const Bim::BimMetaInfo& item)
{
    API_PropertyValue value;
    value.variantStatus = API_VariantStatusNormal;
    API_Variant& v = value.singleVariant;
    switch (item.valueType) {
        case Bim::kMetaInfoReal:
            v.type = API_PropertyRealValueType;
            v.doubleValue = item.doubleValue;
            break;
        case Bim::kMetaInfoInteger:
            v.type = API_PropertyIntegerValueType;
            v.intValue = item.integerValue;
            break;
        case Bim::kMetaInfoString:
            v.type = API_PropertyStringValueType;
            v.uniStringValue = item.stringValue;
            break;
        default:
            v.type = API_PropertyBooleanValueType;
            // Any nonzero integer is stored as true, so an item written with 7 is read back with
            // integerValue 1.
            v.boolValue = item.integerValue != 0;
            break;
    }
    return value;
}

// The first custom definition of the group with that exact name, or null.
const API_PropertyDefinition* FindInGroup(const GS::Array<API_PropertyDefinition>& definitions,
                                          const API_PropertyGroup& group, const GS::UniString& name)
{
    // The group is part of the test because an element can also have definitions of other groups
    // with the same name. The result points into the given array, so callers copy it while the
    // array still exists.
    for (const API_PropertyDefinition& d : definitions)
        if (d.definitionType == API_PropertyCustomDefinitionType && d.groupGuid == group.guid && d.name == name)
            return &d;
    return nullptr;
}

// A definition of the group made before the element was classified as it is: its
// availability gains the element's classification items.
GSErrCode MakeAvailableFor(const API_Guid& elementGuid, API_PropertyDefinition& definition)
{
    GS::Array<API_ClassificationPair> pairs;
    if (GSErrCode err = ACAPI_Element_GetClassificationItems(&elementGuid, &pairs)) {
        Log("Error: ACAPI_Element_GetClassificationItems: #%s", GetErrorName(err));
        return err;
    }
    // Remembers whether the host has to be told. With items A and B on the element and only A in
    // the availability, B is added and one change call is made; with both there, or no
    // classification at all, the definition is left alone.
    bool added = false;
    for (const API_ClassificationPair& pair : pairs) {
        if (!definition.availability.Contains(pair.itemGuid)) {
            definition.availability.Push(pair.itemGuid);
            added = true;
        }
    }
    if (!added) return NoError;
    if (GSErrCode err = ACAPI_Property_ChangePropertyDefinition(&definition)) {
        Log("Error: ACAPI_Property_ChangePropertyDefinition: '%s' #%s", Text(definition.name).c_str(),
            GetErrorName(err));
        return err;
    }
    return NoError;
}

// The definition the item's value goes into: the element's own, else the group's
// one made available for the element, else a new one available everywhere.
GSErrCode FindOrCreateDefinition(const API_Guid& elementGuid, const API_PropertyGroup& group,
                                 const Bim::BimMetaInfo& item, API_PropertyDefinition& definition)
{
    // The template is built first because its name is already trimmed. Both searches use that
    // name, so " Width " finds a definition called "Width".
    API_PropertyDefinition wanted = MakeTemplate(group, item);
    GS::Array<API_PropertyDefinition> definitions;
    if (GSErrCode err =
            ACAPI_Element_GetPropertyDefinitions(&elementGuid, API_PropertyDefinitionFilter_UserDefined, &definitions)) {
        Log("Error: ACAPI_Element_GetPropertyDefinitions: #%s", GetErrorName(err));
        return err;
    }
    if (const API_PropertyDefinition* found = FindInGroup(definitions, group, wanted.name)) {
        definition = *found;
        return NoError;
    }

    // The element's own list lacks definitions that are not available for its classification.
    // Searching the whole group before creating keeps a second definition of the same name from
    // being made.
    GS::Array<API_PropertyDefinition> groupDefinitions;
    if (GSErrCode err = ACAPI_Property_GetPropertyDefinitions(&group.guid, &groupDefinitions)) {
        Log("Error: ACAPI_Property_GetPropertyDefinitions: #%s", GetErrorName(err));
        return err;
    }
    if (const API_PropertyDefinition* found = FindInGroup(groupDefinitions, group, wanted.name)) {
        definition = *found;
        return MakeAvailableFor(elementGuid, definition);
    }

    // Every classification item of the project goes into the availability of a new definition, so
    // elements classified in another way can use it without a further change.
    GS::Array<API_ClassificationItem> items;
    if (GSErrCode err = Bim::GetAllClassificationItems(items)) return err;
    for (const API_ClassificationItem& classificationItem : items) wanted.availability.Push(classificationItem.guid);
    if (GSErrCode err = ACAPI_Property_CreatePropertyDefinition(&wanted)) {
        Log("Error: ACAPI_Property_CreatePropertyDefinition: '%s' #%s", Text(item.name).c_str(), GetErrorName(err));
        return err;
    }
    // Copied after the host call, so the caller gets the record as the host left it and sets the
    // value through that.
    definition = wanted;
    return NoError;
}

}  // namespace

GSErrCode GetCommonGroupProperties(const API_Guid& elementGuid, GS::Array<API_Property>& properties)
{
    properties.Clear();
    API_PropertyGroup group;
    if (GSErrCode err = PropertyHelpers::GetCommonPropertyGroup(group, false)) {
        Log("Error: PropertyHelpers::GetCommonPropertyGroup: #%s", GetErrorName(err));
        return err;
    }
    // With create false, a null guid is how the helper reports that the project has no such group.
    // That is no error: the element simply has no values.
    if (APIGuid2GSGuid(group.guid).IsNull()) return NoError;

    GS::Array<API_PropertyDefinition> definitions;
    if (GSErrCode err =
            ACAPI_Element_GetPropertyDefinitions(&elementGuid, API_PropertyDefinitionFilter_UserDefined, &definitions)) {
        Log("Error: ACAPI_Element_GetPropertyDefinitions: #%s", GetErrorName(err));
        return err;
    }
    // The host call returns user-defined definitions of all groups; only custom ones of the common
    // group are passed on, so values of other groups are neither read nor reset.
    GS::Array<API_PropertyDefinition> ours;
    for (const API_PropertyDefinition& d : definitions)
        if (d.definitionType == API_PropertyCustomDefinitionType && d.groupGuid == group.guid) ours.Push(d);
    if (ours.IsEmpty()) return NoError;
    if (GSErrCode err = ACAPI_Element_GetProperties(&elementGuid, &ours, &properties)) {
        Log("Error: ACAPI_Element_GetProperties: #%s", GetErrorName(err));
        // Nothing half filled is handed out: on failure the caller sees an empty list.
        properties.Clear();
        return err;
    }
    return NoError;
}

GSErrCode GetElementMetaInfo(const API_Guid& elementGuid, Bim::MetaInfoList& list)
{
    list.Clear();
    GS::Array<API_Property> properties;
    if (GSErrCode err = GetCommonGroupProperties(elementGuid, properties)) return err;
    // Definitions can be available to many elements, so a property still at its default says only
    // that this element was given no value.
    for (const API_Property& property : properties)
        if (!property.isDefault) list.Push(Bim::BimMetaInfo(property));
    return NoError;
}

GSErrCode SetMetaInfoProperty(const API_Guid& elementGuid, const API_PropertyGroup& group,
                              const Bim::BimMetaInfo& item)
{
    // An unknown type would make a definition without a type: the item is left out.
    if (!IsKnownType(item.valueType)) {
        Log("Error: Invalid MetaInfo Type: %d", static_cast<Int32>(item.valueType));
        return APIERR_BADPARS;
    }
    // The name is tested after trimming, so one made only of blanks is refused too, before any
    // definition is looked up or created.
    if (MakePropertyDefinition(group, item.name).name.IsEmpty()) {
        Log("Error: MetaInfo without a name: #%s", GetErrorName(APIERR_BADNAME));
        return APIERR_BADNAME;
    }

    API_Property property;
    if (GSErrCode err = FindOrCreateDefinition(elementGuid, group, item, property.definition)) return err;
    property.value = MakeValue(item);
    property.status = API_Property_HasValue;
    // Marks the value as the element's own. GetElementMetaInfo skips properties at their default,
    // so without this the item would not be read back.
    property.isDefault = false;
    if (GSErrCode err = ACAPI_Element_SetProperty(&elementGuid, &property)) {
        Log("Error: ACAPI_Element_SetProperty: '%s' #%s", Text(item.name).c_str(), GetErrorName(err));
        return err;
    }
    return NoError;
}

GSErrCode SetMetaInfoProperties(const API_Guid& elementGuid, const Bim::MetaInfoList& list, GSErrCode* itemFailure)
{
    if (list.IsEmpty()) return NoError;
    API_PropertyGroup group;
    if (GSErrCode err = PropertyHelpers::GetCommonPropertyGroup(group, true)) {
        Log("Error: PropertyHelpers::GetCommonPropertyGroup: #%s", GetErrorName(err));
        return err;
    }
    // A failed item has logged its own line; it fails neither the others nor the element.
    for (const Bim::BimMetaInfo& item : list) {
        const GSErrCode err = SetMetaInfoProperty(elementGuid, group, item);
        if (itemFailure != nullptr && *itemFailure == NoError) *itemFailure = err;
    }
    return NoError;
}

GSErrCode ResetMetaInfoProperties(const API_Guid& elementGuid)
{
    GS::Array<API_Property> properties;
    if (GSErrCode err = GetCommonGroupProperties(elementGuid, properties)) return err;
    if (properties.IsEmpty()) return NoError;
    // Only the flag is changed; the definitions stay in the group for other elements and later
    // writes.
    for (API_Property& property : properties) property.isDefault = true;
    if (GSErrCode err = ACAPI_Element_SetProperties(&elementGuid, &properties)) {
        Log("Error: ACAPI_Element_SetProperties: #%s", GetErrorName(err));
        return err;
    }
    return NoError;
}

GSErrCode StoreMetaInfoProperties(const API_Guid& elementGuid, const Bim::MetaInfoList& list, GSErrCode* itemFailure)
{
    if (GSErrCode err = ResetMetaInfoProperties(elementGuid)) return err;
    return SetMetaInfoProperties(elementGuid, list, itemFailure);
}
