// Undoing the last undoable command brings its elements back as they were.
#include "Support/ModelFixture.hpp"

#include "GS/MemoryHandle.hpp"
#include "Sim/HostFunctions.hpp"
#include "Sim/Undo.hpp"

#include <gtest/gtest.h>

namespace {

// Makes changes through the function table inside named undoable commands, undoes them with
// Sim::UndoLastStep, and checks that the element store is back to its earlier state. The helpers
// return the host's error code, so a command body can stop at the first failure and pass it on.
// They work on the current host, which each test creates first. Fixture models are built outside
// any command, so undo can't take them away.
GSErrCode RunCommand(const char* name, const std::function<GSErrCode()>& body)
{
    return Sim::Current().Table().ACAPI_CallUndoableCommand(GS::UniString(name), body);
}

// Reads the whole element first, then changes it with a mask that names only the height, so the
// other fields are left alone. The short error tests rely on NoError being zero.
GSErrCode SetHeight(const API_Guid& wall, double height)
{
    API_Element e{};
    e.header.guid = wall;
    if (GSErrCode err = Sim::Current().Table().ACAPI_Element_Get(&e, 0)) return err;
    API_Element mask{};
    e.wall.height = height;
    ACAPI_ELEMENT_MASK_SET(mask, wall, height);
    return Sim::Current().Table().ACAPI_Element_Change(&e, &mask, nullptr, 0, true);
}

GSErrCode DeleteOne(const API_Guid& guid)
{
    GS::Array<API_Guid> list;
    list.Push(guid);
    return Sim::Current().Table().ACAPI_Element_Delete(list);
}

TEST(UndoLastStep, RestoresCreatedChangedAndDeletedElements)
{
    Sim::Host host(27);
    const ModelFixture::SmallModel m = ModelFixture::BuildSmallModel();
    Sim::ElementStore& store = Sim::GetElements();
    // Keeps the order as well as the guids, for the comparison after the undo.
    const std::vector<API_Guid> before = store.All();
    API_Guid created{};

    ASSERT_EQ(RunCommand("Edit", [&] {
                  if (GSErrCode err = SetHeight(m.wall, 4.0)) return err;
                  if (GSErrCode err = SetHeight(m.wall, 5.0)) return err;  // two changes, one image
                  if (GSErrCode err = DeleteOne(m.slab)) return err;
                  API_Element e{};
                  e.header.typeID = API_ObjectID;
                  GSErrCode err = Sim::Current().Table().ACAPI_Element_Create(&e, nullptr);
                  // The create call writes the new guid into the header; it is kept to look the
                  // element up after the command and after the undo.
                  created = e.header.guid;
                  return err;
              }),
              NoError);
    EXPECT_DOUBLE_EQ(store.Find(m.wall)->record.wall.height, 5.0);
    EXPECT_EQ(store.Find(m.slab), nullptr);
    EXPECT_NE(store.Find(created), nullptr);
    const Sim::UndoStep& step = Sim::GetUndo().steps.back();
    EXPECT_EQ(step.name, "Edit");
    // Two height changes, one deletion and one creation: the repeated change to the wall is listed
    // twice.
    EXPECT_EQ(step.changes.size(), 4u);

    ASSERT_EQ(Sim::UndoLastStep(), NoError);
    // Back to the height before the command, not to the 4.0 in between.
    EXPECT_DOUBLE_EQ(store.Find(m.wall)->record.wall.height, 3.0);
    // The modification stamp returns too, so the undo doesn't count as one more change.
    EXPECT_EQ(store.Find(m.wall)->record.header.modiStamp, 0u);
    ASSERT_NE(store.Find(m.slab), nullptr);
    EXPECT_EQ(store.Find(m.slab)->memo.coords.size(), 11u);  // outline and hole, as before
    EXPECT_EQ(store.Find(created), nullptr);
    EXPECT_EQ(store.All(), before);  // in their old places
    // The only command is already undone, and the model itself was built outside commands, so
    // nothing is left.
    EXPECT_EQ(Sim::UndoLastStep(), APIERR_UNDOEMPTY);
}

TEST(UndoLastStep, AWallComesBackWithItsOpeningsAndUserData)
{
    Sim::Host host(27);
    const ModelFixture::SmallModel m = ModelFixture::BuildSmallModel();
    Sim::ElementStore& store = Sim::GetElements();
    ASSERT_EQ(RunCommand("Tag", [&] {
                  API_Elem_Head head = store.Find(m.wall)->record.header;
                  API_ElementUserData data{};
                  data.dataVersion = 1;
                  data.dataHdl = BMAllocateHandle(2, ALLOCATE_CLEAR, 0);
                  GSErrCode err = Sim::Current().Table().ACAPI_Element_SetUserData(&head, &data);
                  // Freed by the code that allocated it, before the result is returned, so a
                  // failed call doesn't leak it.
                  BMKillHandle(&data.dataHdl);
                  return err;
              }),
              NoError);
    // Only the wall is listed, yet its openings go with it and belong to the same step.
    ASSERT_EQ(RunCommand("Remove wall", [&] { return DeleteOne(m.wall); }), NoError);
    EXPECT_EQ(store.Find(m.door), nullptr);

    ASSERT_EQ(Sim::UndoLastStep(), NoError);  // the deletion
    ASSERT_NE(store.Find(m.door), nullptr);
    ASSERT_NE(store.Find(m.window), nullptr);
    EXPECT_TRUE(store.Find(m.wall)->record.wall.hasDoor);
    // The link from wall to door must be restored as well, not just the door's own record.
    EXPECT_EQ(store.OpeningsOf(m.wall, API_DoorID), std::vector<API_Guid>{m.door});
    // The user data came from the earlier step, so undoing the deletion has to bring it back with
    // the wall.
    EXPECT_TRUE(store.Find(m.wall)->userData.present);

    // Steps come off newest first, so this second undo reaches "Tag".
    ASSERT_EQ(Sim::UndoLastStep(), NoError);  // the user data
    EXPECT_FALSE(store.Find(m.wall)->userData.present);
}

TEST(UndoLastStep, ChangesOutsideCommandsAndRefusedCallsAreNotSteps)
{
    Sim::Host host(27);
    const API_Guid wall = ModelFixture::AddWall({0, 0}, {1, 0});
    ASSERT_EQ(SetHeight(wall, 2.0), NoError);  // outside any command
    EXPECT_EQ(Sim::UndoLastStep(), APIERR_UNDOEMPTY);
    EXPECT_DOUBLE_EQ(Sim::GetElements().Find(wall)->record.wall.height, 2.0);

    GSErrCode inside = NoError;
    ASSERT_EQ(RunCommand("Failing", [&] {
                  if (GSErrCode err = SetHeight(wall, 7.0)) return err;
                  // Undo is refused while a command is running; the code is kept aside because the
                  // body returns its own.
                  inside = Sim::UndoLastStep();
                  return APIERR_CANCEL;
              }),
              APIERR_CANCEL);
    EXPECT_EQ(inside, APIERR_REFUSEDCMD);
    // A command whose body failed is still one step; its change is taken back.
    ASSERT_EQ(Sim::UndoLastStep(), NoError);
    // 2.0 is the height just before the command, set by the change outside it, which the undo
    // leaves in place.
    EXPECT_DOUBLE_EQ(Sim::GetElements().Find(wall)->record.wall.height, 2.0);
    // An undone step stays in the journal, marked as undone, so its name is still listed.
    EXPECT_EQ(Sim::GetUndo().CommandNames(), std::vector<std::string>{"Failing"});
    EXPECT_TRUE(Sim::GetUndo().steps.back().undone);
}

}  // namespace
