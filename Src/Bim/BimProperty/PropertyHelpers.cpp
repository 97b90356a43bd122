#include "PropertyHelpers.hpp"

#include "Pellam/Base/AddonState.hpp"
#include "Pellam/Base/Log.hpp"

namespace {

constexpr Int32 kGroupNameResource = 32530;
constexpr Int32 kGroupNameItem = 6;

bool IsNull(const API_Guid& guid) { return APIGuid2GSGuid(guid).IsNull(); }

GSErrCode InitCommonPropertyGroup()
{
    if (State().commonPropertyGroupMade) return NoError;
    API_PropertyGroup record;
    record.groupType = API_PropertyCustomGroupType;
    record.guid = APINULLGuid;
    if (GSErrCode err = ACAPI_Resource_GetLocUStr(&record.name, kGroupNameResource, kGroupNameItem,
                                                  ACAPI_GetOwnResModule())) {
        Log("Error: ACAPI_Resource_GetLocUStr: #%s", GetErrorName(err));
        return err;
    }
    // Stored only once the name has been loaded, so after a failure the flag stays false and the
    // next call tries again.
    State().commonPropertyGroup = record;
    State().commonPropertyGroupMade = true;
    return NoError;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f'; }

GS::UniString Trimmed(const GS::UniString& text)
{
    const std::u16string& units = text.Units();
    // Blanks are cut from both ends only: "  Fire rating " has 14 units, begin stops at 2 and end
    // at 13, which leaves the 11 units between. For text made only of blanks begin reaches end and
    // the result is empty.
    size_t begin = 0;
    size_t end = units.size();
    while (begin < end && IsBlank(units[begin])) ++begin;
    while (end > begin && IsBlank(units[end - 1])) --end;
    return GS::UniString(units.substr(begin, end - begin));
}

API_PropertyDefinition MakeTyped(const API_PropertyGroup& group, const GS::UniString& name, API_VariantType type,
                                 bool editable)
{
    API_PropertyDefinition d = MakePropertyDefinition(group, name);
    d.collectionType = API_PropertySingleCollectionType;
    d.valueType = type;
    d.measureType = API_PropertyDefaultMeasureType;
    d.canValueBeEditable = editable;
    d.defaultValue.hasExpression = false;
    d.defaultValue.basicValue.variantStatus = API_VariantStatusNormal;
    // The default is an empty variant, but its type must match the definition's value type, so it
    // is set right after the clearing.
    d.defaultValue.basicValue.singleVariant = API_Variant{};
    d.defaultValue.basicValue.singleVariant.type = type;
    return d;
}

}  // namespace

namespace PropertyHelpers {

GSErrCode GetCommonPropertyGroup(API_PropertyGroup& group, bool create)
{
    if (GSErrCode err = InitCommonPropertyGroup()) return err;
    // A reference, so the updates below change the shared state and the next call starts from
    // them.
    API_PropertyGroup& record = State().commonPropertyGroup;

    if (!IsNull(record.guid)) {
        // The query runs on a copy, so a failed call cannot damage the stored record. On success
        // the copy replaces it, which also picks up a changed group name.
        API_PropertyGroup asked = record;
        const GSErrCode err = ACAPI_Property_GetPropertyGroup(&asked);
        if (err == NoError) {
            record = asked;
            group = record;
            return NoError;
        }
        // Any answer but "no such group" leaves the group unknown: never go on with a stale one.
        if (err != APIERR_BADID) return err;
        // The group is gone from the project. With the guid cleared, the name left in the record
        // serves for the search and, if asked for, for creating the group anew.
        record.guid = APINULLGuid;
    }

    GS::Array<API_PropertyGroup> groups;
    if (GSErrCode err = ACAPI_Property_GetPropertyGroups(&groups)) return err;
    for (const API_PropertyGroup& g : groups) {
        // An existing group with exactly this name is taken over, so no second one is created
        // beside it.
        if (g.name == record.name) {
            record = g;
            group = record;
            return NoError;
        }
    }
    if (create) {
        API_PropertyGroup made = record;
        if (GSErrCode err = ACAPI_Property_CreatePropertyGroup(&made)) return err;
        record.guid = made.guid;
    }
    // When nothing was found and create is false, the group goes out with its name and a null
    // guid, together with NoError. Callers have to test the guid.
    group = record;
    return NoError;
}

void ResetCommonPropertyGroup()
{
    // Clearing the flag makes the next request load the name again and look the group up from the
    // start.
    State().commonPropertyGroupMade = false;
    State().commonPropertyGroup = API_PropertyGroup{};
}

}  // namespace PropertyHelpers

API_PropertyDefinition MakePropertyDefinition(const API_PropertyGroup& group, const GS::UniString& name)
{
    API_PropertyDefinition d;
    d.definitionType = API_PropertyCustomDefinitionType;
    // A null guid marks a definition the host does not have yet.
    d.guid = APINULLGuid;
    d.groupGuid = group.guid;
    // Trimming here gives searches and newly created definitions the same form of the name.
    d.name = Trimmed(name);
    d.description.Clear();
    d.availability.Clear();
    d.possibleEnumValues.Clear();
    return d;
}

API_PropertyDefinition MakeRealPropertyDefinition(const API_PropertyGroup& group, const GS::UniString& name)
{
    return MakeTyped(group, name, API_PropertyRealValueType, true);
}

API_PropertyDefinition MakeIntegerPropertyDefinition(const API_PropertyGroup& group, const GS::UniString& name)
{
    return MakeTyped(group, name, API_PropertyIntegerValueType, false);
}

API_PropertyDefinition MakeStringPropertyDefinition(const API_PropertyGroup& group, const GS::UniString& name)
{
    return MakeTyped(group, name, API_PropertyStringValueType, true);
}

API_PropertyDefinition MakeBoolPropertyDefinition(const API_PropertyGroup& group, const GS::UniString& name)
{
    return MakeTyped(group, name, API_PropertyBooleanValueType, false);
}
