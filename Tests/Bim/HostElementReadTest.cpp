// Element records read from host elements: the shapes taken and refused, the
// values copied unconverted, a wall's openings from its memo, and the library
// part of doors, windows, objects and lamps.
#include "Bim/BimElements.hpp"
#include "GS/MemoryHandle.hpp"
#include "Support/BimIdUserData.hpp"
#include "Support/ExportFixture.hpp"

#include <cmath>

namespace {

// Checks what the Bim element classes take from host element records, which shapes they refuse,
// and what state they are left in when a read fails. A test places an element through
// ModelFixture, changes the host's record through Stored and reads a copy of it from Record.
// Walls, slabs and roofs read in their constructors, while openings and objects are filled by
// ReadFromApiElement, which also returns an outcome. Calls() counts host calls and makes chosen
// ones fail, so its journal has to be cleared just before the read being counted.
class HostElementReadTest : public ExportFixture {
protected:
    // Gives a copy, so it has to be called after the edits made through Stored. Find's result is
    // used unchecked: the guid must belong to an element already placed.
    API_Element Record(const API_Guid& guid) { return Elements().Find(guid)->record; }
    // A reference into the host's own record, so that writes are seen by later reads.
    API_Element& Stored(const API_Guid& guid) { return Elements().Find(guid)->record; }
};

TEST_F(HostElementReadTest, WallShapesTakenAndRefused)
{
    struct Case {
        const char* what;
        API_WallTypeID shape;
        API_ModelElemStructureType structure;
        double arc;
        double slantAlpha;
        double slantBeta;
        bool complete;
    };
    // Half of pi in radians: an upright wall face.
    const double right = 1.5707963267948966;
    // An arc angle of 1e-6 still passes as straight, while a face 2e-6 away from upright is
    // already slanted. Each refused case changes one property of an otherwise acceptable wall, so
    // the refusal can be traced to it.
    const Case cases[] = {
        {"straight, one building material", APIWtyp_Normal, API_BasicStructure, 0.0, right, right, true},
        {"straight, composite", APIWtyp_Normal, API_CompositeStructure, 0.0, right, right, true},
        {"arc within 1e-6", APIWtyp_Normal, API_BasicStructure, 1e-6, right, right, true},
        {"curved", APIWtyp_Normal, API_BasicStructure, 0.5, right, right, false},
        {"slanted reference face", APIWtyp_Normal, API_BasicStructure, 0.0, 1.4, right, false},
        {"slanted opposite face", APIWtyp_Normal, API_BasicStructure, 0.0, right, right + 2e-6, false},
        {"profile structure", APIWtyp_Normal, API_ProfileStructure, 0.0, right, right, false},
        {"trapezoid shape", APIWtyp_Trapez, API_BasicStructure, 0.0, right, right, false},
        {"polygonal shape", APIWtyp_Poly, API_BasicStructure, 0.0, right, right, false},
    };
    for (const Case& c : cases) {
        // A new wall for each case keeps the edits of one case out of the next.
        const API_Guid guid = ModelFixture::AddWall({0.0, 0.0}, {5.0, 0.0});
        API_Element& e = Stored(guid);
        e.wall.type = c.shape;
        e.wall.modelElemStructureType = c.structure;
        // Composite 4 is set for all walls, also those of one building material. Those must still
        // report -1 for the composite, which shows that the structure type decides which index is
        // copied.
        e.wall.composite = ACAPI_MakeAttributeIndex(4);
        e.wall.angle = c.arc;
        e.wall.slantAlpha = c.slantAlpha;
        e.wall.slantBeta = c.slantBeta;
        const Bim::BimElementWall wall(Record(guid));
        EXPECT_EQ(wall.IsComplete(), c.complete) << c.what;
        // The kind is set for refused walls too, so it does not tell whether a wall can be used.
        EXPECT_EQ(wall.GetKind(), 1u) << c.what;
        const Bim::WallPlacement& p = wall.GetPlacement();
        if (!c.complete) {
            EXPECT_EQ(p.height, 0.0) << c.what;  // the block stays at its initial values
            EXPECT_EQ(ACAPI_AttributeIndexValue(p.buildingMaterialIndex), -1) << c.what;
        } else if (c.structure == API_CompositeStructure) {
            EXPECT_EQ(ACAPI_AttributeIndexValue(p.compositeIndex), 4) << c.what;
            EXPECT_EQ(ACAPI_AttributeIndexValue(p.buildingMaterialIndex), -1) << c.what;
        } else {
            EXPECT_EQ(ACAPI_AttributeIndexValue(p.buildingMaterialIndex), 1) << c.what;
            EXPECT_EQ(ACAPI_AttributeIndexValue(p.compositeIndex), -1) << c.what;
        }
    }
}

TEST_F(HostElementReadTest, WallValuesAreCopiedUnconverted)
{
    const API_Guid guid = ModelFixture::AddWall({1.0, 2.0}, {4.0, 6.0}, 1);
    API_Element& e = Stored(guid);
    e.wall.flipped = true;
    e.wall.referenceLineLocation = APIWallRefLine_CoreCenter;
    e.wall.bottomOffset = -0.25;
    e.wall.offset = 0.05;
    // The three surfaces get different indices and flags, so a mix-up between the sides would
    // show.
    e.wall.refMat = {true, ACAPI_MakeAttributeIndex(7)};
    e.wall.oppMat = {false, ACAPI_MakeAttributeIndex(8)};
    e.wall.sidMat = {true, ACAPI_MakeAttributeIndex(9)};
    // Placing the wall may have made host calls of its own; clearing the journal leaves those of
    // the constructor to be counted.
    Calls().ClearJournal();
    const Bim::BimElementWall wall(Record(guid));
    ASSERT_TRUE(wall.IsComplete());
    EXPECT_EQ(Calls().Count("ACAPI_Element_GetMemo"), 0);  // no openings: no memo read
    const Bim::WallPlacement& p = wall.GetPlacement();
    EXPECT_TRUE(p.flipped);
    // The reference line is kept as the host's plain number, which is 4 for the core centre.
    EXPECT_EQ(p.refLineLoc, 4u);
    // Exact comparison is right here, because the values are copied in metres without any
    // arithmetic.
    EXPECT_EQ(p.height, 3.0);
    EXPECT_EQ(p.thickness, 0.3);
    // The host's bottomOffset goes to offsetZ and its offset goes to refOffset. The different
    // values, -0.25 and 0.05, would reveal a swap.
    EXPECT_EQ(p.offsetZ, -0.25);
    EXPECT_EQ(p.refOffset, 0.05);
    EXPECT_EQ(p.refLine[0].x, 1.0);
    EXPECT_EQ(p.refLine[0].y, 2.0);
    EXPECT_EQ(p.refLine[1].x, 4.0);
    EXPECT_EQ(p.refLine[1].y, 6.0);
    EXPECT_TRUE(p.refMat.set);
    EXPECT_EQ(ACAPI_AttributeIndexValue(p.refMat.index), 7);
    EXPECT_FALSE(p.oppMat.set);
    EXPECT_EQ(ACAPI_AttributeIndexValue(p.oppMat.index), 8);  // copied whole, flag and index
    EXPECT_EQ(ACAPI_AttributeIndexValue(p.sideMat.index), 9);
    EXPECT_EQ(wall.GetHead().floorInd, 1);
    EXPECT_TRUE(p.openings.IsEmpty());
}

TEST_F(HostElementReadTest, WallOpeningsWindowsBeforeDoorsInOneMemoRead)
{
    // The window stands between the two doors, both in position and in order of placing, so the
    // expected order can come only from listing windows before doors.
    const API_Guid wallGuid = ModelFixture::AddWall({0.0, 0.0}, {8.0, 0.0});
    const API_Guid door1 = ModelFixture::AddOpening(API_DoorID, wallGuid, 1.0, doorPart);
    const API_Guid window1 = ModelFixture::AddOpening(API_WindowID, wallGuid, 3.0, windowPart);
    const API_Guid door2 = ModelFixture::AddOpening(API_DoorID, wallGuid, 5.0, doorPart);
    Calls().ClearJournal();
    const Bim::BimElementWall wall(Record(wallGuid));
    ASSERT_TRUE(wall.IsComplete());
    // Windows and doors come from the same memo, so a wall with both still costs one read.
    EXPECT_EQ(Calls().Count("ACAPI_Element_GetMemo"), 1);
    const auto& openings = wall.GetPlacement().openings;
    ASSERT_EQ(openings.GetSize(), 3u);
    EXPECT_EQ(openings[0].apiGuid, window1);
    EXPECT_EQ(openings[1].apiGuid, door1);
    EXPECT_EQ(openings[2].apiGuid, door2);
    // Reading the wall yields the host guids of its openings; the bimId half of each pair stays
    // null.
    for (const auto& pair : openings) EXPECT_TRUE(pair.bimId.IsNull());

    // A memo that cannot be read: the wall is still complete, without openings.
    Calls().FailForElement("ACAPI_Element_GetMemo", wallGuid, APIERR_MEMFULL);
    const Bim::BimElementWall unread(Record(wallGuid));
    EXPECT_TRUE(unread.IsComplete());
    EXPECT_TRUE(unread.GetPlacement().openings.IsEmpty());
    EXPECT_TRUE(LogContains("Error: Cannot get Memo: #APIERR_MEMFULL"));
}

TEST_F(HostElementReadTest, SlabAndRoofValues)
{
    const API_Guid slabGuid = ModelFixture::AddSlab({ModelFixture::Rectangle(0.0, 0.0, 6.0, 4.0)});
    API_Element& s = Stored(slabGuid);
    // The host's level goes to offsetZ and offsetFromTop goes to extraOffsetZ.
    s.slab.level = 0.5;
    s.slab.offsetFromTop = 0.12;
    s.slab.modelElemStructureType = API_CompositeStructure;
    s.slab.composite = ACAPI_MakeAttributeIndex(3);
    s.slab.botMat = {true, ACAPI_MakeAttributeIndex(6)};
    const Bim::BimElementSlab slab(Record(slabGuid));
    ASSERT_TRUE(slab.IsComplete());
    EXPECT_EQ(slab.GetPlacement().offsetZ, 0.5);
    EXPECT_EQ(slab.GetPlacement().extraOffsetZ, 0.12);
    EXPECT_EQ(slab.GetPlacement().thickness, 0.2);
    EXPECT_EQ(ACAPI_AttributeIndexValue(slab.GetPlacement().compositeIndex), 3);
    EXPECT_EQ(ACAPI_AttributeIndexValue(slab.GetPlacement().buildingMaterialIndex), -1);
    EXPECT_TRUE(slab.GetPlacement().botMat.set);
    ASSERT_EQ(slab.GetPlacement().polygonList.GetSize(), 1u);
    // The rectangle has four corners, and the outline repeats the first one at the end, which
    // makes five points.
    EXPECT_EQ(slab.GetPlacement().polygonList[0].GetSize(), 5u);

    const API_Guid roofGuid = ModelFixture::AddRoof({ModelFixture::Rectangle(0.0, 0.0, 6.0, 4.0)}, 0.5, 1);
    Stored(roofGuid).roof.level = 2.5;
    const Bim::BimElementRoof roof(Record(roofGuid));
    ASSERT_TRUE(roof.IsComplete());
    EXPECT_EQ(roof.GetPlacement().angle, 0.5);
    EXPECT_EQ(roof.GetPlacement().offsetZ, 2.5);
    EXPECT_EQ(roof.GetPlacement().baseLine[1].x, 6.0);
    EXPECT_EQ(roof.GetKind(), 3u);

    // The same roof is now refused for its class alone, and its placement keeps the initial
    // values.
    Stored(roofGuid).roof.roofClass = API_PolyRoofID;
    const Bim::BimElementRoof poly(Record(roofGuid));
    EXPECT_FALSE(poly.IsComplete());
    EXPECT_EQ(poly.GetPlacement().thickness, 0.0);

    // A memo error leaves slabs and roofs incomplete.
    Calls().FailForElement("ACAPI_Element_GetMemo", slabGuid, APIERR_BADID);
    EXPECT_FALSE(Bim::BimElementSlab(Record(slabGuid)).IsComplete());
    EXPECT_TRUE(LogContains("Error: ACAPI_Element_GetMemo: APIERR_BADID"));
}

TEST_F(HostElementReadTest, OpeningReadsItsPlacementAndLibraryPart)
{
    const API_Guid wallGuid = ModelFixture::AddWall({0.0, 0.0}, {6.0, 0.0});
    const API_Guid guid = ModelFixture::AddOpening(API_WindowID, wallGuid, 4.0, windowPart);
    API_Element& e = Stored(guid);
    // The three flags do not all have the same value, and the two reveal depths differ, so taking
    // the wrong field is noticed.
    e.window.openingBase.reflected = true;
    e.window.openingBase.oSide = false;
    e.window.openingBase.refSide = true;
    e.window.openingBase.revealDepthFromSide = 0.15;
    e.window.openingBase.revealDepthOffset = 0.4;  // not the depth the exchange carries
    e.window.openingBase.revealOptions = 0x5A;
    Bim::BimElementOpening opening;
    EXPECT_EQ(opening.ReadFromApiElement(Record(guid)), Bim::ReadOutcome::Complete);
    EXPECT_TRUE(opening.IsComplete());
    EXPECT_EQ(opening.GetKind(), 4u);
    const Bim::OpeningPlacement& p = opening.GetPlacement();
    EXPECT_EQ(p.width, 1.2);
    EXPECT_EQ(p.height, 1.5);
    EXPECT_TRUE(p.reflected);
    EXPECT_FALSE(p.oFlipped);
    EXPECT_TRUE(p.refSide);
    EXPECT_EQ(p.revealDepth, 0.15);
    // The host's option bits are carried over whole.
    EXPECT_EQ(p.hostFlag, 0x5A);
    // The window's record names its wall by host guid, so the Bim id of the wall stays null after
    // this read.
    EXPECT_EQ(p.hostWall.apiGuid, wallGuid);
    EXPECT_TRUE(p.hostWall.bimId.IsNull());
    EXPECT_EQ(p.hostLocation, 4.0);
    EXPECT_EQ(p.sillHeight, 0.9);
    EXPECT_EQ(p.objectInfo.docuName, GS::UniString("Window 01"));

    // Without a library part the record stays incomplete.
    const API_Guid bare = ModelFixture::AddOpening(API_DoorID, wallGuid, 1.0, 0);
    Bim::BimElementOpening unread;
    EXPECT_EQ(unread.ReadFromApiElement(Record(bare)), Bim::ReadOutcome::Failed);
    EXPECT_FALSE(unread.IsComplete());
}

TEST_F(HostElementReadTest, ObjectsAndLampsOfTheGeneralObjectFamilyOnly)
{
    struct Case {
        const char* what;
        API_ElemTypeID type;
        Int32 part;
        Bim::ReadOutcome outcome;
    };
    // A part outside the family gives NotExchanged, which is kept apart from Failed, where there
    // is no library part to read.
    const Case cases[] = {
        {"object of the family", API_ObjectID, chairPart, Bim::ReadOutcome::Complete},
        {"lamp of the family", API_LampID, lampPart, Bim::ReadOutcome::Complete},
        {"object outside the family", API_ObjectID, stairPart, Bim::ReadOutcome::NotExchanged},
        {"no library part", API_ObjectID, 0, Bim::ReadOutcome::Failed},
    };
    for (const Case& c : cases) {
        const API_Guid guid = ModelFixture::AddObject(c.type, {2.0, 3.0}, 0, c.part);
        API_Element& e = Stored(guid);
        e.object.level = 0.75;
        e.object.angle = 0.3;
        e.object.reflected = true;
        Bim::BimElementObject object;
        EXPECT_EQ(object.ReadFromApiElement(Record(guid)), c.outcome) << c.what;
        EXPECT_EQ(object.IsComplete(), c.outcome == Bim::ReadOutcome::Complete) << c.what;
        // Objects and lamps share one kind.
        EXPECT_EQ(object.GetKind(), 5u) << c.what;
        // The placement is filled in even when the outcome is not Complete, unlike a refused wall,
        // whose block stays at its initial values. Callers have to go by the outcome or IsComplete
        // and not by the numbers.
        EXPECT_EQ(object.GetPlacement().location.x, 2.0) << c.what;
        EXPECT_EQ(object.GetPlacement().location.y, 3.0) << c.what;
        EXPECT_EQ(object.GetPlacement().locationZ, 0.75) << c.what;
        EXPECT_EQ(object.GetPlacement().rotationZ, 0.3) << c.what;
        EXPECT_TRUE(object.GetPlacement().reflected) << c.what;
    }
}

TEST_F(HostElementReadTest, StoredBimIdReadsReleaseTheDataHandle)
{
    struct Case {
        const char* what;
        bool present;
        Int32 version;
        size_t size;
        GSErrCode readError;
        UInt32 state;
        GSErrCode kept;
    };
    const Case cases[] = {
        {"none", false, 0, 0, NoError, 0, NoError},
        {"ours", true, 1, 16, NoError, 2, NoError},
        {"another version", true, 2, 16, NoError, 0, NoError},
        {"empty block", true, 1, 0, NoError, 0, NoError},
        {"short block", true, 1, 8, NoError, 0, NoError},
        {"read error", true, 1, 16, APIERR_MEMFULL, 0, APIERR_MEMFULL},
    };
    const API_Guid guid = ModelFixture::AddWall({0.0, 0.0}, {5.0, 0.0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Elements().Find(guid)->userData = Sim::ElementUserData{c.present, c.version, kBimIdUserDataSign, std::vector<char>(c.size, 1)};
        if (c.readError != NoError) Calls().FailOn("ACAPI_Element_GetUserData", c.readError);
        const Int64 handles = BMGetLiveHandleCount();
        const Bim::BimElementWall wall(Record(guid));
        Calls().ClearFaults();
        EXPECT_EQ(BMGetLiveHandleCount(), handles);
        EXPECT_EQ(wall.GetBimIdState(), c.state);
        EXPECT_EQ(wall.bimIdReadError, c.kept);
    }
}

}  // namespace
