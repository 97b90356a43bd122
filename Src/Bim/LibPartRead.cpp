#include "LibPartRead.hpp"

#include "Pellam/Base/ElementMemoGuard.hpp"
#include "Pellam/Base/Log.hpp"

#include "GS/HashTable.hpp"
#include "GS/TypedHandles.hpp"

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The memo parts the object reader asks for.
constexpr UInt64 kObjectInfoMemoMask = 0x3FFFFFFFBFFFFFFFull;
// A braced GUID: what the host's truncation to 39 bytes leaves of a unique id.
constexpr size_t kMainGuidChars = 38;
// Element type 17, a library-part element, keeps its index where objects do.
constexpr Int32 kLibPartElementType = 17;
const char kGeneralObjectUnID[] = "{103E8D2C-8230-42E1-9597-46F84CCE28C0}-{00000000-0000-0000-0000-000000000000}";

// The host's fields are fixed arrays. The bound keeps the read inside the array when the text
// fills it and leaves no terminator.
std::string BoundedText(const char* text, size_t capacity) { return std::string(text, strnlen(text, capacity)); }

// The capacity counts char16_t units, not bytes, which is why callers divide sizeof by the unit
// size.
GS::UniString BoundedUnits(const char16_t* text, size_t capacity)
{
    size_t n = 0;
    while (n < capacity && text[n] != u'\0') ++n;
    return GS::UniString(std::u16string(text, n));
}

}  // namespace

Int32 GetLibPartIndex(const API_Element& element)
{
    // Switching on the plain number lets type 17 stand as a case beside the named types.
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
    // 0 covers both an element type without a library part and an element that has no index set.
    if (libInd == 0) {
        Log("Error: Cannot get API_LibPart index");
        return APIERR_GENERAL;
    }
    return ReadObjectInfo(element.header.guid, libInd, info);
}

namespace {

// What one library part gives every element that uses it: its read's outcome, the
// fields taken from it, and the command-log lines its unique ids wrote.
struct PartReading {
    GSErrCode error = NoError;
    Bim::ObjectInfo fields;  // the part's fields only, no parameters
    std::vector<std::string> lines;
};

// The command-log lines written while it lives are kept aside instead of logged.
class LineCapture {
public:
    explicit LineCapture(std::vector<std::string>& into) : previous(SetLogCapture(&into)) {}
    ~LineCapture() { SetLogCapture(previous); }

private:
    std::vector<std::string>* previous;
};

void ReadPart(Int32 libInd, PartReading& reading)
{
    LineCapture capture(reading.lines);
    IO::Location location;
    API_LibPart part;
    std::memset(&part, 0, sizeof part);
    part.index = libInd;
    part.location = &location;
    if (GSErrCode err = ACAPI_LibPart_Get(&part)) {
        Log("Error: ACAPI_LibPart_Get: %s", GetErrorName(err));
        reading.error = err;
        return;
    }
    Bim::ObjectInfo& info = reading.fields;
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
    // An empty parent text is a part without a parent: nothing to convert or search.
    if (parentUnID.empty()) return;
    info.parentGuid = GuidFromString(parentUnID.c_str());
    GS::UniString parentName;
    if (GetLibPartNameByGuid(info.parentGuid, parentName) == NoError) info.parentName = parentName;
}

void CopyPartFields(const Bim::ObjectInfo& from, Bim::ObjectInfo& info)
{
    info.libPartType = from.libPartType;
    info.libInd = from.libInd;
    info.docuName = from.docuName;
    info.fileName = from.fileName;
    info.fileLocation = from.fileLocation;
    info.ownUnID = from.ownUnID;
    info.parentUnID = from.parentUnID;
    info.libPartGuid = from.libPartGuid;
    info.parentGuid = from.parentGuid;
    info.parentName = from.parentName;
}

}  // namespace

// The readings of a scope by library index.
struct LibPartReadScope::Readings {
    GS::HashTable<Int32, PartReading> byIndex;
};

namespace {
// The open scope's readings (none open: every read is fresh).
LibPartReadScope::Readings* openReadings = nullptr;
}  // namespace

LibPartReadScope::LibPartReadScope() : previous(openReadings), readings(std::make_unique<Readings>())
{
    openReadings = readings.get();
}

LibPartReadScope::~LibPartReadScope() { openReadings = previous; }

GSErrCode ReadObjectInfo(const API_Guid& elementGuid, Int32 libInd, Bim::ObjectInfo& info)
{
    PartReading fresh;
    const PartReading* reading = openReadings != nullptr ? openReadings->byIndex.GetPtr(libInd) : nullptr;
    if (reading == nullptr) {
        ReadPart(libInd, fresh);
        if (openReadings != nullptr) {
            openReadings->byIndex.Add(libInd, std::move(fresh));
            reading = openReadings->byIndex.GetPtr(libInd);
        } else {
            reading = &fresh;
        }
    }
    // Every element writes the part's lines where a read of its own would: the
    // part's failure at once, the unique ids' only after the element's memo was read.
    const auto replayLines = [&] {
        for (const std::string& line : reading->lines) Log("%s", line.c_str());
    };
    if (reading->error != NoError) {
        replayLines();
        return reading->error;
    }

    ElementMemoGuard guard;
    if (GSErrCode err = ACAPI_Element_GetMemo(&elementGuid, &guard.memo, kObjectInfoMemoMask)) {
        Log("Error: ACAPI_Element_GetMemo: %s", GetErrorName(err));
        return err;
    }
    CopyPartFields(reading->fields, info);
    replayLines();
    return ReadGdlParams(guard.memo.params, info);
}

GS::Guid GuidFromString(const char* text)
{
    // A main GUID is 36 characters plus two braces, 38 in all. From a 77-character
    // "{main}-{revision}" the cut drops the last 39, the dash and the revision.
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
    // With a 36-character GUID text the id has 1 + 36 + 40 = 77 characters. The added 1 copies the
    // terminator, so ownUnID has to hold 78 bytes.
    std::memcpy(part.ownUnID, unID.c_str(), unID.size() + 1);
    if (GSErrCode err = ACAPI_LibPart_Search(&part, false, false)) {
        DebugPrintf("Debug: ACAPI_LibPart_Search: %s", GetErrorName(err));
        return err;
    }
    name = BoundedUnits(part.docuUName, sizeof part.docuUName / sizeof(char16_t));
    return NoError;
}

// Adds to the table without clearing it. The first bad record ends the read, and parameters added
// before it remain in info.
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

// Type 17 is not accepted here, although GetLibPartIndex can read its index.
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

bool IsObjectSubtype(const Bim::ObjectInfo& info, GSErrCode* checkError)
{
    std::string parent = info.parentUnID.ToCStr(GS::CC_Default);
    if (parent.size() > 127) parent.resize(127);
    const GSErrCode err = ACAPI_LibPart_CheckSubtypeOf(parent.c_str(), kGeneralObjectUnID);
    if (checkError != nullptr)
        *checkError = err == NoError || err == APIERR_NOTSUBTYPEOF || err == APIERR_BADPARS ? NoError : err;
    return err == NoError;
}
