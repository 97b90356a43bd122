// The database services around the add-on's text windows.
#include "Output.hpp"
#include "Services.hpp"
#include "Undo.hpp"

namespace Sim {

namespace {

// Which database is current; the add-on switches to the floor plan and back.
struct DatabaseState : CopyableComponent<DatabaseState> {
    // Starts on the floor plan; changeCurrentDatabase overwrites it and getCurrentDatabase hands
    // it out.
    API_DatabaseInfo current{APIWind_FloorPlanDB, 0, APINULLGuid, 0};
    // Counts the calls of resetCurrentWindow, which has no other effect.
    int resets = 0;
};

DatabaseState& Db() { return Current().Get<DatabaseState>(); }

TextWindow* FindWindow(const API_Guid& guid) { return GetOutput().FindTextWindow(guid); }

ServiceRegistration getOwnWindows(ServiceGroup::Database, APIDb_GetOwnWindowsID, [](void* p1, void* p2, void*) {
    auto* type = static_cast<const API_WindowTypeID*>(p1);
    auto* out = static_cast<GS::Array<API_Guid>*>(p2);
    if (type == nullptr || out == nullptr) return APIERR_BADPARS;
    // Cleared before the type is looked at, so asking for another window type gives an empty list
    // and no error.
    out->Clear();
    if (*type != APIWind_MyTextID) return NoError;
    for (const auto& w : GetOutput().textWindows) out->Push(w.userRefId);
    return NoError;
});

ServiceRegistration newWindow(ServiceGroup::Database, APIDb_NewWindowID, [](void* p1, void*, void*) {
    auto* pars = static_cast<const API_NewWindowPars*>(p1);
    if (pars == nullptr || pars->typeID != APIWind_MyTextID) return APIERR_BADPARS;
    if (FindWindow(pars->userRefId) != nullptr) return APIERR_WINDEXIST;
    GetOutput().AddTextWindow(TextWindow{pars->userRefId, GS::UniString(pars->wTitle), GS::UniString(pars->wFile),
                                         std::string()});
    return NoError;
});

// Copies the whole record out, so a caller can keep it, switch to another database and later pass
// it to changeCurrentDatabase to get back.
ServiceRegistration getCurrentDatabase(ServiceGroup::Database, APIDb_GetCurrentDatabaseID, [](void* p1, void*, void*) {
    if (p1 == nullptr) return APIERR_BADPARS;
    *static_cast<API_DatabaseInfo*>(p1) = Db().current;
    return NoError;
});

ServiceRegistration resetCurrentWindow(ServiceGroup::Database, APIDb_ResetCurrentWindowID, [](void*, void*, void*) {
    ++Db().resets;
    return NoError;
});

ServiceRegistration changeCurrentDatabase(ServiceGroup::Database, APIDb_ChangeCurrentDatabaseID,
                                          [](void* p1, void*, void*) {
                                              if (p1 == nullptr) return APIERR_BADPARS;
                                              // Taken over as given; the next getCurrentDatabase
                                              // returns the same values.
                                              Db().current = *static_cast<const API_DatabaseInfo*>(p1);
                                              return NoError;
                                          });

ServiceRegistration addTextWindowContent(ServiceGroup::Database, APIDb_AddTextWindowContentID,
                                         [](void* p1, void* p2, void*) {
                                             auto* info = static_cast<const API_WindowInfo*>(p1);
                                             auto* text = static_cast<const char*>(p2);
                                             if (info == nullptr || text == nullptr || info->typeID != APIWind_MyTextID)
                                                 return APIERR_BADPARS;
                                             // databaseUnId is matched against the userRefId the
                                             // window was created with.
                                             TextWindow* w = FindWindow(info->databaseUnId);
                                             if (w == nullptr) return APIERR_BADWINDOW;
                                             // Appends, so several calls build up one text: "ab"
                                             // and then "cd" give "abcd". The text has to end with
                                             // a null.
                                             w->content += text;
                                             return NoError;
                                         });

}  // namespace

}  // namespace Sim
