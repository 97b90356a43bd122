// The element index: which records enter, which one keeps a repeated bimId, and
// the surface-override comparison of the updaters.
#include "Attributes/AttributeHandler.hpp"
#include "Bim/ElementIndex.hpp"

#include <gtest/gtest.h>

namespace {

// The three texts are upper case without braces, so the lookup test can give the value of kIdA in
// another spelling.
const char* const kIdA = "6F1C0A4E-0001-4A2B-8C3D-00000000000A";
const char* const kIdB = "6F1C0A4E-0002-4A2B-8C3D-00000000000B";
const char* const kIdC = "6F1C0A4E-0003-4A2B-8C3D-00000000000C";

// A record with the bimId (null for nullptr) and its state; the story index marks
// which record a table kept.
template <typename Record>
Record Make(const char* bimId, UInt32 state, Int16 marker)
{
    Record r;
    if (bimId != nullptr) r.bimId = GS::Guid(bimId);
    r.bimIdState = state;
    r.head.floorInd = marker;
    return r;
}

GS::UniString Key(const char* text) { return ElementIndex::KeyOf(GS::Guid(text)); }

// The six table sizes as one value, so a single EXPECT_EQ also covers the tables that must stay
// empty. The braces in the tests fill the fields by position: all, walls, slabs, roofs, openings,
// objects.
struct Sizes {
    UIndex all, walls, slabs, roofs, openings, objects;
    bool operator==(const Sizes& o) const
    {
        return all == o.all && walls == o.walls && slabs == o.slabs && roofs == o.roofs &&
               openings == o.openings && objects == o.objects;
    }
};
// googletest finds this operator through the namespace of Sizes and prints a failed comparison as,
// for example, 2/1/1/0/0/1. Without it the message would show raw bytes.
std::ostream& operator<<(std::ostream& os, const Sizes& s)
{
    return os << s.all << "/" << s.walls << "/" << s.slabs << "/" << s.roofs << "/" << s.openings << "/" << s.objects;
}
Sizes SizesOf(const ElementIndex& index)
{
    // The values must stand in the order of the fields of Sizes. All six have the same type, so
    // the compiler would accept a swapped pair.
    return {index.all.GetSize(),      index.walls.GetSize(),    index.slabs.GetSize(),
            index.roofs.GetSize(),    index.openings.GetSize(), index.objects.GetSize()};
}

// A record enters when its state is kBimIdFromHost and its bimId is not null. A bimId stored by
// this run stays out here, though AddWall accepts one in that state.
TEST(ElementIndex, OnlyRecordsWhoseBimIdWasReadFromTheHostEnter)
{
    const struct {
        const char* what;
        const char* bimId;
        UInt32 state;
        bool enters;
    } cases[] = {
        {"read from user data", kIdA, Bim::kBimIdFromHost, true},
        {"stored by this run", kIdA, Bim::kBimIdStoredNow, false},
        {"none", kIdA, Bim::kBimIdNotFromHost, false},
        {"null bimId in state 2", nullptr, Bim::kBimIdFromHost, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ElementArrays arrays;
        arrays.walls.Push(Make<Bim::BimElementWall>(c.bimId, c.state, 1));
        arrays.slabs.Push(Make<Bim::BimElementSlab>(c.bimId, c.state, 2));
        arrays.roofs.Push(Make<Bim::BimElementRoof>(c.bimId, c.state, 3));
        arrays.openings.Push(Make<Bim::BimElementOpening>(c.bimId, c.state, 4));
        arrays.objects.Push(Make<Bim::BimElementObject>(c.bimId, c.state, 5));
        const ElementIndex index(arrays);
        const UIndex n = c.enters ? 1 : 0;
        // The five records share one bimId, so when they enter, all counts 1 and not 5, while the
        // table of each kind holds its own record.
        EXPECT_EQ(SizesOf(index), (Sizes{n, n, n, n, n, n}));
    }
}

TEST(ElementIndex, LookupsFindTheRecordByTheGuidValueAndMissOthers)
{
    ElementArrays arrays;
    arrays.walls.Push(Make<Bim::BimElementWall>(kIdA, Bim::kBimIdFromHost, 7));
    arrays.openings.Push(Make<Bim::BimElementOpening>(kIdB, Bim::kBimIdFromHost, 8));
    const ElementIndex index(arrays);

    // The same value written in lower case and with braces parses to the same key.
    const GS::UniString lower = ElementIndex::KeyOf(GS::Guid("{6f1c0a4e-0001-4a2b-8c3d-00000000000a}"));
    // ASSERT ends the test when the key is missing, since the next line dereferences the pointer.
    ASSERT_NE(index.walls.GetPtr(lower), nullptr);
    EXPECT_EQ(index.walls.GetPtr(lower)->head.floorInd, 7);
    EXPECT_EQ(index.all.Get(Key(kIdB)).GetKind(), Bim::kOpeningKind);
    EXPECT_EQ(index.openings.Get(Key(kIdB)).head.floorInd, 8);

    EXPECT_FALSE(index.walls.ContainsKey(Key(kIdB)));  // an opening is no wall
    EXPECT_FALSE(index.all.ContainsKey(Key(kIdC)));
    EXPECT_EQ(index.slabs.GetPtr(Key(kIdA)), nullptr);
}

TEST(ElementIndex, ARepeatedBimIdKeepsTheFirstRecordPerTableAndAllKeepsTheFirstKindWalked)
{
    ElementArrays arrays;
    arrays.walls.Push(Make<Bim::BimElementWall>(kIdA, Bim::kBimIdFromHost, 1));
    arrays.walls.Push(Make<Bim::BimElementWall>(kIdA, Bim::kBimIdFromHost, 2));
    arrays.slabs.Push(Make<Bim::BimElementSlab>(kIdA, Bim::kBimIdFromHost, 3));
    arrays.objects.Push(Make<Bim::BimElementObject>(kIdB, Bim::kBimIdFromHost, 4));
    arrays.objects.Push(Make<Bim::BimElementObject>(kIdB, Bim::kBimIdFromHost, 5));
    const ElementIndex index(arrays);

    // Five records carry two bimIds, so all has 2 entries. The second wall and the second object
    // are dropped, which leaves 1 wall, 1 slab and 1 object.
    EXPECT_EQ(SizesOf(index), (Sizes{2, 1, 1, 0, 0, 1}));
    EXPECT_EQ(index.walls.Get(Key(kIdA)).head.floorInd, 1);
    EXPECT_EQ(index.slabs.Get(Key(kIdA)).head.floorInd, 3);
    // The slab has the same bimId as the walls. Walls are walked before slabs, so the entry in all
    // is the first wall, with marker 1.
    EXPECT_EQ(index.all.Get(Key(kIdA)).GetKind(), Bim::kWallKind);
    EXPECT_EQ(index.all.Get(Key(kIdA)).head.floorInd, 1);
    EXPECT_EQ(index.objects.Get(Key(kIdB)).head.floorInd, 4);
}

TEST(ElementIndex, TheIndexKeepsCopiesAndBuildAddsUnlessItClears)
{
    ElementArrays first;
    first.walls.Push(Make<Bim::BimElementWall>(kIdA, Bim::kBimIdFromHost, 1));
    ElementIndex index(first);
    first.walls[0].head.floorInd = 9;  // the source changes afterwards
    first.walls.Clear();
    EXPECT_EQ(index.walls.Get(Key(kIdA)).head.floorInd, 1);

    ElementArrays second;
    second.walls.Push(Make<Bim::BimElementWall>(kIdA, Bim::kBimIdFromHost, 2));
    second.roofs.Push(Make<Bim::BimElementRoof>(kIdB, Bim::kBimIdFromHost, 3));
    // Without clearing, kIdB is added as a roof while kIdA is already taken: all grows from 1 to
    // 2, and the wall keeps marker 1 instead of 2.
    index.Build(second, false);
    EXPECT_EQ(SizesOf(index), (Sizes{2, 1, 0, 1, 0, 0}));
    EXPECT_EQ(index.walls.Get(Key(kIdA)).head.floorInd, 1);  // the entry there stays

    index.Build(second, true);
    // The second arrays hold both bimIds themselves, so the sizes are the same as before. The
    // marker, now 2, is what shows that the old wall went out first.
    EXPECT_EQ(SizesOf(index), (Sizes{2, 1, 0, 1, 0, 0}));
    EXPECT_EQ(index.walls.Get(Key(kIdA)).head.floorInd, 2);

    index.Build(ElementArrays{}, true);
    EXPECT_EQ(SizesOf(index), (Sizes{0, 0, 0, 0, 0, 0}));
}

TEST(ElementIndex, RecordsGivenUpAreTakenOverWholeAndTheSourceIsLeftEmpty)
{
    auto model = []() {
        ElementArrays arrays;
        Bim::BimElementWall wall = Make<Bim::BimElementWall>(kIdA, Bim::kBimIdFromHost, 1);
        wall.placement.openings.Push(Bim::BimApiGuid{API_Guid{}, GS::Guid(kIdB)});
        arrays.walls.Push(std::move(wall));
        arrays.slabs.Push(Make<Bim::BimElementSlab>(kIdC, Bim::kBimIdStoredNow, 2));  // not read from the host: left out
        Bim::BimElementObject object = Make<Bim::BimElementObject>(kIdB, Bim::kBimIdFromHost, 3);
        object.placement.objectInfo.params.Add(GS::UniString("A"), Bim::BimGdlParam());
        arrays.objects.Push(std::move(object));
        return arrays;
    };
    const ElementArrays kept = model();
    const ElementIndex copied(kept);
    for (bool clear : {false, true}) {
        ElementArrays given = model();
        ElementIndex index;
        if (clear) index.Build(ElementArrays(kept), false);  // replaced by the build below
        index.Build(std::move(given), clear);
        SCOPED_TRACE(clear ? "cleared first" : "empty index");
        EXPECT_EQ(SizesOf(index), SizesOf(copied));
        EXPECT_EQ(index.walls.Get(Key(kIdA)).placement.openings.GetSize(), 1u);
        EXPECT_EQ(index.walls.Get(Key(kIdA)).placement.openings[0].bimId, GS::Guid(kIdB));
        EXPECT_EQ(index.objects.Get(Key(kIdB)).placement.objectInfo.params.GetSize(), 1u);
        EXPECT_EQ(index.all.Get(Key(kIdB)).head.floorInd, 3);
        EXPECT_TRUE(given.walls.IsEmpty() && given.slabs.IsEmpty() && given.objects.IsEmpty());
    }
    EXPECT_EQ(SizesOf(ElementIndex(model())), SizesOf(copied));
}

TEST(ElementIndex, AddWallTakesACreatedWallUnlessItsBimIdIsNull)
{
    ElementIndex index;
    index.AddWall(Make<Bim::BimElementWall>(nullptr, Bim::kBimIdStoredNow, 1));
    EXPECT_EQ(SizesOf(index), (Sizes{0, 0, 0, 0, 0, 0}));

    // The state would keep this wall out of Build, but AddWall does not ask for kBimIdFromHost.
    // The next wall with the same bimId is dropped, so marker 2 stays.
    index.AddWall(Make<Bim::BimElementWall>(kIdA, Bim::kBimIdStoredNow, 2));
    index.AddWall(Make<Bim::BimElementWall>(kIdA, Bim::kBimIdStoredNow, 3));
    EXPECT_EQ(SizesOf(index), (Sizes{1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(index.walls.Get(Key(kIdA)).head.floorInd, 2);
    EXPECT_EQ(index.all.Get(Key(kIdA)).GetKind(), Bim::kWallKind);
}

TEST(ElementIndex, OverrideIsEqualOnlyWhenTheSenderIdAndTheHostIndexAgree)
{
    AttributeHandler attributes;
    // Sender 5 keeps its number on the host, 7 also leads to host index 5, and 9 becomes 4. Id 0
    // has no entry in the map.
    attributes.surfaceMap.Add(5, ACAPI_MakeAttributeIndex(5));
    attributes.surfaceMap.Add(7, ACAPI_MakeAttributeIndex(5));
    attributes.surfaceMap.Add(9, ACAPI_MakeAttributeIndex(4));
    const struct {
        const char* what;
        bool currentSet;
        Int32 current;
        bool incomingSet;
        Int32 incoming;
        bool equal;
    } cases[] = {
        {"same id, mapped to itself", true, 5, true, 5, true},
        {"sender 7 mapped to host 5", true, 5, true, 7, false},
        {"both off, id 0 unmapped", false, 0, false, 0, true},
        {"set flags differ", true, 0, false, 0, false},
        {"sender id renumbered by the map", true, 9, true, 9, false},
        {"off but an index that maps elsewhere", false, 5, false, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MaterialOverride current, incoming;
        current.set = c.currentSet;
        current.index = ACAPI_MakeAttributeIndex(c.current);
        incoming.set = c.incomingSet;
        incoming.index = ACAPI_MakeAttributeIndex(c.incoming);
        // Agreement is asked twice: of the numbers as sent and of the host index the map gives.
        // Sender 7 maps to host 5, which is the current index, but 7 is not 5, so the result is
        // false. 9 against 9 has equal numbers, yet the map turns 9 into 4, so that is false too.
        EXPECT_EQ(OverrideIsEqual(current, incoming, attributes), c.equal);
    }
}

}  // namespace
