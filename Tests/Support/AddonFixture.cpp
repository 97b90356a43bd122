#include "AddonFixture.hpp"

#include "Pellam/Dispatcher.hpp"
#include "Pellam/Globals.hpp"
#include "Pellam/Log.hpp"

void AddonFixture::SetUp()
{
    host = std::make_unique<Sim::Host>(API_HostVersion);
    ASSERT_TRUE(Sim::GetAddonSlot().Attach(&GetExportedFuncAddrs, &SetImportedFuncAddrs, "Tolvane_test.apx"))
        << Sim::GetAddonSlot().LastError();
    verboseMode = true;
    ClearLog();
    Out().Clear();
}

void AddonFixture::TearDown()
{
    verboseMode = false;
    ClearLog();
    host.reset();
}

std::string AddonFixture::Request(const std::string& request, unsigned* status)
{
    std::string response;
    RequestStatus s = ProcessRequest(nullptr, request, response, pluginName, pluginVersion);
    if (status != nullptr) *status = s;
    return response;
}
