// Property records of the host API: groups, definitions, values (of attributes
// and elements), and classification systems and items.
#pragma once
#include "APIGuid.hpp"
#include "GS/Array.hpp"
#include "GS/UniString.hpp"

enum API_PropertyDefinitionType : Int32 {
    API_PropertyStaticBuiltInDefinitionType = 0,
    API_PropertyDynamicBuiltInDefinitionType = 1,
    API_PropertyCustomDefinitionType = 2
};

enum API_PropertyCollectionType : Int32 {
    API_PropertyUndefinedCollectionType = 0,
    API_PropertySingleCollectionType = 1,
    API_PropertyListCollectionType = 2,
    API_PropertySingleChoiceEnumerationCollectionType = 3,
    API_PropertyMultipleChoiceEnumerationCollectionType = 4
};

enum API_VariantType : Int32 {
    API_PropertyUndefinedValueType = 0,
    API_PropertyIntegerValueType = 1,
    API_PropertyRealValueType = 2,
    API_PropertyStringValueType = 3,
    API_PropertyBooleanValueType = 4,
    API_PropertyGuidValueType = 5
};

enum API_PropertyMeasureType : Int32 {
    API_PropertyUndefinedMeasureType = 0,
    API_PropertyDefaultMeasureType = 1,
    API_PropertyLengthMeasureType = 2,
    API_PropertyAreaMeasureType = 3,
    API_PropertyVolumeMeasureType = 4,
    API_PropertyAngleMeasureType = 5
};

// Which definitions a listing gives.
enum API_PropertyDefinitionFilter : Int32 {
    API_PropertyDefinitionFilter_UserDefined = 1,
    API_PropertyDefinitionFilter_BuiltIn = 2,
    // The values are bits: 1 | 2 gives 3, so All is the two other filters together.
    API_PropertyDefinitionFilter_All = 3
};

// This status belongs to the property as a whole, while API_VariantStatus below describes the
// value held inside it.
enum API_PropertyValueStatus : Int32 {
    API_Property_NotAvailable = 0,
    API_Property_NotEvaluated = 1,
    API_Property_HasValue = 2
};

enum API_VariantStatus : Int32 {
    API_VariantStatusNull = 0,
    API_VariantStatusUserUndefined = 1,
    API_VariantStatusNormal = 2
};

// A tagged record, not a union: each kind of value has its own field and type names the one that
// counts. Writing intValue leaves type unchanged, so a writer has to set both, and a reader should
// look at type first.
struct API_Variant {
    API_VariantType type = API_PropertyUndefinedValueType;
    Int32 intValue = 0;
    double doubleValue = 0.0;
    bool boolValue = false;
    GS::UniString uniStringValue;
    API_Guid guidValue = APINULLGuid;
};

// The single value and the list lie side by side, and filling one does not clear the other. A
// fresh record is null, so variantStatus has to be set along with the value.
struct API_PropertyValue {
    API_VariantStatus variantStatus = API_VariantStatusNull;
    API_Variant singleVariant;
    GS::Array<API_Variant> listVariants;
};

struct API_PropertyDefaultValue {
    // False from the start, so a new default rests on basicValue, which itself starts out null.
    bool hasExpression = false;
    GS::Array<GS::UniString> propertyExpressions;
    API_PropertyValue basicValue;
};

// A fresh record describes a custom, editable property holding a single string. Both guids start
// as APINULLGuid, so the group has to be filled in before the definition points to one.
struct API_PropertyDefinition {
    API_PropertyDefinitionType definitionType = API_PropertyCustomDefinitionType;
    API_Guid groupGuid = APINULLGuid;
    API_Guid guid = APINULLGuid;
    GS::UniString name;
    GS::UniString description;
    bool canValueBeEditable = true;
    API_PropertyCollectionType collectionType = API_PropertySingleCollectionType;
    API_VariantType valueType = API_PropertyStringValueType;
    API_PropertyMeasureType measureType = API_PropertyDefaultMeasureType;
    API_PropertyDefaultValue defaultValue;
    // Element definitions: the classification items whose elements it applies to.
    GS::Array<API_Guid> availability;
    // Each choice is a full API_Variant and carries its own type tag beside the definition's
    // valueType.
    GS::Array<API_Variant> possibleEnumValues;
};

struct API_Property {
    API_PropertyDefinition definition;
    API_PropertyValueStatus status = API_Property_NotAvailable;
    API_PropertyValue value;
    // Starts true; code that puts an element's own value into the record has to clear it, as
    // assigning value does not.
    bool isDefault = true;
};

enum API_PropertyGroupType : Int32 {
    API_PropertyStaticBuiltInGroupType = 0,
    API_PropertyDynamicBuiltInGroupType = 1,
    API_PropertyCustomGroupType = 2
};

struct API_PropertyGroup {
    API_PropertyGroupType groupType = API_PropertyCustomGroupType;
    // The groupGuid of a definition refers to this.
    API_Guid guid = APINULLGuid;
    GS::UniString name;
    GS::UniString description;
};

struct API_ClassificationSystem {
    API_Guid guid = APINULLGuid;
    GS::UniString name;
    GS::UniString description;
    GS::UniString source;
    GS::UniString editionVersion;
};

// An item holds no reference to its system or to a parent item, so code that needs the tree has to
// keep those links itself.
struct API_ClassificationItem {
    API_Guid guid = APINULLGuid;
    GS::UniString id;
    GS::UniString name;
    GS::UniString description;
};
