#include "BimProject.hpp"

#include "Pellam/Base/JsonReaders.hpp"

namespace {

// The member of an object, null when the value is no object (absent included).
const Json::Value& MemberOf(const Json::Value& object, const char* key)
{
    // The type is checked first because jsoncpp's lookup by key fails on arrays, strings and
    // numbers.
    return object.isObject() ? object[key] : Json::Value::nullSingleton();
}

// An element object once its record is read: kept by a record of ElementsToModify
// (its update reads which keys the object names, and a missing element is read
// again from it for creation), released otherwise when the document is the
// reader's own, so a large document is not held twice.
void KeepSource(const Json::Value& element, Json::Value& source) { source = element; }
// Chosen for a mutable document: the move avoids a deep copy and leaves the caller's element
// without its content.
void KeepSource(Json::Value& element, Json::Value& source) { source = std::move(element); }
void ReleaseSource(const Json::Value&) {}
// Replacing the element by null frees its subtree as soon as its record is read, while the array
// keeps its length and the loop stays valid.
void ReleaseSource(Json::Value& element) { element = Json::Value(); }

template <typename Record, typename Value>
AddonResult ReadKind(Value& value, GS::Array<Record>& target, bool strict, bool keepSource)
{
    if (value.isNull()) return kJsonReadOK;
    if (!value.isArray()) return kJsonReadFormatError;
    target.Reserve(target.GetSize() + value.size());
    for (Value& element : value) {
        Record record;
        if (AddonResult result = record.FromJson(element, strict)) return result;
        if (keepSource) KeepSource(element, record.sourceJson);
        else ReleaseSource(element);
        target.Push(std::move(record));
    }
    return kJsonReadOK;
}

// A member of an object; absent members read as null (the const reader's view).
const Json::Value& SectionMember(const Json::Value& object, const char* key) { return object[key]; }
Json::Value& SectionMember(Json::Value& object, const char* key)
{
    // Stands in for a missing member, because jsoncpp's non-const operator[] would insert the key
    // into the document. It is set to null again on each use, and the returned reference is shared
    // by later calls on the same thread.
    static thread_local Json::Value absent;
    if (!object.isMember(key)) return absent = Json::Value();
    return object[key];
}

template <typename Value>
AddonResult ReadSection(Value& section, ElementArrays& target, bool strict, bool keepSource)
{
    if (!section.isObject()) return kJsonReadFormatError;
    return ForEachKind(
        [&](ElementKind kind, auto& records) {
            return ReadKind(SectionMember(section, SectionName(kind)), records, strict, keepSource);
        },
        target);
}

}  // namespace

namespace Bim {

template <typename Value>
AddonResult BimProject::ReadDocument(Value& root)
{
    const Json::Value& document = root;
    if (AddonResult result = header.FromJson(document)) return result;
    if (AddonResult result = ReadAttributesSection(document["Attributes"])) return result;
    if (AddonResult result = ReadLevels(document["Levels"])) return result;
    const struct {
        const char* key;
        ElementArrays* target;
        bool strict;
        bool keepSource;
    } sections[] = {
        {"ElementsToCreate", &elementsToCreate, true, false},
        {"ElementsToModify", &elementsToModify, false, true},
        {"ElementsToDelete", &elementsToDelete, false, false},
    };
    for (const auto& section : sections) {
        Value& value = SectionMember(root, section.key);
        if (value.isNull()) continue;
        if (AddonResult result = ReadSection(value, *section.target, section.strict, section.keepSource)) return result;
    }
    return kJsonReadOK;
}

AddonResult BimProject::FromJson(const Json::Value& root) { return ReadDocument(root); }

AddonResult BimProject::FromJson(Json::Value&& root)
{
    // The header reader refuses anything but an object; the const reader gives that answer.
    if (!root.isObject()) return ReadDocument(static_cast<const Json::Value&>(root));
    return ReadDocument(root);
}

AddonResult BimProject::ReadAttributesSection(const Json::Value& section)
{
    return attributes.ImportAttributes(MemberOf(section, "Composites"), MemberOf(section, "BuildingMaterials"),
                                       MemberOf(section, "Surfaces"), MemberOf(section, "Patterns"),
                                       MemberOf(section, "Layers"), false);
}

AddonResult BimProject::ReadLevels(const Json::Value& levelsValue)
{
    if (!levelsValue.isArray()) return kJsonReadFormatError;
    levels.Reserve(levels.GetSize() + levelsValue.size());
    for (const Json::Value& level : levelsValue) {
        BimStory story;
        if (AddonResult result = story.FromJson(level)) return result;
        levels.Push(std::move(story));
    }
    return kJsonReadOK;
}

}  // namespace Bim

AddonResult ReadElementsSection(const Json::Value& section, ElementArrays& target, bool strict)
{
    return ReadSection(section, target, strict, false);
}

AddonResult ReadWalls(const Json::Value& value, GS::Array<Bim::BimElementWall>& target, bool strict)
{
    return ReadKind(value, target, strict, false);
}

AddonResult ReadSlabs(const Json::Value& value, GS::Array<Bim::BimElementSlab>& target, bool strict)
{
    return ReadKind(value, target, strict, false);
}

AddonResult ReadRoofs(const Json::Value& value, GS::Array<Bim::BimElementRoof>& target, bool strict)
{
    return ReadKind(value, target, strict, false);
}

AddonResult ReadOpenings(const Json::Value& value, GS::Array<Bim::BimElementOpening>& target, bool strict)
{
    return ReadKind(value, target, strict, false);
}

AddonResult ReadObjects(const Json::Value& value, GS::Array<Bim::BimElementObject>& target, bool strict)
{
    return ReadKind(value, target, strict, false);
}
