// A snapshot of the simulated host's state, restored into the same host.
#include "GS/Debug.hpp"
#include "Sim/Attributes.hpp"
#include "Sim/Elements.hpp"
#include "Sim/Output.hpp"
#include "Sim/ProjectInfo.hpp"
#include "Sim/Undo.hpp"

#include <gtest/gtest.h>

namespace {

TEST(SimSnapshot, RestoresEveryAreaIntoTheSameComponents)
{
    Sim::Host host(27);
    Sim::AttributeStore& attributes = Sim::GetAttributes();
    const Int32 solid = attributes.AddSolidLinetype("Solid");
    const API_Guid wall = Sim::GetElements().Create(API_WallID);
    Sim::GetElements().Select({wall});
    Sim::GetOutput().report.push_back({"before", false});
    host.GetCalls().ClearJournal();
    host.GetCalls().Enter("ACAPI_Element_Get");
    const Sim::HostSnapshot snapshot = host.Snapshot();

    attributes.Linetypes().Rename(solid, "Renamed");
    attributes.AddSolidLinetype("Dashed");
    const API_Guid slab = Sim::GetElements().Create(API_SlabID);
    Sim::GetElements().Select({slab});
    Sim::GetElements().Delete(wall);
    Sim::GetOutput().report.push_back({"after", true});
    Sim::GetProjectInfo().notes.client = "made after the snapshot";
    host.GetCalls().Enter("ACAPI_Attribute_Get");
    host.GetCalls().FailOn("ACAPI_Element_Get", APIERR_GENERAL);

    host.Restore(snapshot);
    EXPECT_EQ(&Sim::GetAttributes(), &attributes);  // the same object, its state put back
    EXPECT_EQ(attributes.Linetypes().Count(), 1);
    EXPECT_EQ(attributes.Linetypes().FindByName("Solid"), solid);
    EXPECT_EQ(attributes.Linetypes().FindByName("Renamed"), 0);
    EXPECT_EQ(attributes.Linetypes().FindByName("Dashed"), 0);
    ASSERT_EQ(Sim::GetElements().Size(), 1u);
    EXPECT_NE(Sim::GetElements().Find(wall), nullptr);
    EXPECT_EQ(Sim::GetElements().Find(slab), nullptr);
    ASSERT_EQ(Sim::GetElements().Selection().size(), 1u);
    EXPECT_EQ(Sim::GetElements().Selection()[0], wall);
    EXPECT_EQ(Sim::GetOutput().ReportText(), "before\n");
    EXPECT_EQ(Sim::GetProjectInfo().notes.client, "");  // made since: dropped, made afresh
    EXPECT_EQ(host.GetCalls().Journal(), std::vector<std::string>{"ACAPI_Element_Get"});
    EXPECT_FALSE(host.GetCalls().Enter("ACAPI_Element_Get").has_value());  // the fault came after
    // Restoring twice from one snapshot gives the same state again.
    Sim::GetElements().Create(API_ObjectID);
    host.Restore(snapshot);
    EXPECT_EQ(Sim::GetElements().Size(), 1u);
    EXPECT_EQ(Sim::GetUndo().OutsideChanges().size(), 1u);  // the wall's creation alone
}

TEST(SimSnapshot, DebugOutputStaysWithTheHostsOutput)
{
    std::vector<std::string> outside;
    GS::DebugSink previous = GS::SetDebugSink([&](const std::string& text) { outside.push_back(text); });
    {
        Sim::Host host(27);
        Sim::GetOutput();
        {
            const Sim::HostSnapshot snapshot = host.Snapshot();
            DBPrintf("one");
            host.Restore(snapshot);
        }  // the snapshot's copy goes without taking the debug output along
        DBPrintf("two");
        EXPECT_EQ(Sim::GetOutput().debug, std::vector<std::string>{"two"});
    }
    DBPrintf("three");  // the host's Output gave the debug output back
    EXPECT_EQ(outside, std::vector<std::string>{"three"});
    GS::SetDebugSink(std::move(previous));
}

}  // namespace
