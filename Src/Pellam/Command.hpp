// The runner of the five model commands (GET-PROJECT, LOAD-PROJECT,
// UPDATE-PROJECT, GET-META, SET-META). A command lives for one request: while it
// lives the host's suspend-groups mode is on; its run frames the work with banner
// lines in the command log, turns every exception into Status::Unknown, writes the response
// document as JSON text and, for the project commands, shows the log at the end.
#pragma once
#include "Pellam/Base/RequestStatus.hpp"

#include "GS/UniString.hpp"

#include <json/json.h>

#include <string>

class Command {
public:
    Command();
    explicit Command(Json::Value&& request);  // taken over, not copied
    ~Command();
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    RequestStatus Export();
    RequestStatus Import();
    RequestStatus Update();
    RequestStatus GetMeta();
    RequestStatus SetMeta();

    // The response document as JSON text (with a final line end); empty when none.
    const std::string& GetResultText() const { return resultText; }
    // The same, handed over (a whole project's document is not copied).
    std::string TakeResultText() { return std::move(resultText); }

    enum Kind : UInt32 { kExport = 1, kImport = 2, kUpdate = 3, kGetMeta = 4, kSetMeta = 5 };

private:
    void EnsureSuspendGroupOn();
    void RestoreSuspendGroups();  // once
    RequestStatus Run(UInt32 kind);
    AddonResult RunBody(UInt32 kind);

    AddonResult DoExport();
    AddonResult DoImport();
    AddonResult DoUpdate();
    AddonResult DoGetMeta();
    AddonResult DoSetMeta();

    bool savedSuspendGroups = false;
    bool suspendGroupsRestored = false;
    bool showLog = true;
    GS::UniString name;
    std::string resultText;  // the export writes it directly; the others come from response
    Json::Value request;
    Json::Value response;
};
