/*
 * Keeps the property definitions for attributes and the values set on single attributes, and
 * answers the host calls that list, read and write them. Definitions sit in a list, with a map
 * from GUID to position; values sit in a map of their own, keyed by attribute type, index and
 * definition. A value is stored only while it is set explicitly, so a missing entry means the
 * default holds. Each host call checks the attribute before it uses the store.
 */
#include "Properties.hpp"

#include "Attributes.hpp"
#include "HostFunctions.hpp"
#include "Undo.hpp"

#include "GS/Guid.hpp"

#include <algorithm>

namespace Sim {

namespace {

std::string Key(const API_Guid& g) { return APIGuid2GSGuid(g).ToString(); }

// Type 1 with index 23 gives "1/23/" and the GUID. The slashes keep it apart from type 12 with
// index 3.
std::string ValueKey(API_AttrTypeID type, Int32 index, const API_Guid& definition)
{
    return std::to_string(type) + "/" + std::to_string(index) + "/" + Key(definition);
}

bool Matches(const API_PropertyDefinition& d, API_PropertyDefinitionFilter filter)
{
    switch (filter) {
        case API_PropertyDefinitionFilter_UserDefined: return d.definitionType == API_PropertyCustomDefinitionType;
        case API_PropertyDefinitionFilter_BuiltIn: return d.definitionType != API_PropertyCustomDefinitionType;
        case API_PropertyDefinitionFilter_All: return true;
    }
    return false;
}

// The attribute a header names must exist.
GSErrCode CheckAttribute(const API_Attr_Head* head)
{
    if (head == nullptr) return APIERR_BADPARS;
    AttributeTable* table = GetAttributes().Table(head->typeID);
    if (table == nullptr) return APIERR_BADPARS;
    const SimAttribute* a = table->At(ACAPI_AttributeIndexValue(head->index));
    if (a == nullptr) return APIERR_BADINDEX;
    // A deleted attribute can still be found in the table, so it gets an error of its own and is
    // not reported as a bad index.
    if (a->deleted) return APIERR_DELETED;
    return NoError;
}

}  // namespace

PropertyStore& GetProperties() { return Current().Get<PropertyStore>(); }

API_Guid PropertyStore::AddDefinition(API_PropertyDefinition definition,
                                      const std::vector<API_AttrTypeID>& forAttributeTypes)
{
    if (APIGuid2GSGuid(definition.guid).IsNull()) definition.guid = GSGuid2APIGuid(GS::Guid::Generate());
    // Must come before push_back, while size() is still the position the new entry will get.
    // Positions are kept and not pointers, because the vector may move its entries as it grows. If
    // a GUID is added twice, the map leads to the later entry and both stay in the list.
    byGuid[Key(definition.guid)] = definitions.size();
    definitions.push_back(Entry{definition, forAttributeTypes});
    return definition.guid;
}

// The pointers lead into the store's own list, so use them before the next AddDefinition, which
// may move the entries.
std::vector<const API_PropertyDefinition*> PropertyStore::DefinitionsFor(API_AttrTypeID type) const
{
    std::vector<const API_PropertyDefinition*> out;
    for (const Entry& e : definitions)
        if (std::find(e.types.begin(), e.types.end(), type) != e.types.end()) out.push_back(&e.definition);
    return out;
}

// Null stands both for an unknown GUID and for a definition that is not meant for this attribute
// type. The host calls below answer both with APIERR_BADPROPERTY.
const API_PropertyDefinition* PropertyStore::Definition(const API_Guid& guid, API_AttrTypeID forType) const
{
    auto it = byGuid.find(Key(guid));
    if (it == byGuid.end()) return nullptr;
    const Entry& e = definitions[it->second];
    if (std::find(e.types.begin(), e.types.end(), forType) == e.types.end()) return nullptr;
    return &e.definition;
}

std::vector<std::pair<const API_PropertyDefinition*, std::vector<API_AttrTypeID>>>
PropertyStore::AttributeDefinitions() const
{
    std::vector<std::pair<const API_PropertyDefinition*, std::vector<API_AttrTypeID>>> out;
    // The definition is given by pointer and the types by copy, so only the first is tied to the
    // life of the store's list.
    for (const Entry& e : definitions) out.emplace_back(&e.definition, e.types);
    return out;
}

// The pointer stays good while other values are added, since the map does not move its entries,
// but ends when this value is reset.
const API_PropertyValue* PropertyStore::Value(API_AttrTypeID type, Int32 index, const API_Guid& definition) const
{
    auto it = values.find(ValueKey(type, index, definition));
    return it == values.end() ? nullptr : &it->second;
}

void PropertyStore::SetValue(API_AttrTypeID type, Int32 index, const API_Guid& definition,
                             const API_PropertyValue& value)
{
    values[ValueKey(type, index, definition)] = value;
}

void PropertyStore::ResetValue(API_AttrTypeID type, Int32 index, const API_Guid& definition)
{
    // Erasing a key that is not there changes nothing, so an attribute already at its default may
    // be reset again.
    values.erase(ValueKey(type, index, definition));
}

API_PropertyDefinition MakePropertyDefinition(const GS::UniString& name, API_VariantType valueType, bool editable)
{
    API_PropertyDefinition d;
    d.definitionType = API_PropertyCustomDefinitionType;
    // One fixed group for every definition made here.
    d.groupGuid = GSGuid2APIGuid(GS::Guid("6E5A2C71-0C4B-4B8E-9B44-1F0D5E3A7C21"));
    d.name = name;
    d.canValueBeEditable = editable;
    d.collectionType = API_PropertySingleCollectionType;
    d.valueType = valueType;
    d.measureType = API_PropertyDefaultMeasureType;
    d.defaultValue.basicValue.variantStatus = API_VariantStatusNormal;
    // Gives the default the definition's own type, so a default that is read and then set as a
    // value passes the type check in ACAPI_Attribute_SetProperty.
    d.defaultValue.basicValue.singleVariant.type = valueType;
    return d;
}

GSErrCode Impl::ACAPI_Attribute_GetPropertyDefinitions(const API_Attr_Head* head, API_PropertyDefinitionFilter filter,
                                                        GS::Array<API_PropertyDefinition>* definitions)
{
    if (definitions == nullptr) return APIERR_BADPARS;
    // Relies on the filter's first and last names having the lowest and highest numbers.
    if (filter < API_PropertyDefinitionFilter_UserDefined || filter > API_PropertyDefinitionFilter_All)
        return APIERR_BADPARS;
    if (GSErrCode err = CheckAttribute(head)) return err;
    // Emptied only after the checks have passed, so a refused call leaves the caller's array as it
    // was.
    definitions->Clear();
    for (const API_PropertyDefinition* d : GetProperties().DefinitionsFor(head->typeID))
        if (Matches(*d, filter)) definitions->Push(*d);
    return NoError;
}

GSErrCode Impl::ACAPI_Attribute_GetPropertyValue(const API_Attr_Head* head, const API_Guid* definitionGuid,
                                                 API_Property* property)
{
    if (definitionGuid == nullptr || property == nullptr) return APIERR_BADPARS;
    if (GSErrCode err = CheckAttribute(head)) return err;
    const PropertyStore& store = GetProperties();
    const API_PropertyDefinition* d = store.Definition(*definitionGuid, head->typeID);
    if (d == nullptr) return APIERR_BADPROPERTY;
    *property = API_Property{};
    property->definition = *d;
    if (const API_PropertyValue* v = store.Value(head->typeID, ACAPI_AttributeIndexValue(head->index), d->guid)) {
        property->value = *v;
        property->isDefault = false;
        property->status = API_Property_HasValue;
    } else {
        property->value = d->defaultValue.basicValue;
        property->isDefault = true;
        // An expression is not worked out here: the basic value is handed over with a status that
        // says so.
        property->status = d->defaultValue.hasExpression ? API_Property_NotEvaluated : API_Property_HasValue;
    }
    return NoError;
}

GSErrCode Impl::ACAPI_Attribute_SetProperty(const API_Attr_Head* head, const API_Property* property)
{
    if (property == nullptr) return APIERR_BADPARS;
    if (GSErrCode err = CheckAttribute(head)) return err;
    PropertyStore& store = GetProperties();
    const API_PropertyDefinition* d = store.Definition(property->definition.guid, head->typeID);
    if (d == nullptr) return APIERR_BADPROPERTY;
    // Comes before the branch below, so a read-only property can be neither set nor reset.
    if (!d->canValueBeEditable) return APIERR_READONLY;
    const Int32 index = ACAPI_AttributeIndexValue(head->index);
    // Going back to the default drops the stored value. The value in the caller's property is then
    // not looked at.
    if (property->isDefault) {
        store.ResetValue(head->typeID, index, d->guid);
    } else {
        const API_PropertyValue& v = property->value;
        // The type is compared only for a normal single value, as that is when singleVariant holds
        // it.
        if (v.variantStatus == API_VariantStatusNormal && d->collectionType == API_PropertySingleCollectionType &&
            v.singleVariant.type != d->valueType)
            return APIERR_BADPARS;
        store.SetValue(head->typeID, index, d->guid, v);
    }
    // Reached only after the store has changed, so a refused call records nothing.
    RecordChange("set property of attribute type " + std::to_string(head->typeID) + " #" + std::to_string(index));
    return NoError;
}

}  // namespace Sim
