// The common keys of every element object, and the element type names.
#include "BimElement.hpp"
#include "ObjectInfo.hpp"

#include "Pellam/Base/JsonReaders.hpp"
#include "Pellam/Base/JsonValueBuilder.hpp"

namespace Bim {

namespace {

struct TypeName {
    const char* name;
    API_ElemTypeID typeId;
    UInt32 kind;
};

// The names a document may give, compared without regard to letter case.
const TypeName kReadTypeNames[] = {
    {"Wall", API_WallID, kWallKind},       {"Slab", API_SlabID, kSlabKind},     {"Floor", API_SlabID, kSlabKind},
    {"Ceiling", API_SlabID, kSlabKind},    {"Roof", API_RoofID, kRoofKind},     {"Window", API_WindowID, kOpeningKind},
    {"Door", API_DoorID, kOpeningKind},    {"Object", API_ObjectID, kObjectKind}, {"Lamp", API_LampID, kObjectKind},
};

// The names written, one per host element type; a record without a known type
// is written under its kind's first type.
const TypeName kWrittenTypeNames[] = {
    {"Wall", API_WallID, kWallKind},         {"Slab", API_SlabID, kSlabKind},    {"Roof", API_RoofID, kRoofKind},
    {"Window", API_WindowID, kOpeningKind}, {"Door", API_DoorID, kOpeningKind}, {"Object", API_ObjectID, kObjectKind},
    {"Lamp", API_LampID, kObjectKind},
};

const TypeName* FindReadTypeName(const GS::UniString& name)
{
    for (const TypeName& entry : kReadTypeNames)
        if (name.IsEqual(GS::UniString(entry.name), true)) return &entry;
    return nullptr;
}

// "bimId" and "metaInfo" come first in every element object and "type" last; the
// kinds' keys go in between.
template <typename Between>
void WriteCommonKeysOf(const BimElement& record, JsonSink& out, Between&& between)
{
    out.StringMember("bimId", record.bimId.ToString());
    out.Key("metaInfo");
    WriteMetaInfoListJson(record.metaInfo, out);
    between();
    out.StringMember("type", ElementTypeName(record.head.typeID, record.kind));
}

}  // namespace

const char* ElementTypeName(API_ElemTypeID typeId, UInt32 kind)
{
    for (const TypeName& entry : kWrittenTypeNames)
        if (entry.typeId == typeId) return entry.name;
    for (const TypeName& entry : kWrittenTypeNames)
        if (entry.kind == kind) return entry.name;
    return "Unknown";
}

void BimElement::ToJson(Json::Value& object) const
{
    JsonValueBuilder out = JsonValueBuilder::IntoObject(object);
    WriteCommonKeysOf(*this, out, [] {});
}

void BimElement::WriteElementObject(const ObjectInfo* objectInfo,
                                    const std::function<void(JsonSink&)>& writePlacement, JsonSink& out) const
{
    out.BeginObject();
    WriteCommonKeysOf(*this, out, [&] {
        if (objectInfo != nullptr) {
            out.Key("objectInfo");
            objectInfo->WriteJson(true, out);
        }
        out.Key("placementInfo");
        writePlacement(out);
    });
    out.EndObject();
}

AddonResult BimElement::FromJson(const Json::Value& object)
{
    GS::UniString typeName;
    if (AddonResult result = JsonGetUniString(object, "type", &typeName, true)) return result;
    if (AddonResult result = JsonGetGuid(object, "bimId", &bimId, true, true)) return result;
    const TypeName* type = FindReadTypeName(typeName);
    if (type == nullptr) return kJsonReadFormatError;
    kind = type->kind;
    head.typeID = type->typeId;

    // The readers above have refused anything but an object by now.
    const Json::Value& items = object["metaInfo"];
    if (items.isNull()) return kJsonReadOK;
    if (!items.isArray()) return kJsonReadFormatError;
    for (const Json::Value& item : items) {
        BimMetaInfo info;
        if (AddonResult result = info.FromJson(item)) return result;
        metaInfo.Push(std::move(info));
    }
    return kJsonReadOK;
}

}  // namespace Bim
