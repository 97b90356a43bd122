#include "LibPartRead.hpp"

#include "Pellam/Base/ElementMemoGuard.hpp"
#include "Pellam/Base/Log.hpp"

#include "GS/TypedHandles.hpp"

#include <cstring>
#include <string>

namespace {

// The memo parts the object reader asks for.
constexpr UInt64 kObjectInfoMemoMask = 0x3FFFFFFFBFFFFFFFull;
// A braced GUID: what the host's truncation to 39 bytes leaves of a unique id.
constexpr size_t kMainGuidChars = 38;
// Element type 17, a library-part element, keeps its index where objects do.
constexpr Int32 kLibPartElementType = 17;
const char kGeneralObjectUnID[] = "{103E8D2C-8230-42E1-9597-46F84CCE28C0}-{00000000-0000-0000-0000-000000000000}";

std::string BoundedText(const char* text, size_t capacity) { return std::string(text, strnlen(text, capacity)); }

GS::UniString BoundedUnits(const char16_t* text, size_t capacity)
{
    size_t n = 0;
    while (n < capacity && text[n] != u'\0') ++n;
    return GS::UniString(std::u16string(text, n));
}

}  // namespace

Int32 GetLibPartIndex(const API_Element& element)
{
    switch (static_cast<Int32>(element.header.typeID)) {
        case API_WindowID:
        case API_DoorID: return element.window.openingBase.libInd;
        case API_ObjectID:
        case API_LampID:
        case kLibPartElementType: return element.object.libInd;
        default: return 0;
    }
}

GSErrCode ReadObjectInfoOfElement(const API_Element& element, Bim::ObjectInfo& info)
{
    const Int32 libInd = GetLibPartIndex(element);
    if (libInd == 0) {
        Log("Error: Cannot get API_LibPart index");
        return APIERR_GENERAL;
    }
    return ReadObjectInfo(element.header.guid, libInd, info);
}

GSErrCode ReadObjectInfo(const API_Guid& elementGuid, Int32 libInd, Bim::ObjectInfo& info)
{
    IO::Location location;
    API_LibPart part;
    std::memset(&part, 0, sizeof part);
    part.index = libInd;
    part.location = &location;
    if (GSErrCode err = ACAPI_LibPart_Get(&part)) {
        Log("Error: ACAPI_LibPart_Get: %s", GetErrorName(err));
        return err;
    }

    ElementMemoGuard guard;
    if (GSErrCode err = ACAPI_Element_GetMemo(&elementGuid, &guard.memo, kObjectInfoMemoMask)) {
        Log("Error: ACAPI_Element_GetMemo: %s", GetErrorName(err));
        return err;
    }

    info.libPartType = static_cast<UInt32>(part.typeID);
    info.libInd = part.index;
    info.docuName = BoundedUnits(part.docuUName, sizeof part.docuUName / sizeof(char16_t));
    info.fileName = BoundedUnits(part.fileUName, sizeof part.fileUName / sizeof(char16_t));
    info.fileLocation = location;
    const std::string ownUnID = BoundedText(part.ownUnID, sizeof part.ownUnID);
    const std::string parentUnID = BoundedText(part.parentUnID, sizeof part.parentUnID);
    info.ownUnID = GS::UniString(ownUnID, GS::CC_Default);
    info.parentUnID = GS::UniString(parentUnID, GS::CC_Default);
    info.libPartGuid = GuidFromString(ownUnID.c_str());
    info.parentGuid = GuidFromString(parentUnID.c_str());
    GS::UniString parentName;
    if (GetLibPartNameByGuid(info.parentGuid, parentName) == NoError) info.parentName = parentName;

    return ReadGdlParams(guard.memo.params, info);
}

GS::Guid GuidFromString(const char* text)
{
    const std::string main = std::string(text).substr(0, kMainGuidChars);
    GS::Guid guid;
    if (!guid.ConvertFromString(main.c_str())) {
        Log("Error: GS::GUIDInvalidString : %s", main.c_str());
        return GS::Guid();
    }
    return guid;
}

GSErrCode GetLibPartNameByGuid(const GS::Guid& guid, GS::UniString& name)
{
    name.Clear();
    const std::string unID = "{" + guid.ToString() + "}-{00000000-0000-0000-0000-000000000000}";
    API_LibPart part;
    std::memset(&part, 0, sizeof part);
    std::memcpy(part.ownUnID, unID.c_str(), unID.size() + 1);
    if (GSErrCode err = ACAPI_LibPart_Search(&part, false, false)) {
        DebugPrintf("Debug: ACAPI_LibPart_Search: %s", GetErrorName(err));
        return err;
    }
    name = BoundedUnits(part.docuUName, sizeof part.docuUName / sizeof(char16_t));
    return NoError;
}

GSErrCode ReadGdlParams(API_AddParType** params, Bim::ObjectInfo& info)
{
    const GSSize count = GS::HandleItemCount(params);
    for (GSSize i = 0; i < count; ++i) {
        const API_AddParType& record = (*params)[i];
        Bim::BimGdlParam param;
        if (param.Assign(record) != NoError) {
            Log("Error: Parameter '%s': its array block is shorter than its %d x %d values",
                param.GetName().ToCStr(GS::CC_Default).c_str(), record.dim1, record.dim2);
            return APIERR_BADPARS;
        }
        info.params.Add(param.GetName(), param);
    }
    return NoError;
}

bool IsSupportedElementType(API_ElemTypeID type)
{
    switch (type) {
        case API_WallID:
        case API_WindowID:
        case API_DoorID:
        case API_ObjectID:
        case API_LampID:
        case API_SlabID:
        case API_RoofID: return true;
        default: return false;
    }
}

bool IsSupportedElementType(const API_Elem_Head& head) { return IsSupportedElementType(head.typeID); }

bool IsObjectSubtype(const Bim::ObjectInfo& info)
{
    std::string parent = info.parentUnID.ToCStr(GS::CC_Default);
    if (parent.size() > 127) parent.resize(127);
    return ACAPI_LibPart_CheckSubtypeOf(parent.c_str(), kGeneralObjectUnID) == NoError;
}
