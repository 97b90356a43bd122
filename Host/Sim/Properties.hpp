// Property groups, definitions and values. An attribute definition is available
// for the attribute types it names (type numbers of the running version); an
// element definition is available by classification (see IsAvailableFor).
#pragma once
#include "Host.hpp"

#include <string>
#include <unordered_map>
#include <vector>

namespace Sim {

class PropertyStore : public CopyableComponent<PropertyStore> {
public:
    // Adds a definition (a null GUID gets a fresh one); gives its GUID.
    API_Guid AddDefinition(API_PropertyDefinition definition, const std::vector<API_AttrTypeID>& forAttributeTypes);
    // The definitions available for an attribute type, in the order they were added.
    std::vector<const API_PropertyDefinition*> DefinitionsFor(API_AttrTypeID type) const;
    const API_PropertyDefinition* Definition(const API_Guid& guid, API_AttrTypeID forType) const;
    // Every attribute definition with the attribute types it is for, in the order they were added.
    std::vector<std::pair<const API_PropertyDefinition*, std::vector<API_AttrTypeID>>> AttributeDefinitions() const;

    // A value set on one attribute; null when it keeps the default.
    const API_PropertyValue* Value(API_AttrTypeID type, Int32 index, const API_Guid& definition) const;
    void SetValue(API_AttrTypeID type, Int32 index, const API_Guid& definition, const API_PropertyValue& value);
    void ResetValue(API_AttrTypeID type, Int32 index, const API_Guid& definition);

    // Property groups, in the order they were added; a null GUID gets a fresh one.
    API_Guid AddGroup(API_PropertyGroup group);
    const API_PropertyGroup* Group(const API_Guid& guid) const;
    const std::vector<API_PropertyGroup>& Groups() const { return groups; }

    // Element definitions, in the order they were added; a null GUID gets a fresh one.
    API_Guid AddElementDefinition(API_PropertyDefinition definition);
    const API_PropertyDefinition* ElementDefinition(const API_Guid& guid) const;
    void ReplaceElementDefinition(const API_PropertyDefinition& definition);
    std::vector<const API_PropertyDefinition*> ElementDefinitions() const;
    // Built-in definitions apply to every element. A custom one applies to an
    // element classified by an item of its availability, and to every element
    // that has no classification.
    bool IsAvailableFor(const API_PropertyDefinition& definition, const API_Guid& element) const;

    // A value set on one element; null when it keeps the default.
    const API_PropertyValue* ElementValue(const API_Guid& element, const API_Guid& definition) const;
    void SetElementValue(const API_Guid& element, const API_Guid& definition, const API_PropertyValue& value);
    void ResetElementValue(const API_Guid& element, const API_Guid& definition);

private:
    struct Entry {
        API_PropertyDefinition definition;
        std::vector<API_AttrTypeID> types;
    };
    std::vector<Entry> definitions;
    std::unordered_map<std::string, size_t> byGuid;
    std::unordered_map<std::string, API_PropertyValue> values;
    std::vector<API_PropertyGroup> groups;
    std::vector<API_PropertyDefinition> elementDefinitions;
    std::unordered_map<std::string, size_t> elementDefinitionByGuid;
    std::unordered_map<std::string, API_PropertyValue> elementValues;  // by element and definition
};

PropertyStore& GetProperties();

// A text, real, integer or boolean definition for building materials, for tests and the demo.
API_PropertyDefinition MakePropertyDefinition(const GS::UniString& name, API_VariantType valueType,
                                              bool editable = true);

}  // namespace Sim
