// The class library's exceptions keep their types across the boundary between
// the host and a module linked as every deliverable is (which exports nothing
// but the host's entry points): the host's throw is caught by type in the
// module, and the module's throw by type in the host.
#include "GS/Exception.hpp"
#include "Sim/AddonSlot.hpp"
#include "Sim/Interface.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class AddonBoundaryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Sim::GetAddonSlot().Load(TOLVANE_EXCEPTION_PROBE)) << Sim::GetAddonSlot().LastError(); }

    GSErrCode Probe(Int32 testCase) { return Sim::GetInterface().projectEventHandler(APINotify_Quit, testCase); }

    Sim::Host host{27};
};

TEST_F(AddonBoundaryTest, TheHostsThrowIsCaughtByTypeInTheModule)
{
    struct Case {
        const char* thrown;
        std::function<void()> raise;
        GSErrCode caughtAs;
    };
    const Case cases[] = {
        {"OutOfRangeException", [] { throw GS::OutOfRangeException("host index"); }, 1},
        {"IllegalArgumentException", [] { throw GS::IllegalArgumentException("host argument"); }, 2},
        {"GSException", [] { throw GS::GSException("host failure"); }, 3},
        {"int", [] { throw 5; }, 4},
    };
    ASSERT_EQ(Sim::GetAddonSlot().State(), Sim::AddonState::Running);
    EXPECT_EQ(Probe(1), 0);
    for (const Case& c : cases) {
        host.GetCalls().OnCall("ACAPI_KeepInMemory", c.raise);
        EXPECT_EQ(Probe(1), c.caughtAs) << c.thrown;
    }
}

TEST_F(AddonBoundaryTest, TheModulesThrowIsCaughtByTypeInTheHost)
{
    try {
        Probe(2);
        ADD_FAILURE() << "nothing thrown";
    } catch (const GS::OutOfRangeException& e) {
        EXPECT_EQ(e.GetMessage().ToCStr(GS::CC_UTF8), "GS::Array index out of range");
    }
    try {
        Probe(3);
        ADD_FAILURE() << "nothing thrown";
    } catch (const GS::IllegalArgumentException& e) {
        EXPECT_EQ(e.GetMessage().ToCStr(GS::CC_UTF8), "GS::HashTable key not found");
    }
}

}  // namespace
