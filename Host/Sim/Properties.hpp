// Property definitions and the property values of attributes. A definition is
// available for the attribute types it names (type numbers of the running version).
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

    // A value set on one attribute; null when it keeps the default.
    const API_PropertyValue* Value(API_AttrTypeID type, Int32 index, const API_Guid& definition) const;
    void SetValue(API_AttrTypeID type, Int32 index, const API_Guid& definition, const API_PropertyValue& value);
    void ResetValue(API_AttrTypeID type, Int32 index, const API_Guid& definition);

private:
    struct Entry {
        API_PropertyDefinition definition;
        std::vector<API_AttrTypeID> types;
    };
    std::vector<Entry> definitions;
    std::unordered_map<std::string, size_t> byGuid;
    std::unordered_map<std::string, API_PropertyValue> values;
};

PropertyStore& GetProperties();

// A text, real, integer or boolean definition for building materials, for tests and the demo.
API_PropertyDefinition MakePropertyDefinition(const GS::UniString& name, API_VariantType valueType,
                                              bool editable = true);

}  // namespace Sim
