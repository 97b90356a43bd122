#include "ElementLists.hpp"

#include "UnitBuffer.hpp"

#include "Pellam/Base/ElementMemoGuard.hpp"
#include "Bim/LibPartRead.hpp"
#include "Library/ElementParameterItems.hpp"
#include "Library/ElementQuantities.hpp"
#include "Pellam/Base/JsonIO.hpp"
#include "Pellam/Base/Log.hpp"
#include "Pellam/Base/SelectionReader.hpp"

#include "Api/ACAPI.hpp"
#include "GS/Guid.hpp"
#include "GS/TextHelpers.hpp"
#include "IO/Location.hpp"

#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr UInt64 kParameterMemoMask = 0x3FFFFFFFBFFFFFFFull;
constexpr UInt32 kListFilter = APIFilt_IsInStructureDisplay;

// The name has two uses: it is compared with the entries of typeFilter and written out as
// typeName, so changing it changes both.
struct TypeRow {
    API_ElemTypeID type;
    const char* name;
};

// The rows of GET, in the order of the reply.
const TypeRow kTypes[] = {
    {API_DoorID, "Door"}, {API_WindowID, "Window"}, {API_ObjectID, "Object"},
    {API_WallID, "Wall"}, {API_RoofID, "Roof"},     {API_SlabID, "Slab"},
};

std::string GuidText(const API_Guid& guid) { return APIGuid2GSGuid(guid).ToUniString().ToCStr(GS::CC_UTF8); }

// Leaves name alone on failure, which lets the caller omit the key.
bool ReadLibPartName(Int32 libInd, std::string& name)
{
    API_LibPart part;
    std::memset(&part, 0, sizeof part);
    part.index = libInd;
    if (ACAPI_LibPart_Get(&part) != NoError) return false;
    // The buffer's capacity goes along as a count of UTF-16 units, not bytes.
    name = BufferUnitsToUtf8(part.docuUName, sizeof part.docuUName / sizeof(char16_t));
    return true;
}

// The element structure is a union, so only the member that fits the type may be read. The default
// branch takes it for a roof; callers must pass nothing but walls, slabs and roofs.
API_AttributeIndex CompositeOf(const API_Element& element)
{
    switch (element.header.typeID) {
        case API_WallID: return element.wall.composite;
        case API_SlabID: return element.slab.composite;
        default: return element.roof.composite;
    }
}

std::string CompositeName(API_AttributeIndex index)
{
    API_Attribute attribute{};
    attribute.header.typeID = API_CompWallID;
    attribute.header.index = index;
    if (ACAPI_Attribute_Get(&attribute) != NoError) return std::string();
    // Length-limited, so a name that fills its buffer without a terminator is not read past the
    // end.
    return std::string(attribute.header.name, strnlen(attribute.header.name, sizeof attribute.header.name));
}

bool ReadElement(const API_Guid& guid, API_Element& element)
{
    // Resetting the element drops what an earlier read left, and the guid then identifies it to
    // the host.
    element = API_Element{};
    element.header.guid = guid;
    return ACAPI_Element_Get(&element, 0) == NoError;
}

// The element's parameter items; false when its memo cannot be read.
bool ReadParameterItems(const API_Guid& guid, ParameterTexts texts, Json::Value& items)
{
    items = Json::Value(Json::arrayValue);
    ElementMemoGuard guard;
    if (ACAPI_Element_GetMemo(&guid, &guard.memo, kParameterMemoMask) != NoError) return false;
    AppendParameterItems(guard.memo.params, texts, items);
    return true;
}

// A filter entry that cannot be read as a text refuses the request by its key.
bool FiltersAreReadable(const Json::Value& parameterValueFilter, const Json::Value& typeFilter)
{
    // Numbers, booleans and null count as texts too, because asString can convert them; for an
    // array or object it would throw, which this check prevents.
    auto isText = [](const Json::Value& v) { return !v.isArray() && !v.isObject(); };
    if (typeFilter.isArray())
        for (const Json::Value& entry : typeFilter)
            if (!isText(entry)) {
                ReportVerbose("Error: typeFilter parameter in json object is malformed, its entries should be texts.");
                return false;
            }
    // Entries that are not objects pass unchecked. A missing id or value reads as null and so
    // passes as well.
    if (parameterValueFilter.isArray())
        for (const Json::Value& entry : parameterValueFilter)
            if (entry.isObject() && (!isText(entry["id"]) || !isText(entry["value"]))) {
                ReportVerbose(
                    "Error: parameterValueFilter parameter in json object is malformed, its ids and values should be texts.");
                return false;
            }
    return true;
}

bool RowTakesPart(const TypeRow& row, const Json::Value& typeFilter)
{
    // Without an array every row takes part, but an empty array matches no row and gives an empty
    // result. Names have to match exactly, so "wall" does not select "Wall".
    if (!typeFilter.isArray()) return true;
    for (const Json::Value& entry : typeFilter)
        if (entry.asString() == row.name) return true;
    return false;
}

enum class SingleSelection { One, Nothing, Refused };

// The one selected element and its type (0 when its kind has none).
SingleSelection ReadSingleSelection(API_Guid& guid, API_ElemTypeID& type)
{
    const SelectionRead selection = ReadSelection();
    const GSErrCode err = selection.error;
    if (err == APIERR_NOSEL || (err == NoError && selection.type == API_SelEmpty)) return SingleSelection::Nothing;
    if (err != NoError || selection.items.GetSize() != 1) return SingleSelection::Refused;
    guid = selection.items[0].guid;
    type = API_ZombieElemID;
    if (ACAPI_Element_GetTypeID(&guid, &type) != NoError) type = API_ZombieElemID;
    return SingleSelection::One;
}

}  // namespace

RequestStatus GetAllGdlElements(std::string& reply, Json::Value parameterValueFilter, Json::Value typeFilter,
                                bool selectionOnly)
{
    if (!FiltersAreReadable(parameterValueFilter, typeFilter)) return Status::JsonFormat;
    // For a value that is not an array: its member count (0 for null, numbers and texts).
    const UInt32 filterCount = parameterValueFilter.isArray() || parameterValueFilter.isObject()
                                   ? parameterValueFilter.size()
                                   : 0;
    bool selectionRead = false;
    API_Guid selectedGuid{};
    API_ElemTypeID selectedType = API_ZombieElemID;

    Json::Value list;  // null until an element is appended
    for (const TypeRow& row : kTypes) {
        if (!RowTakesPart(row, typeFilter)) continue;
        GS::Array<API_Guid> guids;
        if (!selectionOnly) {
            API_ElemType type{};
            type.typeID = row.type;
            if (ACAPI_Element_GetElemList(&type, &guids, kListFilter, nullptr) != NoError) return Status::ElementList;
        } else {
            if (!selectionRead) {
                const SingleSelection read = ReadSingleSelection(selectedGuid, selectedType);
                if (read == SingleSelection::Nothing) return Status::OK;
                if (read == SingleSelection::Refused) return Status::Selection;
                selectionRead = true;
            }
            // The selected element is listed once, under its own type's row.
            if (selectedType == row.type) guids.Push(selectedGuid);
        }
        const bool isLibPart = row.type == API_DoorID || row.type == API_WindowID || row.type == API_ObjectID;
        for (const API_Guid& guid : guids) {
            API_Element element{};
            if (!ReadElement(guid, element)) continue;
            Json::Value items;
            if (!ReadParameterItems(guid, ParameterTexts::Cleaned, items)) return Status::ElementDatabase;
            // The family name is read only for an element the filter keeps.
            if (CountFilterMatches(items, parameterValueFilter) != filterCount) continue;
            Json::Value object(Json::objectValue);
            if (isLibPart) {
                std::string name;
                if (ReadLibPartName(GetLibPartIndex(element), name)) object["familyName"] = name;
            } else {
                object["familyName"] = CompositeName(CompositeOf(element));
            }
            object["uuid"] = GuidText(guid);
            object["typeName"] = row.name;
            if (element.header.typeID == row.type && !isLibPart)
                for (Json::Value& item : GetQuantitiesJSON(element)) items.append(std::move(item));
            object["attributes"] = std::move(items);
            list.append(std::move(object));
        }
    }
    reply = WriteJsonWithoutLineEnd(list);
    return Status::OK;
}

RequestStatus GetSelectionJSON(std::string& reply, const std::string& libraryFolderPath,
                               const SubcategoryLookup& findSubcategory)
{
    const SelectionRead selection = ReadSelection();
    if (selection.error != NoError && selection.error != APIERR_NOSEL) return Status::Selection;
    const GS::Array<API_Neig>& selected = selection.items;

    Json::Value list;  // null until an element is appended
    for (const API_Neig& item : selected) {
        API_ElemTypeID type = API_ZombieElemID;
        if (ACAPI_Element_GetTypeID(&item.guid, &type) != NoError) type = API_ZombieElemID;
        if (type != API_WindowID && type != API_DoorID && type != API_ObjectID) continue;
        const std::string id = GuidText(item.guid);
        API_Element element{};
        if (!ReadElement(item.guid, element)) {
            Log("Error: the selected element %s cannot be read; it is left out", id.c_str());
            continue;
        }
        IO::Location location;
        API_LibPart part;
        std::memset(&part, 0, sizeof part);
        part.index = GetLibPartIndex(element);
        part.location = &location;
        if (GSErrCode partErr = ACAPI_LibPart_Get(&part)) {
            Log("Error: the library part of the selected element %s cannot be read: %s; it is left out", id.c_str(),
                GetErrorName(partErr));
            continue;
        }
        GS::UniString pathText;
        if (location.IsEmpty() || location.ToPath(&pathText) != IO::NoErr) continue;  // a part without a file
        const std::string path = pathText.ToCStr(GS::CC_UTF8);
        if ( path.find(libraryFolderPath) == std::string::npos) continue;

        std::string subcategory;
        if (!findSubcategory(part.index, subcategory)) return Status::MissingUuid;
        Json::Value object(Json::objectValue);
        object["archicadId"] = id;
        object["plainIntelligentObject"]["subcategory"] = subcategory;
        object["plainIntelligentObject"]["platform"] = "archicad";
        Json::Value items;
        if (!ReadParameterItems(item.guid, ParameterTexts::Unchanged, items)) return Status::ElementDatabase;
        object["attributeList"] = std::move(items);
        list.append(std::move(object));
    }
    reply = WriteJsonWithoutLineEnd(list);
    return Status::OK;
}
