// Element reads, changes by mask and deletion in the simulated host.
#include "Support/ModelFixture.hpp"

#include "GS/MemoryHandle.hpp"
#include "GS/TypedHandles.hpp"
#include "Sim/HostFunctions.hpp"
#include "Sim/LayerState.hpp"
#include "Sim/Attributes.hpp"
#include "Sim/Undo.hpp"

#include <gtest/gtest.h>

namespace {

// Fetches the element by guid through the current host's function table, so each call shows what
// the host holds at that moment. Only the guid is set beforehand; the type need not be known. A
// failed get is recorded with EXPECT and doesn't stop the caller, which goes on with whatever the
// record then holds.
API_Element Read(const API_Guid& guid)
{
    API_Element e{};
    e.header.guid = guid;
    EXPECT_EQ(Sim::Current().Table().ACAPI_Element_Get(&e, 0), NoError);
    return e;
}

// Four fields are altered in the record but only three are marked. Thickness is the odd one out:
// 0.4 is asked for, and the stored wall must still say 0.3.
TEST(ElementChange, AppliesOnlyTheMarkedFields)
{
    Sim::Host host(27);
    const API_Guid wall = ModelFixture::AddWall({0.0, 0.0}, {5.0, 0.0});

    API_Element e = Read(wall);
    API_Element mask;
    // The mask is declared without an initializer, so it must be cleared before fields are marked.
    // Leftover bits could mark fields that the test leaves out on purpose.
    ACAPI_ELEMENT_MASK_CLEAR(mask);
    e.wall.height = 2.5;
    e.wall.thickness = 0.4;       // not marked: stays
    e.wall.endC = {7.0, 1.0};
    e.wall.refMat = API_OverriddenAttribute{true, 12};
    ACAPI_ELEMENT_MASK_SET(mask, wall, height);
    // One mark on endC covers the whole point, so x and y both arrive (7.0 and 1.0), while the
    // unmarked begC stays where it was.
    ACAPI_ELEMENT_MASK_SET(mask, wall, endC);
    ACAPI_ELEMENT_MASK_SET(mask, wall, refMat);
    ASSERT_EQ(host.Table().ACAPI_Element_Change(&e, &mask, nullptr, 0, true), NoError);

    const API_Element stored = Read(wall);
    EXPECT_DOUBLE_EQ(stored.wall.height, 2.5);
    EXPECT_DOUBLE_EQ(stored.wall.thickness, 0.3);
    EXPECT_DOUBLE_EQ(stored.wall.endC.x, 7.0);
    EXPECT_DOUBLE_EQ(stored.wall.endC.y, 1.0);
    EXPECT_DOUBLE_EQ(stored.wall.begC.x, 0.0);
    EXPECT_TRUE(stored.wall.refMat.overridden);
    EXPECT_EQ(stored.wall.refMat.attributeIndex, 12);
    EXPECT_FALSE(stored.wall.oppMat.overridden);
    // The stamp of a new wall is 0. Three marked fields in one call raise it by one, not by three.
    EXPECT_EQ(stored.header.modiStamp, 1u);
    EXPECT_EQ(e.header.modiStamp, 1u);  // the caller's record holds the changed element
    // The 0.4 written above is gone from the caller's own record, because the call writes the
    // stored element back into it. Code that uses the record again after a change works with the
    // host's values.
    EXPECT_DOUBLE_EQ(e.wall.thickness, 0.3);
    // The test opens no undo scope, so the change ends up in OutsideChanges, with the operation's
    // name followed by the element's guid as text.
    EXPECT_EQ(Sim::GetUndo().OutsideChanges().back(), "change element " + APIGuid2GSGuid(wall).ToString());
}

// A shell is changed with every field marked. The accepted call must leave its type alone, and a
// second call whose head names another type must be refused.
TEST(ElementChange, NeverTakesTheHeadsTypeOrGuidAndShellsChangeThroughTheRoofFields)
{
    Sim::Host host(27);
    API_Element shellRecord{};
    shellRecord.header.typeID = API_ShellID;
    shellRecord.header.layer = 1;
    const API_Guid shell = Sim::GetElements().Create(shellRecord);

    API_Element e = Read(shell);
    API_Element mask;
    // Marks every field, those of the header included, so the host has to decide by itself what it
    // doesn't take from the head.
    ACAPI_ELEMENT_MASK_SETFULL(mask);
    // The values go in through the roof member and are read back through the shell member: 7 is
    // written as roof.composite and found as shell.composite.
    e.roof.modelElemStructureType = API_CompositeStructure;
    e.roof.composite = 7;
    // The call overwrites the record it is given, so a copy is passed. This keeps e as prepared
    // for the second call below.
    API_Element asked = e;
    asked.header.guid = shell;
    ASSERT_EQ(host.Table().ACAPI_Element_Change(&asked, &mask, nullptr, 0, true), NoError);
    const API_Element stored = Read(shell);
    EXPECT_EQ(stored.header.typeID, API_ShellID);
    EXPECT_EQ(stored.shell.modelElemStructureType, API_CompositeStructure);
    EXPECT_EQ(stored.shell.composite, 7);

    // The guid still names the shell while the head now says roof. The remaining fields and the
    // mask match the accepted call, so the type alone causes the refusal.
    e.header.typeID = API_RoofID;
    EXPECT_EQ(host.Table().ACAPI_Element_Change(&e, &mask, nullptr, 0, true), APIERR_BADELEMENTTYPE);
}

// One wall serves all the cases. That works because every refusal must leave it at height 3.0 and
// stamp 0; a change accepted by mistake would also upset the cases after it.
TEST(ElementChange, RefusalsChangeNothing)
{
    Sim::Host host(27);
    Sim::AttributeStore& attributes = Sim::GetAttributes();
    const Int32 hidden = attributes.AddLayer(u"Hidden", APILay_Hidden);
    const Int32 locked = attributes.AddLayer(u"Locked", APILay_Locked);
    const Int32 open = attributes.AddLayer(u"Open");
    const API_Guid wall = ModelFixture::AddWall({0.0, 0.0}, {5.0, 0.0});

    struct Case {
        const char* what;
        Int32 elementLayer;
        Int32 newLayer;    // 0: the layer is not changed
        // As with newLayer, 0 means no change, so this table can't express a move to story 0.
        Int16 newStory;
        GSErrCode expected;
    } cases[] = {
        {"on a hidden layer", hidden, 0, 0, APIERR_HIDDENLAY},
        {"on a locked layer", locked, 0, 0, APIERR_LOCKEDLAY},
        {"moved onto a locked layer", open, locked, 0, APIERR_LOCKEDLAY},
        {"moved onto no layer", open, 99, 0, APIERR_BADINDEX},
        {"moved onto a missing story", open, 0, 4, APIERR_INVALFLOOR},
    };
    for (const Case& c : cases) {
        // Sets the layer in the stored record directly, since the change call is the very thing
        // that refuses hidden and locked layers. It also leaves the stamp alone, which lets the
        // check below expect 0.
        Sim::GetElements().Find(wall)->record.header.layer = c.elementLayer;
        API_Element e = Read(wall);
        API_Element mask;
        ACAPI_ELEMENT_MASK_CLEAR(mask);
        // A height change that is fine in itself goes along with every case. If only the layer or
        // story were refused and the rest applied, the wall would show 9.0 instead of 3.0.
        e.wall.height = 9.0;
        ACAPI_ELEMENT_MASK_SET(mask, wall, height);
        if (c.newLayer != 0) {
            e.header.layer = c.newLayer;
            ACAPI_ELEMENT_MASK_SET(mask, header, layer);
        }
        if (c.newStory != 0) {
            e.header.floorInd = c.newStory;
            ACAPI_ELEMENT_MASK_SET(mask, header, floorInd);
        }
        EXPECT_EQ(host.Table().ACAPI_Element_Change(&e, &mask, nullptr, 0, true), c.expected) << c.what;
        EXPECT_DOUBLE_EQ(Read(wall).wall.height, 3.0) << c.what;
        EXPECT_EQ(Read(wall).header.modiStamp, 0u) << c.what;
    }

    API_Element missing{};
    missing.header.guid = GSGuid2APIGuid(GS::Guid::Generate());
    missing.header.typeID = API_WallID;
    API_Element mask{};
    EXPECT_EQ(host.Table().ACAPI_Element_Change(&missing, &mask, nullptr, 0, true), APIERR_BADID);
    // The guid is still unknown, yet the answer is APIERR_BADPARS and not APIERR_BADID: a null
    // mask is noticed before the element is looked up.
    EXPECT_EQ(host.Table().ACAPI_Element_Change(&missing, nullptr, nullptr, 0, true), APIERR_BADPARS);

    // An open layer rules out a refusal for the layer's sake, so the injected error below is the
    // only cause left.
    Sim::GetElements().Find(wall)->record.header.layer = open;
    API_Element e = Read(wall);
    // The injected error is tied to this function and this guid. The mask is empty, so the call
    // has nothing to change, but it must still report the error.
    host.GetCalls().FailForElement("ACAPI_Element_Change", wall, APIERR_NOTMINE);
    EXPECT_EQ(host.Table().ACAPI_Element_Change(&e, &mask, nullptr, 0, true), APIERR_NOTMINE);
}

// The slab starts as a square. Two requests that don't fit together are refused, and then the
// triangle is accepted with the same record and mask that failed without the memo.
TEST(ElementChange, AnOutlineIsReplacedOnlyWhenTheHostsCheckTakesIt)
{
    Sim::Host host(27);
    const API_Guid slab = ModelFixture::AddSlab({ModelFixture::Rectangle(0.0, 0.0, 4.0, 4.0)});

    // A triangle in place of the square.
    const Sim::ElementMemoData triangle = Sim::MakeOutline({{{0, 0}, {2, 0}, {0, 2}, {0, 0}}});
    API_ElementMemo memo{};
    ASSERT_EQ(Sim::FillMemo(triangle, memo, APIMemoMask_Polygon), NoError);
    API_Element e = Read(slab);
    API_Element mask;
    ACAPI_ELEMENT_MASK_CLEAR(mask);
    // The count includes the closing point: three corners plus the first one repeated make 4. Of
    // the three counts set here, only nCoords is marked.
    e.slab.nCoords = 4;
    e.slab.nSubPolys = 1;
    e.slab.nArcs = 0;
    ACAPI_ELEMENT_MASK_SET(mask, slab, nCoords);

    // Counts that disagree with the memo: refused, the square stays.
    e.slab.nCoords = 5;
    // The record claims 5 points, which is right for the old square, but the memo holds the
    // triangle's 4.
    EXPECT_EQ(host.Table().ACAPI_Element_Change(&e, &mask, &memo, APIMemoMask_Polygon, true), APIERR_IRREGULARPOLY);
    // Counts changed without the outline: refused too.
    e.slab.nCoords = 4;
    EXPECT_EQ(host.Table().ACAPI_Element_Change(&e, &mask, nullptr, 0, true), APIERR_IRREGULARPOLY);
    // Coordinates are counted from 1 and entry 0 is unused, so the square takes 1 + 4 corners + 1
    // closing point = 6 entries.
    EXPECT_EQ(Sim::GetElements().Find(slab)->memo.coords.size(), 6u);

    ASSERT_EQ(host.Table().ACAPI_Element_Change(&e, &mask, &memo, 0x100000009ull, true), NoError);
    // The memo's handles belong to the test and are needed up to the last change call. The checks
    // below read the store, so the outline must have been copied there.
    Sim::ReleaseMemo(memo);
    const Sim::SimElement* stored = Sim::GetElements().Find(slab);
    ASSERT_EQ(stored->memo.coords.size(), 5u);
    EXPECT_DOUBLE_EQ(stored->memo.coords[2].x, 2.0);
    // Entry 0 is a placeholder; the single contour ends at coordinate 4, the closing point.
    EXPECT_EQ(stored->memo.pends, (std::vector<Int32>{0, 4}));
    EXPECT_EQ(stored->record.slab.nCoords, 4);
}

// Three refused deletions come first, for a locked layer, an unknown guid and an injected error.
// The accepted one at the end relies on them having removed nothing.
TEST(ElementDelete, DeletesTheWholeListOrNothing)
{
    Sim::Host host(27);
    const ModelFixture::SmallModel m = ModelFixture::BuildSmallModel();
    const Int32 locked = Sim::GetAttributes().AddLayer(u"Locked", APILay_Locked);
    Sim::GetElements().Find(m.lamp)->record.header.layer = locked;

    GS::Array<API_Guid> list;
    // The slab could be deleted and stands before the locked lamp. Deleting item by item while
    // checking would lose it before the refusal, so the whole list has to be checked first.
    list.Push(m.slab);
    list.Push(m.lamp);
    EXPECT_EQ(host.Table().ACAPI_Element_Delete(list), APIERR_LOCKEDLAY);
    EXPECT_NE(Sim::GetElements().Find(m.slab), nullptr);

    GS::Array<API_Guid> withMissing;
    withMissing.Push(m.slab);
    withMissing.Push(GSGuid2APIGuid(GS::Guid::Generate()));
    EXPECT_EQ(host.Table().ACAPI_Element_Delete(withMissing), APIERR_BADID);
    EXPECT_NE(Sim::GetElements().Find(m.slab), nullptr);

    GS::Array<API_Guid> faulted;
    faulted.Push(m.object);
    host.GetCalls().FailForElement("ACAPI_Element_Delete", m.object, APIERR_NOTMINE);
    EXPECT_EQ(host.Table().ACAPI_Element_Delete(faulted), APIERR_NOTMINE);
    EXPECT_NE(Sim::GetElements().Find(m.object), nullptr);

    // A wall takes its door and window with it.
    GS::Array<API_Guid> both;
    both.Push(m.slab);
    both.Push(m.wall);
    ASSERT_EQ(host.Table().ACAPI_Element_Delete(both), NoError);
    for (const API_Guid& gone : {m.slab, m.wall, m.door, m.window}) EXPECT_EQ(Sim::GetElements().Find(gone), nullptr);
    // The model has seven elements. The slab, the wall and the wall's two openings are gone, which
    // leaves 7 - 4 = 3; the lamp is among them because its deletion was refused.
    EXPECT_EQ(Sim::GetElements().Size(), 3u);  // roof, object, lamp
}

TEST(ElementRead, HeadTypeAndTypeNames)
{
    Sim::Host host(27);
    const ModelFixture::SmallModel m = ModelFixture::BuildSmallModel();
    API_Elem_Head head{};
    head.guid = m.roof;
    ASSERT_EQ(host.Table().ACAPI_Element_GetHeader(&head, 0), NoError);
    EXPECT_EQ(head.typeID, API_RoofID);
    EXPECT_EQ(head.floorInd, 1);
    host.GetCalls().FailForElement("ACAPI_Element_GetHeader", m.roof, APIERR_DELETED);
    // The roof is still in the store. The error comes from the injection alone, while the zeroed
    // head below is refused because its guid names no element.
    EXPECT_EQ(host.Table().ACAPI_Element_GetHeader(&head, 0), APIERR_DELETED);
    API_Elem_Head none{};
    EXPECT_EQ(host.Table().ACAPI_Element_GetHeader(&none, 0), APIERR_BADID);

    API_ElemTypeID type = API_ZombieElemID;
    // The error is bound to the lamp, so the next call to the same function, for the door, goes
    // through.
    host.GetCalls().FailForElement("ACAPI_Element_GetTypeID", m.lamp, APIERR_GENERAL);
    EXPECT_EQ(host.Table().ACAPI_Element_GetTypeID(&m.lamp, &type), APIERR_GENERAL);
    ASSERT_EQ(host.Table().ACAPI_Element_GetTypeID(&m.door, &type), NoError);
    EXPECT_EQ(type, API_DoorID);

    const struct {
        API_ElemTypeID type;
        const char* name;
    } names[] = {{API_WallID, "Wall"},     {API_SlabID, "Slab"},     {API_RoofID, "Roof"},
                 {API_WindowID, "Window"}, {API_DoorID, "Door"},     {API_ObjectID, "Object"},
                 {API_LampID, "Lamp"},     {API_ShellID, "Shell"},   {API_ColumnID, "Column"}};
    for (const auto& n : names) {
        GS::UniString name;
        ASSERT_EQ(host.Table().ACAPI_Element_GetElemTypeName(n.type, &name), NoError);
        EXPECT_EQ(name.ToCStr(GS::CC_UTF8), std::string(n.name));
    }
    // Filled beforehand to show that a refused type leaves the caller's string untouched.
    GS::UniString name(u"kept");
    EXPECT_EQ(host.Table().ACAPI_Element_GetElemTypeName(static_cast<API_ElemTypeID>(77), &name),
              APIERR_BADELEMENTTYPE);
    EXPECT_EQ(name.ToCStr(GS::CC_UTF8), std::string("kept"));
}

TEST(ElementCreate, RefusesAMissingStoryAnOpeningWithoutWallAndAnUnknownType)
{
    Sim::Host host(27);
    const API_Guid wall = ModelFixture::AddWall({0.0, 0.0}, {5.0, 0.0});
    const API_Guid slab = ModelFixture::AddSlab({ModelFixture::Rectangle(0.0, 0.0, 1.0, 1.0)});
    struct Case {
        const char* what;
        API_ElemTypeID type;
        Int16 story;
        API_Guid owner;
        GSErrCode expected;
    } cases[] = {
        {"object on story 1 of a one-story project", API_ObjectID, 1, APINULLGuid, APIERR_INVALFLOOR},
        {"door without owner", API_DoorID, 0, APINULLGuid, APIERR_BADID},
        {"window in a slab", API_WindowID, 0, slab, APIERR_BADID},
        {"unknown type", static_cast<API_ElemTypeID>(77), 0, APINULLGuid, APIERR_BADELEMENTTYPE},
        {"window in the wall", API_WindowID, 0, wall, NoError},
    };
    for (const Case& c : cases) {
        API_Element e{};
        e.header.typeID = c.type;
        e.header.floorInd = c.story;
        // The owner is written through the window member whatever the type, doors included. Rows
        // without an owner put the null guid there.
        e.window.owner = c.owner;
        EXPECT_EQ(host.Table().ACAPI_Element_Create(&e, nullptr), c.expected) << c.what;
    }
    // The wall, the slab and the one accepted window make three, so the four refused rows added
    // nothing.
    EXPECT_EQ(Sim::GetElements().Size(), 3u);
    EXPECT_TRUE(Sim::GetElements().Find(wall)->record.wall.hasWindow);
    // The door row was refused, so it must not have set the wall's flag on its way.
    EXPECT_FALSE(Sim::GetElements().Find(wall)->record.wall.hasDoor);
}

// The callback is a plain function and can't reach a test's locals, so its results are kept here.
// They outlive a single test, which is why the test clears the list first.
std::vector<API_Guid> seenInsideCreation;
// Overwritten at each notification, so after the test's calls it tells about the door, the last
// element created.
bool elementExistedWhenNotified = false;

// Runs while the creation call is still under way and looks the guid up at that moment. A lookup
// after the return couldn't tell whether the element was stored before or after the notification.
GSErrCode OnNewElement(const API_NotifyElementType* note)
{
    seenInsideCreation.push_back(note->elemHead.guid);
    elementExistedWhenNotified = Sim::GetElements().Find(note->elemHead.guid) != nullptr;
    return NoError;
}

TEST(ElementCreate, NotifiesTheNewElementBeforeTheCreationReturns)
{
    Sim::Host host(27);
    seenInsideCreation.clear();
    // Registered before the wall is added, so the wall is notified too. That gives two entries,
    // with the door at index 1.
    ASSERT_EQ(host.Table().ACAPI_Notify_CatchNewElement(nullptr, &OnNewElement), NoError);
    const API_Guid wall = ModelFixture::AddWall({0.0, 0.0}, {5.0, 0.0});
    API_Element door{};
    door.header.typeID = API_DoorID;
    door.window.owner = wall;
    ASSERT_EQ(host.Table().ACAPI_Element_Create(&door, nullptr), NoError);
    ASSERT_EQ(seenInsideCreation.size(), 2u);
    // The creation writes the new guid into the caller's record, and the callback must have been
    // given the same one.
    EXPECT_EQ(seenInsideCreation[1], door.header.guid);
    EXPECT_TRUE(elementExistedWhenNotified);
}

}  // namespace
