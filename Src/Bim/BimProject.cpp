#include "BimProject.hpp"

#include "Pellam/JsonReaders.hpp"

namespace {

// The member of an object, null when the value is no object (absent included).
const Json::Value& MemberOf(const Json::Value& object, const char* key)
{
    return object.isObject() ? object[key] : Json::Value::nullSingleton();
}

template <typename Record>
Int32 ReadKind(const Json::Value& value, GS::Array<Record>& target, bool strict)
{
    if (value.isNull()) return kJsonReadOK;
    if (!value.isArray()) return kJsonReadFormatError;
    target.Reserve(target.GetSize() + value.size());
    for (const Json::Value& element : value) {
        Record record;
        if (Int32 result = record.FromJson(element, strict)) return result;
        target.Push(std::move(record));
    }
    return kJsonReadOK;
}

}  // namespace

namespace Bim {

Int32 BimProject::FromJson(const Json::Value& root)
{
    if (Int32 result = header.FromJson(root)) return result;
    if (Int32 result = ReadAttributesSection(root["Attributes"])) return result;
    if (Int32 result = ReadLevels(root["Levels"])) return result;
    const struct {
        const char* key;
        ElementArrays* target;
        bool strict;
    } sections[] = {
        {"ElementsToCreate", &elementsToCreate, true},
        {"ElementsToModify", &elementsToModify, false},
        {"ElementsToDelete", &elementsToDelete, false},
    };
    for (const auto& section : sections) {
        const Json::Value& value = root[section.key];
        if (value.isNull()) continue;
        if (Int32 result = ReadElementsSection(value, *section.target, section.strict)) return result;
    }
    return kJsonReadOK;
}

Int32 BimProject::ReadAttributesSection(const Json::Value& section)
{
    return attributes.ImportAttributes(MemberOf(section, "Composites"), MemberOf(section, "BuildingMaterials"),
                                       MemberOf(section, "Surfaces"), MemberOf(section, "Patterns"),
                                       MemberOf(section, "Layers"), false);
}

Int32 BimProject::ReadLevels(const Json::Value& levelsValue)
{
    if (!levelsValue.isArray()) return kJsonReadFormatError;
    levels.Reserve(levels.GetSize() + levelsValue.size());
    for (const Json::Value& level : levelsValue) {
        BimStory story;
        if (Int32 result = story.FromJson(level)) return result;
        levels.Push(std::move(story));
    }
    return kJsonReadOK;
}

}  // namespace Bim

Int32 ReadElementsSection(const Json::Value& section, ElementArrays& target, bool strict)
{
    if (!section.isObject()) return kJsonReadFormatError;
    if (Int32 result = ReadWalls(section["Walls"], target.walls, strict)) return result;
    if (Int32 result = ReadSlabs(section["Slabs"], target.slabs, strict)) return result;
    if (Int32 result = ReadRoofs(section["Roofs"], target.roofs, strict)) return result;
    if (Int32 result = ReadOpenings(section["Openings"], target.openings, strict)) return result;
    return ReadObjects(section["Objects"], target.objects, strict);
}

Int32 ReadWalls(const Json::Value& value, GS::Array<Bim::BimElementWall>& target, bool strict)
{
    return ReadKind(value, target, strict);
}

Int32 ReadSlabs(const Json::Value& value, GS::Array<Bim::BimElementSlab>& target, bool strict)
{
    return ReadKind(value, target, strict);
}

Int32 ReadRoofs(const Json::Value& value, GS::Array<Bim::BimElementRoof>& target, bool strict)
{
    return ReadKind(value, target, strict);
}

Int32 ReadOpenings(const Json::Value& value, GS::Array<Bim::BimElementOpening>& target, bool strict)
{
    return ReadKind(value, target, strict);
}

Int32 ReadObjects(const Json::Value& value, GS::Array<Bim::BimElementObject>& target, bool strict)
{
    return ReadKind(value, target, strict);
}
