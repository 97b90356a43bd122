// A simulated host of this build's version with the add-on attached in-process.
#pragma once
#include "Api/FunctionTable.hpp"
#include "Sim/AddonSlot.hpp"
#include "Sim/Elements.hpp"
#include "Sim/Interface.hpp"
#include "Sim/Output.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

extern "C" {
void GetExportedFuncAddrs(API_AddonExports* exports);
GSErrCode SetImportedFuncAddrs(const API_HostFunctionTable* table, GSResModule module);
}

class AddonFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sends one request through the dispatcher; gives the response text.
    std::string Request(const std::string& request, unsigned* status = nullptr);

    Sim::Host& HostSim() { return *host; }
    Sim::Output& Out() { return Sim::GetOutput(); }
    Sim::ElementStore& Elements() { return Sim::GetElements(); }
    Sim::Calls& Calls() { return host->GetCalls(); }

    std::unique_ptr<Sim::Host> host;
};
