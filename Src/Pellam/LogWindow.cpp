// Shows the command log in a new host text window, then empties the log.
#include "LogWindow.hpp"

#include "Pellam/Base/AddonState.hpp"
#include "Api/ACAPI.hpp"
#include "Pellam/Base/Log.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Copies at most capacity - 1 units, so the terminating zero always has a place: with a capacity
// of 256, a title of 300 units keeps its first 255. The capacity must be at least 1.
void CopyWide(const GS::UniString& text, char16_t* target, USize capacity)
{
    USize n = std::min<USize>(text.GetLength(), capacity - 1);
    std::memcpy(target, text.ToUStr(), n * sizeof(char16_t));
    target[n] = u'\0';
}

void AppendLogToWindow(const API_Guid& windowGuid, std::vector<std::string>& lines)
{
    API_DatabaseInfo saved{};
    ACAPI_Database(APIDb_GetCurrentDatabaseID, &saved, nullptr, nullptr);
    ACAPI_Database(APIDb_ResetCurrentWindowID, nullptr, nullptr, nullptr);
    API_DatabaseInfo floorPlan{};
    floorPlan.typeID = APIWind_FloorPlanDB;
    ACAPI_Database(APIDb_ChangeCurrentDatabaseID, &floorPlan, nullptr, nullptr);
    API_WindowInfo target{};
    target.typeID = APIWind_MyTextID;
    target.databaseUnId = windowGuid;
    for (std::string& text : lines) ACAPI_Database(APIDb_AddTextWindowContentID, &target, text.data(), nullptr);
    ACAPI_Database(APIDb_ChangeCurrentDatabaseID, &saved, nullptr, nullptr);
}

}  // namespace

void ShowLogWindow(bool echo, const GS::UniString& productName, const GS::UniString& caption)
{
    // Each line's 8-bit text is made once, with the window's line end, for both the echo and the window.
    std::vector<std::string> lines;
    lines.reserve(State().commandLog.GetSize());
    for (const GS::UniString& line : State().commandLog) {
        lines.push_back(line.ToCStr(GS::CC_Default));
        lines.back() += '\n';
    }
    if (echo)
        for (const std::string& text : lines)
            ACAPI_WriteReport("%.*s", false, static_cast<int>(text.size() - 1), text.c_str());

    API_NewWindowPars pars{};
    pars.typeID = APIWind_MyTextID;
    GS::Guid refId = GS::Guid::Generate();
    pars.userRefId = GSGuid2APIGuid(refId);

    API_WindowTypeID type = APIWind_MyTextID;
    GS::Array<API_Guid> openWindows;
    if (ACAPI_Database(APIDb_GetOwnWindowsID, &type, &openWindows, nullptr) != NoError) return;

    GS::UniString title = GS::UniString::Printf(L"%ls - %ls: %lu", productName.ToWString().c_str(),
                                                caption.ToWString().c_str(),
                                                static_cast<unsigned long>(openWindows.GetSize()));
    CopyWide(title, pars.wTitle, 256);
    CopyWide(productName, pars.wFile, 256);

    GSErrCode err = ACAPI_Database(APIDb_NewWindowID, &pars, nullptr, nullptr);
    if (err == NoError) {
        AppendLogToWindow(pars.userRefId, lines);
    } else if (err == APIERR_WINDEXIST) {
        std::string line = "API window with userRefId " + refId.ToString() + " already exists.";
        ShowAlert(line.c_str());
    } else {
        std::string line = "Cannot open APIWind_MyTextID window with userRefId " + refId.ToString() + ".";
        ShowAlert(line.c_str());
    }
    ClearLog();
}

void ShowProductLog(const GS::UniString& name) { ShowLogWindow(true, GS::UniString("Tolvane"), name); }
