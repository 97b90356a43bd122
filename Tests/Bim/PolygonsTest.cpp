#include "Api/APIErrors.hpp"
#include "Pellam/Base/ElementMemoGuard.hpp"
#include "Bim/PolygonJson.hpp"
#include "Bim/PolygonMemo.hpp"
#include "GS/Exception.hpp"
#include "GS/MemoryHandle.hpp"
#include "Pellam/Base/AddonState.hpp"
#include "Pellam/Base/JsonIO.hpp"
#include "Pellam/Base/JsonReaders.hpp"
#include "Sim/Outlines.hpp"
#include "Support/AddonFixture.hpp"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

using Contours = Sim::OutlineContours;

// Each contour ends by repeating its first point, so the outline has 5 + 4 = 9 coordinates and the
// contours end at 5 and 9. The counts and ids expected in the tests below rest on these numbers.
const Contours kSquareWithHole = {
    {{0, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 0}},
    {{1, 1}, {2, 1}, {2, 2}, {1, 1}},
};

// Copies a handle's whole contents, taking the length from the handle's byte size and not from the
// counts returned beside it. A handle that is too long or too short therefore shows up in the
// comparison. Slot 0 is included, and a null handle gives an empty list.
template <typename T>
std::vector<T> ListOf(T** handle)
{
    if (handle == nullptr) return {};
    const GSSize n = BMGetHandleSize(reinterpret_cast<GSHandle>(handle)) / static_cast<GSSize>(sizeof(T));
    return std::vector<T>(*handle, *handle + n);
}

// Lays the points out as x, y, x, y, so that two lists are compared number by number with no
// tolerance.
std::vector<double> Flat(const std::vector<API_Coord>& coords)
{
    std::vector<double> out;
    for (const auto& c : coords) {
        out.push_back(c.x);
        out.push_back(c.y);
    }
    return out;
}

class PolygonsTest : public AddonFixture {
protected:
    // Reads a stored element's outline the way the add-on does: the header supplies the counts and
    // the memo supplies the lists. The guid must belong to an element that has an outline. The
    // expectations here do not stop the test, so a caller should check the list's size before
    // indexing it.
    Bim::PolygonList Read(const API_Guid& guid)
    {
        API_Element element{};
        element.header.guid = guid;
        EXPECT_EQ(ACAPI_Element_Get(&element, 0), NoError);
        Bim::PolygonList list;
        // Counted after the element read, so the comparison covers only the handles taken by the
        // memo read.
        const Int64 liveBefore = BMGetLiveHandleCount();
        EXPECT_EQ(MemoToPolygonList(guid, PolygonHeaderOf(element), list), NoError);
        EXPECT_EQ(BMGetLiveHandleCount(), liveBefore);  // the memo read is released
        return list;
    }
};

// Points are equal while each coordinate differs by less than 1e-6; a difference of exactly 1e-6
// already counts as unequal. Arc angles have a wider tolerance: 0.5e-5 passes and 2e-5 does not.
TEST(PolygonEquality, TolerancesOfPointsAndArcAngles)
{
    struct {
        double dx, dy, dAngle;
        bool equal;
    } cases[] = {
        {0, 0, 0, true},         {1e-6, 0, 0, false},    {0.9e-6, 0, 0, true}, {0, 0.5e-6, 0, true},
        {0, 2e-6, 0, false},     {0, 0, 0.5e-5, true},   {0, 0, 2e-5, false},
    };
    for (const auto& c : cases) {
        Bim::BimPolySegment a, b;
        // From zero, so the differences are the exact ones of the table.
        a.isArc = b.isArc = true;
        b.x = c.dx;
        b.y = c.dy;
        b.arcAngle = c.dAngle;
        EXPECT_EQ(Bim::BimPolySegment::IsEqual(a, b), c.equal) << c.dx << " " << c.dy << " " << c.dAngle;
        // The expected value leaves the angle out, because CoordIsEqual compares positions only:
        // the row with an angle difference of 2e-5 has unequal segments but equal points.
        EXPECT_EQ(CoordIsEqual(API_Coord{a.x, a.y}, API_Coord{b.x, b.y}), c.dx < 1e-6 && c.dy < 1e-6);
    }
    // Both segments lie at the same point and differ only in the arc flag, which is enough to make
    // them unequal.
    Bim::BimPolySegment straight, arc;
    arc.isArc = true;
    EXPECT_FALSE(Bim::BimPolySegment::IsEqual(straight, arc));

    Bim::PolygonList empty, one, two;
    one.Push({straight, straight});
    two.Push({straight, arc});
    EXPECT_TRUE(PolygonListIsEqual(empty, Bim::PolygonList()));
    EXPECT_FALSE(PolygonListIsEqual(empty, one));
    EXPECT_FALSE(PolygonListIsEqual(one, two));
    Bim::PolygonList longer = one;
    // The copy must own its contours. If it shared them with the original, this push would
    // lengthen both and the lists would still compare equal.
    longer[0].Push(straight);
    EXPECT_FALSE(PolygonListIsEqual(one, longer));
    EXPECT_TRUE(PolygonListIsEqual(one, Bim::PolygonList(one)));
}

TEST_F(PolygonsTest, RectangleReadsAsFivePointsAndWritesBackItsIds)
{
    const API_Guid slab = Sim::CreateOutlined(API_SlabID, {{{0, 0}, {5, 0}, {5, 2}, {0, 2}, {0, 0}}});
    const Bim::PolygonList list = Read(slab);
    ASSERT_EQ(list.GetSize(), 1u);
    ASSERT_EQ(list[0].GetSize(), 5u);
    // The closing point stays in the list as an entry of its own, so a rectangle has five segments
    // and not four.
    EXPECT_TRUE(Bim::BimPolySegment::IsEqual(list[0][4], list[0][0]));
    EXPECT_DOUBLE_EQ(list[0][2].x, 5.0);
    EXPECT_DOUBLE_EQ(list[0][2].y, 2.0);

    API_ElementMemo memo;
    Int32 nCoords = 0, nArcs = 0, nSubPolys = 0;
    ASSERT_EQ(PolygonListToMemo(list, &nCoords, &nArcs, &nSubPolys, &memo, false), NoError);
    EXPECT_EQ(nCoords, 5);
    EXPECT_EQ(nArcs, 0);
    EXPECT_EQ(nSubPolys, 1);
    // Slot 0 holds 0, and each further entry is the index of a contour's last coordinate, counted
    // from 1.
    EXPECT_EQ(ListOf(memo.pends), (std::vector<Int32>{0, 5}));
    // Slot 0 holds the highest id in use, here 4. The closing point takes the id of the contour's
    // first point again, hence the final 1.
    EXPECT_EQ(ListOf(memo.vertexIDs), (std::vector<UInt32>{4, 1, 2, 3, 4, 1}));
    // Five coordinates and the unused slot 0.
    EXPECT_EQ(ListOf(memo.coords).size(), 6u);
    EXPECT_TRUE(ListOf(memo.parcs).empty());
    ACAPI_DisposeElemMemoHdls(&memo);
}

TEST_F(PolygonsTest, EmptyContourKeepsTheOtherContoursIds)
{
    Bim::PolygonList list;
    list.Push({});
    for (const auto& c : kSquareWithHole[0]) {
        Bim::BimPolySegment s;
        s.x = c.x;
        s.y = c.y;
        list[0].Push(s);
    }
    // The empty contour still counts as a contour. Its end repeats the previous one, giving 0, 5,
    // 5, and it uses up no vertex id.
    list.Push({});
    API_ElementMemo memo;
    Int32 nCoords = 0, nArcs = 0, nSubPolys = 0;
    ASSERT_EQ(PolygonListToMemo(list, &nCoords, &nArcs, &nSubPolys, &memo, false), NoError);
    EXPECT_EQ(nSubPolys, 2);
    EXPECT_EQ(ListOf(memo.pends), (std::vector<Int32>{0, 5, 5}));
    EXPECT_EQ(ListOf(memo.vertexIDs), (std::vector<UInt32>{4, 1, 2, 3, 4, 1}));
    ACAPI_DisposeElemMemoHdls(&memo);
}

TEST_F(PolygonsTest, HostOutlineRoundTripsThroughTheMemoWithHolesAndArcs)
{
    const Contours contours = kSquareWithHole;
    const std::vector<API_PolyArc> arcs = {{2, 3, 0.75}, {6, 8, 1.0}};  // the second is not between neighbours
    const API_Guid roof = Sim::CreateOutlined(API_RoofID, contours, arcs);
    const Bim::PolygonList list = Read(roof);
    ASSERT_EQ(list.GetSize(), 2u);
    EXPECT_EQ(list[0].GetSize(), 5u);
    EXPECT_EQ(list[1].GetSize(), 4u);
    // Arc indices in the memo count from 1 and name the point where the arc begins, so the arc
    // from 2 to 3 is found on list entry 1.
    EXPECT_TRUE(list[0][1].isArc);
    EXPECT_DOUBLE_EQ(list[0][1].arcAngle, 0.75);
    UIndex arcsRead = 0;
    for (const auto& c : list)
        for (const auto& s : c) arcsRead += s.isArc ? 1 : 0;
    // The arc from 6 to 8 skips a point. A segment can only describe an arc to its next point, so
    // that arc is dropped on reading.
    EXPECT_EQ(arcsRead, 1u);

    API_ElementMemo memo;
    Int32 nCoords = 0, nArcs = 0, nSubPolys = 0;
    ASSERT_EQ(PolygonListToMemo(list, &nCoords, &nArcs, &nSubPolys, &memo, false), NoError);
    const Sim::ElementMemoData& stored = Elements().Find(roof)->memo;
    EXPECT_EQ(Flat(ListOf(memo.coords)), Flat(stored.coords));
    EXPECT_EQ(ListOf(memo.pends), stored.pends);
    // Ids run on across contours: the square takes 1 to 4 and the hole 5 to 7, each contour closes
    // with its own first id, and slot 0 holds the highest, 7.
    EXPECT_EQ(ListOf(memo.vertexIDs), (std::vector<UInt32>{7, 1, 2, 3, 4, 1, 5, 6, 7, 5}));
    ASSERT_EQ(ListOf(memo.parcs).size(), 1u);
    EXPECT_EQ((*memo.parcs)[0].begIndex, 2);
    EXPECT_EQ((*memo.parcs)[0].endIndex, 3);

    // The host takes the memo back as a new roof with the same outline.
    API_Element element{};
    element.header.typeID = API_RoofID;
    // The header takes the contour count before the arc count, while PolygonListToMemo returns
    // arcs before contours. Passing them on in the same order would swap the two.
    SetPolygonHeader(element, API_Polygon{nCoords, nSubPolys, nArcs});
    ASSERT_EQ(ACAPI_Element_Create(&element, &memo), NoError);
    ACAPI_DisposeElemMemoHdls(&memo);
    EXPECT_TRUE(PolygonListIsEqual(Read(element.header.guid), list));
}

TEST_F(PolygonsTest, OutlineRoundTripsThroughJson)
{
    const API_Guid slab = Sim::CreateOutlined(API_SlabID, kSquareWithHole);
    const Bim::PolygonList fromHost = Read(slab);
    Json::Value document(Json::objectValue);
    document["polygonList"] = PolygonListToJson(fromHost);
    const Json::Value parsed = ParseJson(WriteJson(document));
    EXPECT_DOUBLE_EQ(parsed["polygonList"][0][2]["x"].asDouble(), 4000.0);
    EXPECT_DOUBLE_EQ(parsed["polygonList"][1][0]["y"].asDouble(), 1000.0);

    Bim::PolygonList fromJson;
    ASSERT_EQ(JsonGetPolygons(parsed, "polygonList", &fromJson, true), Status::OK);
    EXPECT_TRUE(PolygonListIsEqual(fromJson, fromHost));

    API_ElementMemo memo;
    Int32 nCoords = 0, nArcs = 0, nSubPolys = 0;
    ASSERT_EQ(PolygonListToMemo(fromJson, &nCoords, &nArcs, &nSubPolys, &memo, false), NoError);
    const Sim::ElementMemoData& stored = Elements().Find(slab)->memo;
    EXPECT_EQ(Flat(ListOf(memo.coords)), Flat(stored.coords));
    EXPECT_EQ(ListOf(memo.pends), stored.pends);
    EXPECT_EQ(ListOf(memo.vertexIDs), stored.vertexIDs);
    ACAPI_DisposeElemMemoHdls(&memo);
}

TEST_F(PolygonsTest, ArcsAreNotCarriedByTheDocument)
{
    const API_Guid slab = Sim::CreateOutlined(API_SlabID, {kSquareWithHole[0]}, {{1, 2, 0.5}});
    const Bim::PolygonList fromHost = Read(slab);
    Bim::PolygonList fromJson;
    Json::Value document(Json::objectValue);
    document["p"] = PolygonListToJson(fromHost);
    ASSERT_EQ(JsonGetPolygons(document, "p", &fromJson, true), Status::OK);
    EXPECT_FALSE(PolygonListIsEqual(fromJson, fromHost));
}

TEST_F(PolygonsTest, JsonFormsOfPointsAndLists)
{
    EXPECT_EQ(WriteJson(CoordToJson(API_Coord{1.5, -0.25})), "{\"x\":1500.0,\"y\":-250.0}\n");
    EXPECT_EQ(WriteJson(Coord3DToJson(0, 2, 0.001)), "{\"x\":0.0,\"y\":2000.0,\"z\":1.0}\n");
    EXPECT_TRUE(PolygonListToJson(Bim::PolygonList()).isNull());
    Bim::PolygonList withEmpty;
    // An empty list is written as null, but an empty contour inside a list becomes a null entry,
    // which keeps the position of the contours after it.
    withEmpty.Push(GS::Array<Bim::BimPolySegment>());
    const Json::Value json = PolygonListToJson(withEmpty);
    ASSERT_TRUE(json.isArray());
    ASSERT_EQ(json.size(), 1u);
    EXPECT_TRUE(json[0].isNull());
}

TEST_F(PolygonsTest, MemoReadErrorIsLoggedAndLeavesTheListEmpty)
{
    const API_Guid slab = Sim::CreateOutlined(API_SlabID, {kSquareWithHole[0]});
    Calls().FailForElement("ACAPI_Element_GetMemo", slab, APIERR_BADID);
    Bim::PolygonList list;
    // The list starts with an entry so that the check for emptiness proves it is cleared when the
    // memo read fails.
    list.Push(GS::Array<Bim::BimPolySegment>());
    EXPECT_EQ(MemoToPolygonList(slab, API_Polygon{5, 1, 0}, list), APIERR_BADID);
    EXPECT_TRUE(list.IsEmpty());
    ASSERT_FALSE(State().commandLog.IsEmpty());
    EXPECT_EQ(State().commandLog.GetLast().ToCStr(), "Error: ACAPI_Element_GetMemo: APIERR_BADID");
}

TEST_F(PolygonsTest, ShortHostListsAreNeverOverread)
{
    const API_Guid slab = Sim::CreateOutlined(API_SlabID, {kSquareWithHole[0]});
    Bim::PolygonList list;
    // Counts beyond what the memo holds: only what is there is read.
    EXPECT_EQ(MemoToPolygonList(slab, API_Polygon{50, 9, 9}, list), NoError);
    ASSERT_EQ(list.GetSize(), 1u);
    EXPECT_EQ(list[0].GetSize(), 5u);
    // A header with no contours is not an error. The contour left by the call above is gone as
    // well, so the list is replaced and not appended to.
    EXPECT_EQ(MemoToPolygonList(slab, API_Polygon{5, 0, 0}, list), NoError);
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(PolygonsTest, ReuseResizesTheMemosOwnHandles)
{
    const API_Guid slab = Sim::CreateOutlined(API_SlabID, kSquareWithHole);
    const Int64 liveBefore = BMGetLiveHandleCount();
    {
        ElementMemoGuard guard;
        // The memo starts with the nine points of two contours and is then refilled with five
        // points of one. Its handles must shrink, because ListOf measures the handles themselves.
        ASSERT_EQ(ACAPI_Element_GetMemo(&slab, &guard.memo, APIMemoMask_Polygon), NoError);
        Bim::PolygonList square;
        square.Push({});
        for (const auto& c : kSquareWithHole[0]) {
            Bim::BimPolySegment s;
            s.x = c.x;
            s.y = c.y;
            square[0].Push(s);
        }
        Int32 nCoords = 0, nArcs = 0, nSubPolys = 0;
        ASSERT_EQ(PolygonListToMemo(square, &nCoords, &nArcs, &nSubPolys, &guard.memo, true), NoError);
        EXPECT_EQ(nCoords, 5);
        EXPECT_EQ(ListOf(guard.memo.pends), (std::vector<Int32>{0, 5}));
        EXPECT_EQ(ListOf(guard.memo.vertexIDs), (std::vector<UInt32>{4, 1, 2, 3, 4, 1}));
    }
    // The guard has released the memo by now. A resize that took a new handle and left the old one
    // behind would leave this count too high.
    EXPECT_EQ(BMGetLiveHandleCount(), liveBefore);
}

TEST_F(PolygonsTest, MemoryShortWhileBuildingTheMemoFreesEveryHandle)
{
    // The arc puts an entry in the arc list, so coordinates, contour ends, arcs and vertex ids all
    // have something to store.
    const API_Guid slab = Sim::CreateOutlined(API_SlabID, kSquareWithHole, {{2, 3, 0.75}});
    const Bim::PolygonList list = Read(slab);
    const std::string line = "Error: Not enough memory to create polygon data: #APIERR_MEMFULL";
    // Each of the four lists in turn, with fresh handles and with the memo's own resized.
    for (const bool reuse : {false, true}) {
        for (Int32 nth = 1; nth <= 4; ++nth) {
            // Taken before the memo is read, so in the reuse rounds the handles that came with the
            // memo must be freed too, not just those of the failed build.
            const Int64 liveBefore = BMGetLiveHandleCount();
            State().commandLog.Clear();
            API_ElementMemo memo{};
            if (reuse) {
                ASSERT_EQ(ACAPI_Element_GetMemo(&slab, &memo, APIMemoMask_Polygon), NoError);
            }
            Int32 nCoords = 0, nArcs = 0, nSubPolys = 0;
            // Armed only after the memo has been read, so that the count begins with the
            // allocations of PolygonListToMemo itself.
            BMFailAllocation(nth);
            EXPECT_EQ(PolygonListToMemo(list, &nCoords, &nArcs, &nSubPolys, &memo, reuse), APIERR_MEMFULL)
                << reuse << " " << nth;
            // Zero disarms the failure, so nothing allocated afterwards is affected by it.
            BMFailAllocation(0);
            EXPECT_EQ(memo.coords, nullptr);
            EXPECT_EQ(memo.pends, nullptr);
            EXPECT_EQ(memo.parcs, nullptr);
            EXPECT_EQ(memo.vertexIDs, nullptr);
            EXPECT_EQ(BMGetLiveHandleCount(), liveBefore) << reuse << " " << nth;
            ASSERT_FALSE(State().commandLog.IsEmpty());
            EXPECT_EQ(State().commandLog.GetLast().ToCStr(), line);
        }
    }
}

// Each row breaks one rule, either in the header's counts or in the contours. The true header of
// the square with its hole is {9, 2, 0}: coordinates, contours, arcs. The rows with INT32_MAX
// matter because adding one for slot 0 to such a count would overflow.
TEST_F(PolygonsTest, HostRefusesInconsistentOutlines)
{
    struct {
        const char* what;
        Contours contours;
        API_Polygon header;  // {-1} keeps the counts of the lists
    } cases[] = {
        {"coordinate count above the list", kSquareWithHole, {10, 2, 0}},
        {"coordinate count below the contour ends", kSquareWithHole, {8, 2, 0}},
        {"contour count above the list", kSquareWithHole, {9, 3, 0}},
        {"no contour", kSquareWithHole, {9, 0, 0}},
        {"arc count above the list", kSquareWithHole, {9, 2, 1}},
        {"contour count at the integer limit", kSquareWithHole, {9, INT32_MAX, 0}},
        {"coordinate count at the integer limit", kSquareWithHole, {INT32_MAX, 2, 0}},
        {"open contour", {{{0, 0}, {4, 0}, {4, 3}, {0, 3}}}, {-1, 0, 0}},
        {"two points and back", {{{0, 0}, {4, 0}, {0, 0}}}, {-1, 0, 0}},
        {"empty contour", {kSquareWithHole[0], {}}, {-1, 0, 0}},
    };
    for (const auto& c : cases) {
        const Sim::ElementMemoData outline = Sim::MakeOutline(c.contours);
        const API_Polygon header = c.header.nCoords == -1 ? Sim::OutlineHeader(outline) : c.header;
        API_ElementMemo memo{};
        Sim::FillMemo(outline, memo, APIMemoMask_Polygon);
        API_Element element{};
        element.header.typeID = API_SlabID;
        SetPolygonHeader(element, header);
        const size_t before = Elements().Size();
        EXPECT_EQ(ACAPI_Element_Create(&element, &memo), APIERR_IRREGULARPOLY) << c.what;
        // A refused element must not remain in the model, not even in part.
        EXPECT_EQ(Elements().Size(), before) << c.what;
        // The memo still belongs to the caller after a refused create, so it is released here.
        Sim::ReleaseMemo(memo);
    }
    API_Element roof{};
    roof.header.typeID = API_RoofID;
    EXPECT_EQ(ACAPI_Element_Create(&roof, nullptr), APIERR_IRREGULARPOLY);
}

// The guard's release runs in a destructor: a host exception there is logged and
// goes no further (let out, it would end the host).
TEST_F(PolygonsTest, AMemoReleaseThatThrowsIsLoggedAndGoesNoFurther)
{
    // The logged line tells the kinds of exception apart: the two exception classes contribute
    // their message, while a thrown int has none to give.
    const struct {
        std::function<void()> raise;
        const char* line;
    } cases[] = {
        {[] { throw GS::GSException("handle table locked"); },
         "Error: ACAPI_DisposeElemMemoHdls failed with GS::Exception: handle table locked"},
        {[] { throw std::runtime_error("no memory"); },
         "Error: ACAPI_DisposeElemMemoHdls failed with Std::Exception: no memory"},
        {[] { throw 42; }, "Error: ACAPI_DisposeElemMemoHdls failed with an unknown exception"},
    };
    for (const auto& c : cases) {
        State().commandLog.Clear();
        Calls().OnCall("ACAPI_DisposeElemMemoHdls", c.raise);
        bool after = false;
        {
            // The guard has nothing to do but go out of scope: its destructor makes the call that
            // throws.
            ElementMemoGuard guard;
        }
        after = true;
        // Lifted before the checks, so that no later release runs into the raised exception.
        Calls().ClearFaults();
        EXPECT_TRUE(after);
        ASSERT_EQ(State().commandLog.GetSize(), 1u) << c.line;
        EXPECT_EQ(State().commandLog[0].ToCStr(), c.line);
    }
}

// The reader keeps such contours; the check where an outline is made refuses them,
// as the host would (compare HostRefusesInconsistentOutlines).
TEST(OutlineCheck, EveryContourNeedsThreeDistinctPoints)
{
    // Points count as the same when both coordinates differ by less than 1e-6, tested per axis: an
    // offset of 0.0000009 on both axes is about 1.27e-6 in a straight line and still counts as the
    // same point. An offset of 0.000001 on one axis makes a third point. Closing is no condition
    // of this check, so three distinct points pass without it.
    struct {
        const char* what;
        Contours contours;
        bool canForm;
    } cases[] = {
        {"square with a hole", kSquareWithHole, true},
        {"triangle, closed", {{{0, 0}, {4, 0}, {0, 3}, {0, 0}}}, true},
        {"three distinct points, not closed", {{{0, 0}, {4, 0}, {0, 3}}}, true},
        {"no contour", {}, false},
        {"empty contour", {{}}, false},
        {"empty hole beside a good contour", {kSquareWithHole[0], {}}, false},
        {"two points and back", {{{0, 0}, {4, 0}, {0, 0}}}, false},
        {"one point four times", {{{5, 5}, {5, 5}, {5, 5}, {5, 5}}}, false},
        {"third point within 1e-6 of the first", {{{0, 0}, {1, 0}, {0.0000009, 0.0000009}, {0, 0}}}, false},
        {"third point 1e-6 from the first", {{{0, 0}, {1, 0}, {0.000001, 0}, {0, 0}}}, true},
        {"bad hole in a good outline", {kSquareWithHole[0], {{1, 1}, {2, 1}, {1, 1}}}, false},
    };
    for (const auto& c : cases) {
        Bim::PolygonList list;
        for (const auto& points : c.contours) {
            GS::Array<Bim::BimPolySegment> contour;
            for (const auto& p : points) {
                Bim::BimPolySegment s;
                s.x = p.x;
                s.y = p.y;
                contour.Push(s);
            }
            list.Push(contour);
        }
        EXPECT_EQ(PolygonListCanFormOutline(list), c.canForm) << c.what;
    }
}

TEST_F(PolygonsTest, ContoursThatCannotFormAnOutlineAreReadAsTheyStand)
{
    struct {
        const char* text;
        std::vector<UIndex> contourSizes;
    } cases[] = {
        {R"({"p":[[]]})", {0}},
        {R"({"p":[[{"x":0,"y":0},{"x":1,"y":0},{"x":0,"y":0}]]})", {3}},
        {R"({"p":[[{"x":5,"y":5},{"x":5,"y":5},{"x":5,"y":5},{"x":5,"y":5}]]})", {4}},
    };
    for (const auto& c : cases) {
        Out().Clear();
        Bim::PolygonList list;
        EXPECT_EQ(JsonGetPolygons(ParseJson(c.text), "p", &list, true), Status::OK) << c.text;
        ASSERT_EQ(list.GetSize(), c.contourSizes.size()) << c.text;
        for (UIndex k = 0; k < list.GetSize(); ++k) EXPECT_EQ(list[k].GetSize(), c.contourSizes[k]) << c.text;
        EXPECT_TRUE(Out().report.empty()) << c.text;
        EXPECT_FALSE(PolygonListCanFormOutline(list)) << c.text;
    }
}

}  // namespace
