// Property groups, element property definitions and the property values of
// elements: the store's element side and its host functions.
#include "Classifications.hpp"
#include "Elements.hpp"
#include "HostFunctions.hpp"
#include "Properties.hpp"
#include "Undo.hpp"

#include "GS/Guid.hpp"

namespace Sim {

namespace {

// The GUID's text serves as the map key; an element's value is stored under two such texts joined
// by a slash.
std::string Key(const API_Guid& g) { return APIGuid2GSGuid(g).ToString(); }
bool IsNull(const API_Guid& g) { return APIGuid2GSGuid(g).IsNull(); }

// Built-in covers every definition type that is not custom, so a further type would count as
// built-in without a change here.
bool Matches(const API_PropertyDefinition& d, API_PropertyDefinitionFilter filter)
{
    switch (filter) {
        case API_PropertyDefinitionFilter_UserDefined: return d.definitionType == API_PropertyCustomDefinitionType;
        case API_PropertyDefinitionFilter_BuiltIn: return d.definitionType != API_PropertyCustomDefinitionType;
        case API_PropertyDefinitionFilter_All: return true;
    }
    // Reached only for a value outside the three filters.
    return false;
}

// Once this returns NoError, the caller may dereference elemGuid. The fault comes before the
// lookup, so it can be returned for an element that does not exist.
GSErrCode CheckElement(const char* call, const API_Guid* elemGuid)
{
    if (elemGuid == nullptr) return APIERR_BADPARS;
    if (auto fault = Current().GetCalls().ElementFault(call, *elemGuid)) return *fault;
    if (GetElements().Find(*elemGuid) == nullptr) return APIERR_BADID;
    return NoError;
}

// A value the definition can hold: a single value of its own type (or a null or
// user-undefined one).
bool FitsDefinition(const API_PropertyDefinition& d, const API_PropertyValue& v)
{
    // A value whose status is not normal has no typed content to compare.
    if (v.variantStatus != API_VariantStatusNormal) return true;
    if (d.collectionType != API_PropertySingleCollectionType) return true;
    return v.singleVariant.type == d.valueType;
}

// The definition the element may take a value of, or the error the host gives.
GSErrCode CheckWritable(const API_Guid& element, const API_Property& property)
{
    const PropertyStore& store = GetProperties();
    // Only the GUID of the passed definition counts. Type, availability and kind are read from the
    // stored definition, so edits in the caller's copy have no effect.
    const API_PropertyDefinition* d = store.ElementDefinition(property.definition.guid);
    if (d == nullptr || !store.IsAvailableFor(*d, element)) return APIERR_BADPROPERTY;
    if (d->definitionType != API_PropertyCustomDefinitionType) return APIERR_READONLY;
    // For a default the value is ignored, since Write only removes the stored one; its type
    // therefore does not matter.
    if (!property.isDefault && !FitsDefinition(*d, property.value)) return APIERR_BADPARS;
    return NoError;
}

// The caller must have passed CheckWritable for this property. A default is kept as the absence of
// a value, not as a copy of it, so the element follows later changes to the definition's default.
void Write(const API_Guid& element, const API_Property& property)
{
    PropertyStore& store = GetProperties();
    if (property.isDefault) store.ResetElementValue(element, property.definition.guid);
    else store.SetElementValue(element, property.definition.guid, property.value);
}

}  // namespace

// A GUID that is already set is kept and a null one is replaced by a generated one, which is how
// the create call asks for a fresh GUID.
API_Guid PropertyStore::AddGroup(API_PropertyGroup group)
{
    if (IsNull(group.guid)) group.guid = GSGuid2APIGuid(GS::Guid::Generate());
    groups.push_back(group);
    return group.guid;
}

// The result points into the group list, so it should not be held across a later AddGroup.
const API_PropertyGroup* PropertyStore::Group(const API_Guid& guid) const
{
    for (const API_PropertyGroup& g : groups)
        if (g.guid == guid) return &g;
    return nullptr;
}

API_Guid PropertyStore::AddElementDefinition(API_PropertyDefinition definition)
{
    if (IsNull(definition.guid)) definition.guid = GSGuid2APIGuid(GS::Guid::Generate());
    // The index is taken before the push, when the size equals the position the definition is
    // about to get: 0 for the first, 1 for the second. Later lookups rely on positions staying
    // fixed, so removing or reordering entries would require rebuilding this map.
    elementDefinitionByGuid[Key(definition.guid)] = elementDefinitions.size();
    elementDefinitions.push_back(definition);
    return definition.guid;
}

// The result points at the stored definition itself; it shows later replacements and may not
// outlive an added definition.
const API_PropertyDefinition* PropertyStore::ElementDefinition(const API_Guid& guid) const
{
    auto it = elementDefinitionByGuid.find(Key(guid));
    return it == elementDefinitionByGuid.end() ? nullptr : &elementDefinitions[it->second];
}

// Overwrites in place, so the definition keeps its index and its position in listings. An unknown
// GUID changes nothing.
void PropertyStore::ReplaceElementDefinition(const API_PropertyDefinition& definition)
{
    auto it = elementDefinitionByGuid.find(Key(definition.guid));
    if (it != elementDefinitionByGuid.end()) elementDefinitions[it->second] = definition;
}

std::vector<const API_PropertyDefinition*> PropertyStore::ElementDefinitions() const
{
    std::vector<const API_PropertyDefinition*> out;
    for (const API_PropertyDefinition& d : elementDefinitions) out.push_back(&d);
    return out;
}

// Built-in definitions apply to every element, and an element without any classification may use
// every custom one. Otherwise one match is enough: an element with items A and B can use a
// definition that lists only B, but not one that lists only C. Items are compared by exact GUID,
// so listing a parent item does not include its children.
bool PropertyStore::IsAvailableFor(const API_PropertyDefinition& definition, const API_Guid& element) const
{
    if (definition.definitionType != API_PropertyCustomDefinitionType) return true;
    const std::vector<API_ClassificationPair> pairs = GetClassifications().ElementItems(element);
    if (pairs.empty()) return true;
    for (const API_ClassificationPair& pair : pairs)
        if (definition.availability.Contains(pair.itemGuid)) return true;
    return false;
}

// Null means the element has no value of its own; falling back to the definition's default is left
// to the caller.
const API_PropertyValue* PropertyStore::ElementValue(const API_Guid& element, const API_Guid& definition) const
{
    auto it = elementValues.find(Key(element) + "/" + Key(definition));
    return it == elementValues.end() ? nullptr : &it->second;
}

void PropertyStore::SetElementValue(const API_Guid& element, const API_Guid& definition,
                                    const API_PropertyValue& value)
{
    elementValues[Key(element) + "/" + Key(definition)] = value;
}

// Erasing a key that is not there does nothing, so resetting a property that already has its
// default is harmless.
void PropertyStore::ResetElementValue(const API_Guid& element, const API_Guid& definition)
{
    elementValues.erase(Key(element) + "/" + Key(definition));
}

GSErrCode Impl::ACAPI_Element_GetPropertyDefinitions(const API_Guid* elemGuid, API_PropertyDefinitionFilter filter,
                                                      GS::Array<API_PropertyDefinition>* definitions)
{
    if (definitions == nullptr) return APIERR_BADPARS;
    // Depends on the enum order, with UserDefined as the lowest filter value and All as the
    // highest.
    if (filter < API_PropertyDefinitionFilter_UserDefined || filter > API_PropertyDefinitionFilter_All)
        return APIERR_BADPARS;
    if (GSErrCode err = CheckElement("ACAPI_Element_GetPropertyDefinitions", elemGuid)) return err;
    const PropertyStore& store = GetProperties();
    // Cleared only after all checks, so a refused call keeps the caller's list.
    definitions->Clear();
    for (const API_PropertyDefinition* d : store.ElementDefinitions())
        if (Matches(*d, filter) && store.IsAvailableFor(*d, *elemGuid)) definitions->Push(*d);
    return NoError;
}

// Answers are in the order of the definitions asked for. They are gathered in a local list, so one
// unknown definition fails the whole call and leaves the caller's array unchanged.
GSErrCode Impl::ACAPI_Element_GetProperties(const API_Guid* elemGuid,
                                            const GS::Array<API_PropertyDefinition>* definitions,
                                            GS::Array<API_Property>* properties)
{
    if (definitions == nullptr || properties == nullptr) return APIERR_BADPARS;
    if (GSErrCode err = CheckElement("ACAPI_Element_GetProperties", elemGuid)) return err;
    const PropertyStore& store = GetProperties();
    GS::Array<API_Property> out;
    for (const API_PropertyDefinition& asked : *definitions) {
        const API_PropertyDefinition* d = store.ElementDefinition(asked.guid);
        if (d == nullptr) return APIERR_BADPROPERTY;
        API_Property property;
        // The stored definition is returned, not the caller's copy, which may be out of date.
        property.definition = *d;
        const API_PropertyValue* v = store.ElementValue(*elemGuid, d->guid);
        // Availability goes before the stored value: a value set while the definition applied is
        // no longer reported once the element's classification excludes it.
        if (!store.IsAvailableFor(*d, *elemGuid)) {
            property.status = API_Property_NotAvailable;
            property.isDefault = true;
        } else if (v != nullptr) {
            property.value = *v;
            property.isDefault = false;
            property.status = API_Property_HasValue;
        } else {
            property.value = d->defaultValue.basicValue;
            property.isDefault = true;
            // An expression is not computed here. The basic value is still handed out, and the
            // status tells the caller that it is not the expression's result.
            property.status = d->defaultValue.hasExpression ? API_Property_NotEvaluated : API_Property_HasValue;
        }
        out.Push(property);
    }
    *properties = out;
    return NoError;
}

// The API writes any custom value; canValueBeEditable governs the user's editing.
GSErrCode Impl::ACAPI_Element_SetProperty(const API_Guid* elemGuid, const API_Property* property)
{
    if (property == nullptr) return APIERR_BADPARS;
    if (GSErrCode err = CheckElement("ACAPI_Element_SetProperty", elemGuid)) return err;
    if (GSErrCode err = CheckWritable(*elemGuid, *property)) return err;
    // Nothing can fail from here on, so a change is recorded only when the value was written.
    Write(*elemGuid, *property);
    RecordChange("set property of element " + Key(*elemGuid));
    return NoError;
}

// All or nothing: every property is checked before any is written.
GSErrCode Impl::ACAPI_Element_SetProperties(const API_Guid* elemGuid, const GS::Array<API_Property>* properties)
{
    if (properties == nullptr) return APIERR_BADPARS;
    if (GSErrCode err = CheckElement("ACAPI_Element_SetProperties", elemGuid)) return err;
    for (const API_Property& p : *properties)
        if (GSErrCode err = CheckWritable(*elemGuid, p)) return err;
    // Written in list order, so when one definition appears twice the later entry stands.
    for (const API_Property& p : *properties) Write(*elemGuid, p);
    // One change is recorded for the whole list, however many properties it holds.
    RecordChange("set properties of element " + Key(*elemGuid));
    return NoError;
}

// Only the GUID is read from the argument; on success the whole struct is overwritten, and on
// failure it is left alone.
GSErrCode Impl::ACAPI_Property_GetPropertyGroup(API_PropertyGroup* group)
{
    if (group == nullptr) return APIERR_BADPARS;
    const API_PropertyGroup* found = GetProperties().Group(group->guid);
    if (found == nullptr) return APIERR_BADID;
    *group = *found;
    return NoError;
}

GSErrCode Impl::ACAPI_Property_GetPropertyGroups(GS::Array<API_PropertyGroup>* groups)
{
    if (groups == nullptr) return APIERR_BADPARS;
    groups->Clear();
    for (const API_PropertyGroup& g : GetProperties().Groups()) groups->Push(g);
    return NoError;
}

GSErrCode Impl::ACAPI_Property_CreatePropertyGroup(API_PropertyGroup* group)
{
    if (group == nullptr) return APIERR_BADPARS;
    if (group->groupType != API_PropertyCustomGroupType) return APIERR_BADPARS;
    if (group->name.IsEmpty()) return APIERR_BADNAME;
    PropertyStore& store = GetProperties();
    // The name is compared with all groups, built-in ones included.
    for (const API_PropertyGroup& g : store.Groups())
        if (g.name.IsEqual(group->name, true)) return APIERR_NAMEALREADYUSED;
    // The GUID is cleared in a copy so that AddGroup generates one. Only that new GUID is written
    // back to the caller.
    API_PropertyGroup made = *group;
    made.guid = APINULLGuid;
    group->guid = store.AddGroup(made);
    RecordChange("create property group");
    return NoError;
}

GSErrCode Impl::ACAPI_Property_GetPropertyDefinitions(const API_Guid* groupGuid,
                                                       GS::Array<API_PropertyDefinition>* definitions)
{
    if (groupGuid == nullptr || definitions == nullptr) return APIERR_BADPARS;
    const PropertyStore& store = GetProperties();
    // An unknown group is an error, whereas a known group without definitions gives an empty list.
    if (store.Group(*groupGuid) == nullptr) return APIERR_BADID;
    definitions->Clear();
    for (const API_PropertyDefinition* d : store.ElementDefinitions())
        if (d->groupGuid == *groupGuid) definitions->Push(*d);
    return NoError;
}

namespace {

// What a custom definition must satisfy to be created or changed.
GSErrCode CheckDefinition(const API_PropertyDefinition& d, const API_Guid& self)
{
    const PropertyStore& store = GetProperties();
    if (d.definitionType != API_PropertyCustomDefinitionType) return APIERR_BADPARS;
    if (store.Group(d.groupGuid) == nullptr) return APIERR_BADID;
    if (d.name.IsEmpty()) return APIERR_BADNAME;
    if (d.valueType == API_PropertyUndefinedValueType || d.collectionType == API_PropertyUndefinedCollectionType)
        return APIERR_BADPARS;
    // Names need to be unique only within their group. Leaving out self lets a changed definition
    // keep its name; on creation self is null, which matches no stored definition, so all of them
    // are compared.
    for (const API_PropertyDefinition* other : store.ElementDefinitions())
        if (other->groupGuid == d.groupGuid && other->guid != self && other->name.IsEqual(d.name, true))
            return APIERR_NAMEALREADYUSED;
    // An empty availability list passes; otherwise a single unknown item refuses the definition.
    for (const API_Guid& item : d.availability)
        if (GetClassifications().Item(item) == nullptr) return APIERR_BADCLASSIFICATION;
    return NoError;
}

}  // namespace

GSErrCode Impl::ACAPI_Property_CreatePropertyDefinition(API_PropertyDefinition* definition)
{
    if (definition == nullptr) return APIERR_BADPARS;
    if (GSErrCode err = CheckDefinition(*definition, APINULLGuid)) return err;
    API_PropertyDefinition made = *definition;
    // As with groups, the cleared GUID makes the store generate a new one, whatever the caller
    // passed.
    made.guid = APINULLGuid;
    definition->guid = GetProperties().AddElementDefinition(made);
    RecordChange("create property definition");
    return NoError;
}

// Name, description, availability and default may change; type and group stay.
GSErrCode Impl::ACAPI_Property_ChangePropertyDefinition(const API_PropertyDefinition* definition)
{
    if (definition == nullptr) return APIERR_BADPARS;
    PropertyStore& store = GetProperties();
    // This points at the entry that the replacement overwrites, so every comparison with the old
    // definition has to come before it.
    const API_PropertyDefinition* existing = store.ElementDefinition(definition->guid);
    if (existing == nullptr) return APIERR_BADPROPERTY;
    if (existing->definitionType != API_PropertyCustomDefinitionType) return APIERR_READONLY;
    // Stored values were checked against this type and collection; holding both fixed keeps those
    // values fitting the definition.
    if (definition->groupGuid != existing->groupGuid || definition->valueType != existing->valueType ||
        definition->collectionType != existing->collectionType)
        return APIERR_BADPARS;
    if (GSErrCode err = CheckDefinition(*definition, definition->guid)) return err;
    // The definition is replaced as a whole, not merged, so the caller must fill in the fields it
    // does not mean to change as well.
    store.ReplaceElementDefinition(*definition);
    RecordChange("change property definition");
    return NoError;
}

}  // namespace Sim
