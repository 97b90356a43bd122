#include "Command.hpp"

#include "Pellam/Base/JsonIO.hpp"
#include "Pellam/Base/Log.hpp"
#include "LogWindow.hpp"

#include "Api/ACAPI.hpp"
#include "GS/Exception.hpp"

#include <exception>

Command::Command()
{
    ClearLog();
    EnsureSuspendGroupOn();
}

Command::Command(Json::Value&& requestDocument) : request(std::move(requestDocument))
{
    ClearLog();
    EnsureSuspendGroupOn();
}

Command::~Command()
{
    // Nothing may leave a destructor: a host that throws on the restore keeps its mode as it is.
    try {
        ClearLog();
        RestoreSuspendGroups();
    } catch (...) {
    }
}

void Command::RestoreSuspendGroups()
{
    if (suspendGroupsRestored) return;
    // Set before the host call, so that if the host throws here the destructor does not try a
    // second time.
    suspendGroupsRestored = true;
    bool saved = savedSuspendGroups;
    ACAPI_Environment(APIEnv_ChangeSuspendGroupsID, &saved, nullptr, nullptr);
}

void Command::EnsureSuspendGroupOn()
{
    bool on = false;
    ACAPI_Environment(APIEnv_IsSuspendGroupOnID, &on, nullptr, nullptr);
    // The mode found is saved before it is changed. If the query leaves it untouched, it counts as
    // off and is switched on below.
    savedSuspendGroups = on;
    if (!on) {
        bool set = true;
        ACAPI_Environment(APIEnv_ChangeSuspendGroupsID, &set, nullptr, nullptr);
    }
}

RequestStatus Command::Export()
{
    name = GS::UniString("Export");
    return Run(kExport);
}

RequestStatus Command::Import()
{
    name = GS::UniString("Import");
    return Run(kImport);
}

RequestStatus Command::Update()
{
    name = GS::UniString("Update");
    return Run(kUpdate);
}

RequestStatus Command::GetMeta()
{
    name = GS::UniString("GetMeta");
    // The two meta commands still write their banner lines but do not show the log at the end; the
    // project commands keep the default of true.
    showLog = false;
    return Run(kGetMeta);
}

RequestStatus Command::SetMeta()
{
    name = GS::UniString("SetMeta");
    showLog = false;
    return Run(kSetMeta);
}

AddonResult Command::RunBody(UInt32 kind)
{
    switch (kind) {
        case kExport: return DoExport();
        case kImport: return DoImport();
        case kUpdate: return DoUpdate();
        case kGetMeta: return DoGetMeta();
        case kSetMeta: return DoSetMeta();
        default: return Status::OK;
    }
}

RequestStatus Command::Run(UInt32 kind)
{
    try {
        LogStart(name);
        const RequestStatus result = RunBody(kind).AsStatus();
        if (!response.isNull()) resultText = WriteJson(response);
        if (result == Status::OK) LogSuccess(name);
        else LogFailed(name);
        if (showLog) ShowProductLog(name);
        // Restored here, so a host that throws on it is answered like any other failure.
        RestoreSuspendGroups();
        return result;
    } catch (const Json::Exception& e) {
        LogAndReport("Json::Exception: %s", e.what());
    } catch (const GS::GSException& e) {
        LogAndReport("GS::Exception: %s", e.GetMessage().ToCStr(GS::CC_Default).c_str());
    } catch (const std::exception& e) {
        LogAndReport("Std::Exception: %s", e.what());
    } catch (...) {
        LogAndReport("Unknown exception");
    }
    // Nothing may escape into the host: the failure is logged and answered.
    try {
        LogFailed(name);
        if (showLog) ShowProductLog(name);
    } catch (...) {
    }
    return Status::Unknown;
}
