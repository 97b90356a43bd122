#include "LibraryPartPlacement.hpp"

#include "LibPartParamValues.hpp"
#include "LibPartSearch.hpp"
#include "LibPartSubtypes.hpp"
#include "Pellam/Base/ElementMemoGuard.hpp"
#include "Pellam/Base/AddonState.hpp"
#include "Pellam/Base/Log.hpp"

#include "GS/TextHelpers.hpp"

#include <cstring>
#include <string>

namespace {

// Limits only the logged text; the tool lookup gets the full identifier.
constexpr size_t kMainGuidChars = 38;

void Verbose(const std::string& line) { ReportVerbose(line.c_str()); }

// The tool that places the part; a parent the table does not know places it as an object.
API_ElemTypeID ToolOfPart(const std::string& parentUnID)
{
    // The result is one of the four types named below, so SetToolDefaults has just two layouts to
    // handle.
    const API_ElemTypeID type = GetElemTypeFromLibPartParentId(parentUnID.c_str());
    switch (type) {
        case API_WindowID: ReportVerbose("Type of library part is WINDOW."); return type;
        case API_DoorID: ReportVerbose("Type of library part is DOOR."); return type;
        case API_ObjectID: ReportVerbose("Type of library part is OBJECT."); return type;
        case API_LampID: ReportVerbose("Type of library part is LAMP."); return type;
        default: ReportVerbose("Error: type of library part is unknown."); return API_ObjectID;
    }
}

// The tool's defaults take the part and the values. Status::OK, or the status of the failure.
RequestStatus SetToolDefaults(API_ElemTypeID type, const API_LibPart& part, const GS::Array<JsonGdlParameter>& values)
{
    API_Element element{};
    element.header.typeID = type;
    ElementMemoGuard guard;
    if (ACAPI_Element_GetDefaults(&element, &guard.memo) != NoError) return Status::ParameterChange;

    // The mask tells the host which element fields to take over; only the library index gets
    // marked, so the tool's other settings stay.
    API_Element mask{};  // nothing marked
    // Doors are written through the window member too, and lamps through the object member.
    if (type == API_WindowID || type == API_DoorID) {
        element.window.openingBase.libInd = part.index;
        ACAPI_ELEMENT_MASK_SET(mask, window, openingBase.libInd);
    } else {
        element.object.libInd = part.index;
        ACAPI_ELEMENT_MASK_SET(mask, object, libInd);
    }

    // The memo still holds the parameters of the tool's former default part. They are released
    // before the next call overwrites the pointer, or they would leak.
    ReleaseParamList(guard.memo.params);
    double a = 0.0;
    double b = 0.0;
    Int32 count = 0;
    if (ACAPI_LibPart_GetParams(part.index, &a, &b, &count, &guard.memo.params) != NoError) return Status::LibPart;
    if (!ApplyPlacementValues(guard.memo.params, values)) return Status::MemoryFull;

    // This is the first call that changes the host's defaults; a failure before it leaves them as
    // they were.
    if (ACAPI_Element_ChangeDefaults(&element, &guard.memo, &mask) != NoError) {
        ReportVerbose("Error: element type defaults cannot be changed.");
        return Status::ParameterChange;
    }
    return Status::OK;
}

}  // namespace

RequestStatus PrepareLibraryPartPlacement(GS::UniString name, GS::UniString subcategory,
                                          const GS::Array<JsonGdlParameter>& values)
{
    Verbose(GS::FormatText(kLogLineMax, "Searching for library part with name = %s",
                           name.ToCStr(GS::CC_Default).c_str()));
    if (name.EndsWith(GS::UniString(".gsm"))) name.SetLength(name.GetLength() - 4);

    API_LibPart part;
    if (!SearchLibPartByName(name, part)) {
        ReportVerbose("Library part is not found.");
        return Status::LibPart;
    }
    Verbose(GS::FormatText(kLogLineMax, "Library part is successfully found, index = %d", part.index));
    State().loadedLibraries.Add(part.index, subcategory.ToCStr(GS::CC_UTF8));

    const std::string parentUnID(part.parentUnID, strnlen(part.parentUnID, sizeof part.parentUnID));
    Verbose(GS::FormatText(kLogLineMax, "The subtype GUID of the library part is: %s",
                           parentUnID.substr(0, kMainGuidChars).c_str()));
    const API_ElemTypeID type = ToolOfPart(parentUnID);

    if (const RequestStatus status = SetToolDefaults(type, part, values); status != Status::OK) return status;
    ReportVerbose("The element defaults are successfully set for the loaded library part.");

    API_ToolBoxItem tool{type, 0};
    if (ACAPI_Environment(APIEnv_SetToolBoxID, &tool, nullptr, nullptr) != NoError) {
        ReportVerbose("Error: toolbox mode cannot be changed.");
        return Status::Toolbox;
    }
    // The user may leave the dialog either way; the part is the tool's default already.
    API_ToolBoxItem dialogTool{type, 0};
    ACAPI_Environment(APIEnv_OpenToolSettingsID, &dialogTool, nullptr, nullptr);
    ReportVerbose("The right settings dialog for the loaded library part is called.");
    return Status::OK;
}
