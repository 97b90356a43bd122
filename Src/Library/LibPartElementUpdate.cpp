#include "LibPartElementUpdate.hpp"

#include "LibPartParamValues.hpp"
#include "LibPartSearch.hpp"
#include "Pellam/Base/ElementMemoGuard.hpp"
#include "Pellam/Base/AddonState.hpp"
#include "Pellam/Base/Log.hpp"

#include "GS/TextHelpers.hpp"

#include <cstring>
#include <string>

namespace {

// The memo parts read with an element for its parameters.
constexpr UInt64 kElementMemoMask = 0x3FFFFFFFBFFFFFFFull;
constexpr Int32 kUndoNameResource = 32530;
constexpr Int32 kUndoNameItem = 5;

// The change moves the element's library index to the part; false for a type that has none.
bool MarkLibraryIndex(API_Element& element, API_Element& mask, Int32 libInd)
{
    switch (element.header.typeID) {
        // Doors go through the window member and lamps through the object member; the mask must
        // name the same member that was written.
        case API_WindowID:
        case API_DoorID:
            element.window.openingBase.libInd = libInd;
            ACAPI_ELEMENT_MASK_SET(mask, window, openingBase.libInd);
            return true;
        case API_ObjectID:
        case API_LampID:
            element.object.libInd = libInd;
            ACAPI_ELEMENT_MASK_SET(mask, object, libInd);
            return true;
        default:
            return false;
    }
}

}  // namespace

RequestStatus UpdateLibPartElement(const char* guidText, const char* partName, const char* subcategory,
                                   const GS::Array<JsonGdlParameter>& values)
{
    API_LibPart part;
    if (!SearchLibPartByName(GS::UniString(partName, GS::CC_UTF8), part)) return Status::LibPart;
    // The part is registered before the element is looked at, so the entry stays even when a later
    // step fails.
    State().loadedLibraries.Add(part.index, subcategory);

    GS::Guid guid;
    if (!guid.ConvertFromString(guidText)) return Status::ElementDatabase;
    API_Element element{};
    element.header.guid = GSGuid2APIGuid(guid);
    if (ACAPI_Element_Get(&element, 0) != NoError) return Status::ElementDatabase;

    API_Element mask{};  // nothing marked
    if (!MarkLibraryIndex(element, mask, part.index)) return Status::ElementDatabase;

    ElementMemoGuard guard;
    if (ACAPI_Element_GetMemo(&element.header.guid, &guard.memo, kElementMemoMask) != NoError)
        return Status::ElementDatabase;
    ApplyUpdateValues(guard.memo.params, values);

    // The name only labels the undo step: without it the change is still made, in an unnamed step.
    GS::UniString undoName;
    if (const GSErrCode err =
            ACAPI_Resource_GetLocUStr(&undoName, kUndoNameResource, kUndoNameItem, ACAPI_GetOwnResModule())) {
        const std::string line = GS::FormatText(
            kLogLineMax, "Error: ACAPI_Resource_GetLocUStr: #%s; the undo step is unnamed", GetErrorName(err));
        ReportVerbose(line.c_str());
    }
    // The lambda refers to element, mask and guard of this call, and APIMemoMask_AddPars limits
    // the memo data written to the parameters.
    const GSErrCode result = ACAPI_CallUndoableCommand(undoName, [&]() -> GSErrCode {
        return ACAPI_Element_Change(&element, &mask, &guard.memo, APIMemoMask_AddPars, true);
    });
    return result == NoError ? Status::OK : Status::ElementDatabase;
}
