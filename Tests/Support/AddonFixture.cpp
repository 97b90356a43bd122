#include "AddonFixture.hpp"

#include "Pellam/Base/AddonState.hpp"
#include "Pellam/Dispatcher.hpp"
#include "Pellam/Base/Log.hpp"

void AddonFixture::SetUp()
{
    ResetAddonState();
    host = std::make_unique<Sim::Host>(API_HostVersion);
    ASSERT_TRUE(Sim::GetAddonSlot().Attach(&GetExportedFuncAddrs, &SetImportedFuncAddrs, "Tolvane_test.apx"))
        << Sim::GetAddonSlot().LastError();
    State().verboseMode = true;
    // Logs and output from attaching are dropped, so tests start empty.
    ClearLog();
    Out().Clear();
}

void AddonFixture::TearDown()
{
    host.reset();
    ResetAddonState();
}

std::string AddonFixture::Request(const std::string& request, unsigned* status)
{
    std::string response;
    RequestStatus s = ProcessRequest(nullptr, request, response, State().pluginName, State().pluginVersion);
    if (status != nullptr) *status = StatusCode(s);
    return response;
}
