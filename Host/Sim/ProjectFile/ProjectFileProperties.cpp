// Property groups and definitions (of attributes, by attribute type, and of
// elements, by classification), and property values as attributes and
// elements carry them.
#include "ProjectFileAreas.hpp"

namespace Sim::ProjectFile {

namespace {

using ProjectJson::NamedValue;

// Saves and loads the property store in three sections: groups, attribute definitions and element
// definitions. Both kinds of definition go through SaveDefinition and LoadDefinition, which build
// on the property value functions, and those in turn on the variant functions. Enumerations are
// written by name through the tables here, or as a number where a table has no name. Loading adds
// records to the store one at a time, after checking that the GUID is neither null nor taken, so a
// failure part-way leaves the earlier records in the store.
const NamedValue kDefinitionTypes[] = {{"staticBuiltIn", API_PropertyStaticBuiltInDefinitionType},
                                       {"dynamicBuiltIn", API_PropertyDynamicBuiltInDefinitionType},
                                       {"custom", API_PropertyCustomDefinitionType}};
const NamedValue kGroupTypes[] = {{"staticBuiltIn", API_PropertyStaticBuiltInGroupType},
                                  {"dynamicBuiltIn", API_PropertyDynamicBuiltInGroupType},
                                  {"custom", API_PropertyCustomGroupType}};
const NamedValue kCollections[] = {{"undefined", API_PropertyUndefinedCollectionType},
                                   {"single", API_PropertySingleCollectionType},
                                   {"list", API_PropertyListCollectionType},
                                   {"singleChoice", API_PropertySingleChoiceEnumerationCollectionType},
                                   {"multipleChoice", API_PropertyMultipleChoiceEnumerationCollectionType}};
const NamedValue kValueTypes[] = {{"undefined", API_PropertyUndefinedValueType}, {"integer", API_PropertyIntegerValueType},
                                  {"real", API_PropertyRealValueType},           {"string", API_PropertyStringValueType},
                                  {"boolean", API_PropertyBooleanValueType},     {"guid", API_PropertyGuidValueType}};
const NamedValue kMeasures[] = {{"undefined", API_PropertyUndefinedMeasureType}, {"default", API_PropertyDefaultMeasureType},
                                {"length", API_PropertyLengthMeasureType},       {"area", API_PropertyAreaMeasureType},
                                {"volume", API_PropertyVolumeMeasureType},       {"angle", API_PropertyAngleMeasureType}};
const NamedValue kStatuses[] = {{"null", API_VariantStatusNull},
                                {"userUndefined", API_VariantStatusUserUndefined},
                                {"normal", API_VariantStatusNormal}};

// As written: the value's name, or its number when the table has none.
template <size_t N, typename E>
void ReadName(const At& parent, const char* key, const NamedValue (&table)[N], E& target)
{
    // A missing key leaves the target as it was. A number is accepted from INT32_MIN up without
    // being compared with the table, so a value that NameOrNumber saved as a number can be loaded
    // again.
    if (parent.Has(key)) target = static_cast<E>(ProjectJson::ValueOfNameOrNumber(table, parent.Member(key), INT32_MIN));
}

// A variant: its type and the value of that type.
Json::Value SaveVariant(const API_Variant& v)
{
    // The type tells the loader which field the value belongs to, so it is written even when there
    // is no value.
    Json::Value out(Json::objectValue);
    out["type"] = ProjectJson::NameOrNumber(kValueTypes, v.type);
    switch (v.type) {
        case API_PropertyIntegerValueType: out["value"] = v.intValue; break;
        case API_PropertyRealValueType: out["value"] = v.doubleValue; break;
        case API_PropertyStringValueType: out["value"] = ProjectJson::Text(v.uniStringValue); break;
        case API_PropertyBooleanValueType: out["value"] = v.boolValue; break;
        case API_PropertyGuidValueType: out["value"] = ProjectJson::GuidText(v.guidValue); break;
        // Types outside the cases give an object with no "value" key, which LoadVariant accepts.
        default: break;
    }
    return out;
}

API_Variant LoadVariant(const At& at)
{
    at.Object().OnlyMembers({"type", "value"});
    API_Variant v;
    // The type has to be known before the value is read, since it selects both the field and the
    // check. The order of the two keys in the file does not matter.
    ReadName(at, "type", kValueTypes, v.type);
    // A type without a value is valid and leaves the value field as API_Variant sets it up.
    if (!at.Has("value")) return v;
    const At value = at.Member("value");
    switch (v.type) {
        case API_PropertyIntegerValueType: v.intValue = static_cast<Int32>(value.Integer(INT32_MIN, INT32_MAX)); break;
        case API_PropertyRealValueType: v.doubleValue = value.Number(); break;
        case API_PropertyStringValueType: v.uniStringValue = value.Text(); break;
        case API_PropertyBooleanValueType: v.boolValue = value.Bool(); break;
        case API_PropertyGuidValueType: v.guidValue = value.Guid(); break;
        // This also catches a value whose "type" is missing, if the variant's initial type is none
        // of the cases above.
        default: value.Fail("a variant of undefined type holds no value");
    }
    return v;
}

Json::Value SaveVariants(const GS::Array<API_Variant>& variants)
{
    Json::Value out(Json::arrayValue);
    for (const API_Variant& v : variants) out.append(SaveVariant(v));
    return out;
}

// The order of the list is kept, and an empty list gives an empty array. A bad item is reported
// with its index.
GS::Array<API_Variant> LoadVariants(const At& at)
{
    GS::Array<API_Variant> out;
    for (Json::ArrayIndex i = 0; i < at.Size(); ++i) out.Push(LoadVariant(at.Item(i)));
    return out;
}

// Writes what both kinds of definition share. SaveProperties adds "attributeTypes" to the result
// for attribute definitions.
Json::Value SaveDefinition(const API_PropertyDefinition& d)
{
    Json::Value out(Json::objectValue);
    out["guid"] = ProjectJson::GuidText(d.guid);
    out["group"] = ProjectJson::GuidText(d.groupGuid);
    out["definitionType"] = ProjectJson::NameOrNumber(kDefinitionTypes, d.definitionType);
    out["name"] = ProjectJson::Text(d.name);
    out["description"] = ProjectJson::Text(d.description);
    out["editable"] = d.canValueBeEditable;
    out["collection"] = ProjectJson::NameOrNumber(kCollections, d.collectionType);
    out["valueType"] = ProjectJson::NameOrNumber(kValueTypes, d.valueType);
    out["measure"] = ProjectJson::NameOrNumber(kMeasures, d.measureType);
    // The references taken here stay valid while more members are added to the same object,
    // because jsoncpp keeps members in a map. Assigning "default" again would break them.
    Json::Value& def = out["default"] = Json::Value(Json::objectValue);
    def["hasExpression"] = d.defaultValue.hasExpression;
    Json::Value& expressions = def["expressions"] = Json::Value(Json::arrayValue);
    for (const GS::UniString& e : d.defaultValue.propertyExpressions) expressions.append(ProjectJson::Text(e));
    // Besides the expressions, only the basic value of the default is saved.
    def["value"] = SavePropertyValue(d.defaultValue.basicValue);
    Json::Value& availability = out["availability"] = Json::Value(Json::arrayValue);
    for (const API_Guid& g : d.availability) availability.append(ProjectJson::GuidText(g));
    out["enumValues"] = SaveVariants(d.possibleEnumValues);
    return out;
}

// Reads the shared part of a definition and leaves the store alone; the callers check for a
// duplicate GUID and add the result. "attributeTypes" is let through as a known key but not read,
// as its handling depends on the kind of definition.
API_PropertyDefinition LoadDefinition(const At& at, const ClassificationStore& classifications)
{
    at.Object().OnlyMembers({"guid", "group", "definitionType", "name", "description", "editable", "collection",
                             "valueType", "measure", "default", "availability", "enumValues", "attributeTypes"});
    API_PropertyDefinition d;
    d.guid = at.Member("guid").Guid();
    // A missing GUID and an empty one both read as null, so this one test covers them.
    if (APIGuid2GSGuid(d.guid).IsNull()) at.Fail("the definition has no GUID");
    // A definition may name a group the project does not list (the host's built-in ones).
    d.groupGuid = at.Member("group").Guid();
    ReadName(at, "definitionType", kDefinitionTypes, d.definitionType);
    if (at.Has("name")) d.name = at.Member("name").Text();
    if (at.Has("description")) d.description = at.Member("description").Text();
    if (at.Has("editable")) d.canValueBeEditable = at.Member("editable").Bool();
    ReadName(at, "collection", kCollections, d.collectionType);
    ReadName(at, "valueType", kValueTypes, d.valueType);
    ReadName(at, "measure", kMeasures, d.measureType);
    if (at.Has("default")) {
        // The members of the default are optional one by one, so a default may hold an expression,
        // a value or both.
        const At def = at.Member("default");
        def.Object().OnlyMembers({"hasExpression", "expressions", "value"});
        if (def.Has("hasExpression")) d.defaultValue.hasExpression = def.Member("hasExpression").Bool();
        if (def.Has("expressions")) {
            const At list = def.Member("expressions");
            for (Json::ArrayIndex i = 0; i < list.Size(); ++i) d.defaultValue.propertyExpressions.Push(list.Item(i).Text());
        }
        if (def.Has("value")) d.defaultValue.basicValue = LoadPropertyValue(def.Member("value"));
    }
    // Availability is saved as plain GUIDs but read through LoadItemList, which is given the
    // classifications to work with.
    if (at.Has("availability"))
        for (const API_Guid& g : LoadItemList(at.Member("availability"), classifications)) d.availability.Push(g);
    if (at.Has("enumValues")) d.possibleEnumValues = LoadVariants(at.Member("enumValues"));
    return d;
}

}  // namespace

Json::Value SavePropertyValue(const API_PropertyValue& value)
{
    Json::Value out(Json::objectValue);
    out["status"] = ProjectJson::NameOrNumber(kStatuses, value.variantStatus);
    // The single variant is written even for a list value, where it may be no more than its type.
    out["single"] = SaveVariant(value.singleVariant);
    // An empty list is left out, and the loader then leaves listVariants empty, so nothing is
    // lost.
    if (value.listVariants.GetSize() > 0) out["list"] = SaveVariants(value.listVariants);
    return out;
}

// Serves both the default of a definition and values read elsewhere. Keys that are absent keep
// what API_PropertyValue starts with; no check ties the status to the variants present.
API_PropertyValue LoadPropertyValue(const At& at)
{
    at.Object().OnlyMembers({"status", "single", "list"});
    API_PropertyValue value;
    ReadName(at, "status", kStatuses, value.variantStatus);
    if (at.Has("single")) value.singleVariant = LoadVariant(at.Member("single"));
    if (at.Has("list")) value.listVariants = LoadVariants(at.Member("list"));
    return value;
}

Json::Value SaveProperties(const PropertyStore& store)
{
    Json::Value out(Json::objectValue);
    Json::Value& groups = out["groups"] = Json::Value(Json::arrayValue);
    for (const API_PropertyGroup& g : store.Groups()) {
        Json::Value group(Json::objectValue);
        group["guid"] = ProjectJson::GuidText(g.guid);
        group["groupType"] = ProjectJson::NameOrNumber(kGroupTypes, g.groupType);
        group["name"] = ProjectJson::Text(g.name);
        group["description"] = ProjectJson::Text(g.description);
        groups.append(group);
    }
    Json::Value& attributeDefinitions = out["attributeDefinitions"] = Json::Value(Json::arrayValue);
    // An entry pairs a pointer to the definition with the attribute types it applies to.
    for (const auto& entry : store.AttributeDefinitions()) {
        Json::Value d = SaveDefinition(*entry.first);
        Json::Value& types = d["attributeTypes"] = Json::Value(Json::arrayValue);
        // Types are written by the name that AttributeTypes gives them, which is also what the
        // loader looks up, so renaming an entry there makes existing files fail to load.
        for (API_AttrTypeID type : entry.second)
            for (const AttributeTypeName& t : AttributeTypes())
                if (t.type() == type) types.append(t.name);
        attributeDefinitions.append(d);
    }
    Json::Value& elementDefinitions = out["elementDefinitions"] = Json::Value(Json::arrayValue);
    for (const API_PropertyDefinition* d : store.ElementDefinitions()) elementDefinitions.append(SaveDefinition(*d));
    return out;
}

// Groups are read first, but definitions are not checked against them. The three sections are
// optional, and an absent one adds nothing.
void LoadProperties(const At& at, PropertyStore& store, const ClassificationStore& classifications)
{
    at.Object().OnlyMembers({"groups", "attributeDefinitions", "elementDefinitions"});
    if (at.Has("groups")) {
        const At groups = at.Member("groups");
        for (Json::ArrayIndex i = 0; i < groups.Size(); ++i) {
            const At item = groups.Item(i);
            item.Object().OnlyMembers({"guid", "groupType", "name", "description"});
            API_PropertyGroup g;
            g.guid = item.Member("guid").Guid();
            if (APIGuid2GSGuid(g.guid).IsNull()) item.Fail("the group has no GUID");
            // The store is asked, not just the file, so a GUID clashes both with groups it held
            // before this call and with those added in earlier rounds of this loop.
            if (store.Group(g.guid) != nullptr) item.Member("guid").Fail("the GUID is taken by another group");
            ReadName(item, "groupType", kGroupTypes, g.groupType);
            if (item.Has("name")) g.name = item.Member("name").Text();
            if (item.Has("description")) g.description = item.Member("description").Text();
            store.AddGroup(g);
        }
    }
    if (at.Has("attributeDefinitions")) {
        const At list = at.Member("attributeDefinitions");
        for (Json::ArrayIndex i = 0; i < list.Size(); ++i) {
            const At item = list.Item(i);
            API_PropertyDefinition d = LoadDefinition(item, classifications);
            // The definitions are searched one by one for the GUID. This must come before
            // AddDefinition, or the new definition would clash with itself.
            for (const auto& existing : store.AttributeDefinitions())
                if (existing.first->guid == d.guid) item.Member("guid").Fail("the GUID is taken by another definition");
            std::vector<API_AttrTypeID> types;
            // Without this key the definition is added with an empty list of types.
            if (item.Has("attributeTypes")) {
                const At names = item.Member("attributeTypes");
                for (Json::ArrayIndex k = 0; k < names.Size(); ++k) {
                    const std::string name = names.Item(k).Utf8();
                    bool found = false;
                    for (const AttributeTypeName& t : AttributeTypes())
                        if (name == t.name) {
                            types.push_back(t.type());
                            found = true;
                        }
                    // Unlike the other enumerations, attribute types have no numeric form here: an
                    // unknown name is an error at its own index in the list.
                    if (!found) names.Item(k).Fail("\"" + name + "\" is no attribute type");
                }
            }
            store.AddDefinition(d, types);
        }
    }
    if (at.Has("elementDefinitions")) {
        const At list = at.Member("elementDefinitions");
        for (Json::ArrayIndex i = 0; i < list.Size(); ++i) {
            const At item = list.Item(i);
            // LoadDefinition accepts this key for the sake of attribute definitions, so it has to
            // be refused here, or it would be dropped without a word.
            if (item.Has("attributeTypes")) item.Member("attributeTypes").Fail("element definitions have no attribute types");
            API_PropertyDefinition d = LoadDefinition(item, classifications);
            // The lookup uses the GUID that LoadDefinition has already found not to be null.
            if (store.ElementDefinition(d.guid) != nullptr)
                item.Member("guid").Fail("the GUID is taken by another definition");
            store.AddElementDefinition(d);
        }
    }
}

}  // namespace Sim::ProjectFile
