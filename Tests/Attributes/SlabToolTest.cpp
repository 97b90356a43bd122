// The slab tool: the capture of the selected slab, the fit of a captured profile
// onto the slab's outline, and the replacement in one undoable step.
#include "AttributeFixture.hpp"
#include "Attributes/SlabTool.hpp"
#include "GS/MemoryHandle.hpp"
#include "Sim/ElementDefaults.hpp"
#include "Sim/LayerState.hpp"
#include "Sim/Output.hpp"
#include "Sim/Undo.hpp"
#include "Support/ModelFixture.hpp"

#include <cmath>
#include <vector>

namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPi = 3.141592653589793;

TEST(SlabGeometry, RelativeAnglesOfPlanVectors)
{
    // The angle is signed, positive for a turn to the left, and does not depend on length: (2,2)
    // to (-3,3) has a dot product of 0 and a cross product of 12, so a quarter turn to the left. A
    // zero vector gives 0, and opposite directions give +pi, also when a component is -0.0.
    const struct {
        Geometry::Vector2D from, to;
        double angle;
    } cases[] = {
        {{1, 0}, {0, 1}, kHalfPi},   {{1, 0}, {0, -1}, -kHalfPi}, {{1, 0}, {-1, 0}, kPi},
        {{0, 1}, {1, 0}, -kHalfPi},  {{2, 2}, {-3, 3}, kHalfPi},  {{1, 0}, {5, 0}, 0.0},
        {{0, 0}, {1, 0}, 0.0},       {{-1, 0}, {1, -0.0}, kPi},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Geometry::GetVectorsRelAngle(c.from, c.to), c.angle, 1e-15)
            << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
}

TEST(SlabGeometry, AppendedMotionsApplyInTheirOrder)
{
    Geometry::Transformation3D t;
    EXPECT_TRUE(t.IsIdentity());
    t.AppendTranslation(-1.0, -2.0, 0.0);
    t.AppendRotationZ(kHalfPi);
    t.AppendTranslation(10.0, 20.0, 0.5);
    // (2, 2) -> (1, 0) -> (0, 1) -> (10, 21, 0.5)
    const Geometry::Point3D p = t.Apply({2.0, 2.0, 0.0});
    EXPECT_NEAR(p.x, 10.0, 1e-12);
    EXPECT_NEAR(p.y, 21.0, 1e-12);
    EXPECT_NEAR(p.z, 0.5, 1e-12);
    const Geometry::Point3D q = t.Apply({1.0, 2.0, 3.0});  // the pivot goes to the last translation
    EXPECT_NEAR(q.x, 10.0, 1e-12);
    EXPECT_NEAR(q.y, 20.0, 1e-12);
    // 3 + 0.5: the turn about the z axis leaves heights alone, and the translation adds to them.
    EXPECT_NEAR(q.z, 3.5, 1e-12);
}

// Profiles are in metres and list each corner once, without repeating the first point at the end.
const SlabProfile kRectangle = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
// The rectangle turned by a quarter about the origin and moved to (10, 20): (x, y) -> (10 - y, 20 + x).
const SlabProfile kTurnedRectangle = {{10, 20}, {10, 24}, {7, 24}, {7, 20}};

TEST(SlabGeometry, FitOfACapturedProfile)
{
    // Points are compared in their order, starting from the first, so the square from another
    // vertex fits through a quarter turn while the 4 by 3 rectangle would lay an edge of 3 on one
    // of 4. In the irregular row the first edges are both 4 long and the later points decide. The
    // mirrored row keeps its edge lengths but would need a reflection. The tolerance lies between
    // 0.5e-5 and 2e-5, and two points are too few even when equal.
    const struct {
        const char* what;
        SlabProfile outline, captured;
        bool fits;
    } cases[] = {
        {"unchanged", kRectangle, kRectangle, true},
        {"moved", {{5, 1}, {9, 1}, {9, 4}, {5, 4}}, kRectangle, true},
        {"turned and moved", kTurnedRectangle, kRectangle, true},
        {"a vertex moved by 0.5e-5", {{0, 0}, {4, 0}, {4, 3.000005}, {0, 3}}, kRectangle, true},
        {"a vertex moved by 2e-5", {{0, 0}, {4, 0}, {4, 3.00002}, {0, 3}}, kRectangle, false},
        {"first edge longer by 2e-5", {{0, 0}, {4.00002, 0}, {4.00002, 3}, {0, 3}}, kRectangle, false},
        {"a vertex added", {{0, 0}, {4, 0}, {4, 3}, {2, 3}, {0, 3}}, kRectangle, false},
        {"mirrored", {{0, 0}, {-4, 0}, {-4, 3}, {0, 3}}, kRectangle, false},
        {"scaled", {{0, 0}, {4, 0}, {4, 6}, {0, 6}}, kRectangle, false},
        {"two points", {{0, 0}, {4, 0}}, {{0, 0}, {4, 0}}, false},
        {"square from another vertex", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {{2, 0}, {2, 2}, {0, 2}, {0, 0}}, true},
        {"rectangle from another vertex", kRectangle, {{4, 0}, {4, 3}, {0, 3}, {0, 0}}, false},
        {"irregular from another vertex", {{0, 0}, {4, 0}, {4, 4}, {0, 3}}, {{4, 0}, {4, 4}, {0, 3}, {0, 0}}, false},
    };
    for (const auto& c : cases) {
        Geometry::Transformation3D t;
        // The transformation starts out different from the identity, so the check after a refused
        // fit shows that the function resets it.
        t.AppendTranslation(1, 1, 1);
        EXPECT_EQ(FitProfileTransformation(c.outline, c.captured, t), c.fits) << c.what;
        if (!c.fits) {
            EXPECT_TRUE(t.IsIdentity()) << c.what;
        }
    }
    Geometry::Transformation3D t;
    ASSERT_TRUE(FitProfileTransformation(kTurnedRectangle, kRectangle, t));
    const Geometry::Point3D p = t.Apply({2.0, 1.0, 0.0});  // -> (10 - 1, 20 + 2)
    EXPECT_NEAR(p.x, 9.0, 1e-12);
    EXPECT_NEAR(p.y, 22.0, 1e-12);
}

TEST(SlabGeometry, SlabStructsAreReadStrictly)
{
    const struct {
        const char* json;
        GSErrCode result;
        Int32 composite;
        SlabProfile profile;
    } cases[] = {
        {R"({"CompositeIndex":3,"Profile":[{"p":{"X":1500,"Y":-250.5},"q":{"X":"ignored"}},{"p":{"X":0,"Y":2}}]})",
         NoError, 3, {{1.5, -0.2505}, {0.0, 0.002}}},
        {R"({"CompositeIndex":70000,"Profile":[]})", NoError, 70000, {}},  // the capture writes it at full width
        {R"({"CompositeIndex":-1,"Profile":[]})", NoError, -1, {}},
        {R"({"CompositeIndex":3.0,"Profile":[]})", APIERR_GENERAL, 0, {}},
        {R"({"CompositeIndex":"3","Profile":[]})", APIERR_GENERAL, 0, {}},
        {R"({"CompositeIndex":4294967296,"Profile":[]})", APIERR_GENERAL, 0, {}},
        {R"({"Profile":[]})", APIERR_GENERAL, 0, {}},
        {R"({"CompositeIndex":3,"Profile":{}})", APIERR_GENERAL, 0, {}},
        {R"({"CompositeIndex":3,"Profile":[{"q":{"X":0,"Y":0}}]})", APIERR_GENERAL, 0, {}},
        {R"({"CompositeIndex":3,"Profile":[{"p":{"X":"0","Y":0}}]})", APIERR_GENERAL, 0, {}},
        {R"({"CompositeIndex":3,"Profile":[{"p":{"X":0,"Y":true}}]})", APIERR_GENERAL, 0, {}},
        {R"({"CompositeIndex":3,"Profile":[7]})", APIERR_GENERAL, 0, {}},
        {R"([1])", APIERR_GENERAL, 0, {}},
    };
    for (const auto& c : cases) {
        SlabProfile profile;
        Int32 composite = 0;
        EXPECT_EQ(ReadSlabStruct(ParseJson(c.json, false), profile, composite), c.result) << c.json;
        if (c.result != NoError) continue;
        EXPECT_EQ(composite, c.composite) << c.json;
        ASSERT_EQ(profile.size(), c.profile.size()) << c.json;
        for (size_t i = 0; i < profile.size(); ++i) {
            EXPECT_DOUBLE_EQ(profile[i].x, c.profile[i].x) << c.json << i;
            EXPECT_DOUBLE_EQ(profile[i].y, c.profile[i].y) << c.json << i;
        }
    }
}

class SlabToolTest : public AttributeFixture {
protected:
    void SetUp() override
    {
        AttributeFixture::SetUp();
        Store().AddStandardAttributes();  // composite 1
        ASSERT_EQ(Store().AddComposite(u"Floor - Thin", APICWall_ForSlab, {}, {API_CWallLineComponent{}}), 2);
    }
    API_Element& Record(const API_Guid& guid) { return Elements().Find(guid)->record; }
    // The slab tool set to a composite structure, as LOAD-COMPOSITE leaves it.
    static void CompositeSlabDefaults()
    {
        API_Element& defaults = Sim::GetElementDefaults().Of(API_SlabID)->record;
        defaults.slab.modelElemStructureType = API_CompositeStructure;
        defaults.slab.composite = ACAPI_MakeAttributeIndex(1);
    }
    // A slab with one contour through the points (closed by the store).
    API_Guid Slab(const SlabProfile& points)
    {
        std::vector<API_Coord> contour(points.begin(), points.end());
        contour.push_back(points.front());
        return ModelFixture::AddSlab({contour});
    }
    static std::string Text(const API_Guid& guid) { return APIGuid2GSGuid(guid).ToString(); }
    // A struct object of points given in millimetres (as "p" of each edge).
    static Json::Value Struct(const Json::Value& composite, const std::vector<std::pair<double, double>>& points)
    {
        Json::Value s(Json::objectValue);
        s["CompositeIndex"] = composite;
        s["Profile"] = Json::Value(Json::arrayValue);
        for (const auto& p : points) {
            Json::Value edge(Json::objectValue);
            edge["p"]["X"] = p.first;
            edge["p"]["Y"] = p.second;
            s["Profile"].append(edge);
        }
        return s;
    }
    static Json::Value CapturedRectangle()
    {
        return Struct(-1, {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}});
    }
    static std::string ReplaceRequest(const std::string& guid, const Json::Value& captured,
                                      const Json::Value& replacements)
    {
        Json::Value r(Json::objectValue);
        r["verb"] = "REPLACE-SLAB";
        r["SelectedSlab"]["UniqeId"] = guid;
        r["SelectedSlab"]["CapturedStruct"] = captured;
        r["ReplacementStructs"] = replacements;
        return WriteJson(r);
    }
    static Json::Value Array(const std::vector<Json::Value>& items)
    {
        Json::Value a(Json::arrayValue);
        for (const auto& i : items) a.append(i);
        return a;
    }
    // The slabs other than the given one, in creation order.
    std::vector<API_Guid> SlabsBut(const API_Guid& original)
    {
        std::vector<API_Guid> out;
        for (const API_Guid& g : Elements().AllOfType(API_SlabID))
            if (g != original) out.push_back(g);
        return out;
    }
    void ExpectOutline(const API_Guid& slab, const SlabProfile& expected)
    {
        const Sim::ElementMemoData& memo = Elements().Find(slab)->memo;
        ASSERT_EQ(memo.coords.size(), expected.size() + 2);  // entry 0, the points, the closing point
        EXPECT_EQ(memo.coords[0].x, 0.0);
        EXPECT_EQ(memo.coords[0].y, 0.0);
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(memo.coords[i + 1].x, expected[i].x, 1e-9) << i;
            EXPECT_NEAR(memo.coords[i + 1].y, expected[i].y, 1e-9) << i;
        }
        EXPECT_EQ(memo.coords.back().x, memo.coords[1].x);
        EXPECT_EQ(memo.coords.back().y, memo.coords[1].y);
        EXPECT_EQ(memo.pends, (std::vector<Int32>{0, static_cast<Int32>(expected.size() + 1)}));
        EXPECT_TRUE(memo.parcs.empty());
    }
};

TEST_F(SlabToolTest, CaptureOfTheSelectedSlab)
{
    const API_Guid slab = Slab(kRectangle);
    Record(slab).slab.composite = ACAPI_MakeAttributeIndex(70000);  // as the record holds it, at full width
    Elements().Select({slab});
    unsigned status = 99;
    // The whole text is compared, including key order, the fixed timestamp and the final line
    // feed. Each "q" is the "p" of the next edge, and the last one returns to the first corner.
    // Metres are written as millimetres, so 4 becomes 4000.0.
    EXPECT_EQ(Request(R"({"verb":"GET-SELECTED-SLAB"})", &status),
              R"({"ReplacementStructs":[],"SelectedSlab":{"CapturedStruct":{"CompositeIndex":70000,"Profile":[)"
              R"({"p":{"X":0.0,"Y":0.0},"q":{"X":4000.0,"Y":0.0}},{"p":{"X":4000.0,"Y":0.0},"q":{"X":4000.0,"Y":3000.0}},)"
              R"({"p":{"X":4000.0,"Y":3000.0},"q":{"X":0.0,"Y":3000.0}},{"p":{"X":0.0,"Y":3000.0},"q":{"X":0.0,"Y":0.0}}]},)"
              R"("UniqeId":")" + Text(slab) +
                  R"("},"timestamp":"2018 - 06 - 22T08:24 : 15.5651185 + 02 : 00","verb":"GET-SELECTED-SLAB"})"
                  "\n");
    EXPECT_EQ(status, 0u);
}

TEST_F(SlabToolTest, CaptureNeedsExactlyOneReadableSlab)
{
    const API_Guid slab = Slab(kRectangle);
    const API_Guid other = Slab(kTurnedRectangle);
    const API_Guid wall = ModelFixture::AddWall({0, 0}, {1, 0});
    const std::string selection = R"({"status":"ERR","message":"selection error"})";
    const std::string unknown = R"({"status":"ERR","message":"unknown error"})";
    // A selection that is not exactly one slab gives 11, while a slab that is selected but cannot
    // be read gives 9999. A null failingCall means that the row sets no fault.
    const struct {
        const char* what;
        std::vector<API_Guid> selected;
        const char* failingCall;  // for the slab
        std::string response;
        unsigned status;
    } cases[] = {
        {"nothing", {}, nullptr, selection, 11},
        {"two slabs", {slab, other}, nullptr, selection, 11},
        {"a wall", {wall}, nullptr, selection, 11},
        {"unreadable slab", {slab}, "ACAPI_Element_Get", unknown, 9999},
        {"unreadable outline", {slab}, "ACAPI_Element_GetMemo", unknown, 9999},
    };
    for (const auto& c : cases) {
        // The slab is shared by the rows, so a fault left over from one row would spoil the next.
        Calls().ClearFaults();
        if (c.failingCall != nullptr) Calls().FailForElement(c.failingCall, slab, APIERR_GENERAL);
        Elements().Select(c.selected);
        unsigned status = 0;
        EXPECT_EQ(Request(R"({"verb":"GET-SELECTED-SLAB"})", &status), c.response) << c.what;
        EXPECT_EQ(status, c.status) << c.what;
    }
}

TEST_F(SlabToolTest, ReplacementsAreMovedWithTheSlabInOneUndoableStep)
{
    // Captured at the rectangle, since turned and moved.
    const API_Guid slab = Slab(kTurnedRectangle);
    // The two structs split the captured rectangle at x = 2 m. They are given in the position of
    // the capture, and the same motion that takes the captured outline to the present one is
    // applied to both.
    const Json::Value replacements = Array({Struct(1, {{0, 0}, {2000, 0}, {2000, 3000}, {0, 3000}}),
                                            Struct(2, {{2000, 0}, {4000.0, 0}, {4000, 3000}, {2000, 3000.0}})});
    // Taken after the slab was made, so that the difference further down belongs to the request
    // alone.
    const size_t commandsBefore = Sim::GetUndo().CommandNames().size();
    unsigned status = 99;
    // A successful replacement is answered with an empty text and status 0, not with an OK
    // document.
    EXPECT_EQ(Request(ReplaceRequest(Text(slab), CapturedRectangle(), replacements), &status), "");
    EXPECT_EQ(status, 0u);

    EXPECT_EQ(Elements().Find(slab), nullptr);
    const std::vector<API_Guid> placed = SlabsBut(slab);
    ASSERT_EQ(placed.size(), 2u);
    // The motion is (x, y) to (10 - y, 20 + x): the corner (2, 3) of the first half lands on (7,
    // 22), and (2, 0), the first corner of the second half, on (10, 22).
    ExpectOutline(placed[0], {{10, 20}, {10, 22}, {7, 22}, {7, 20}});
    ExpectOutline(placed[1], {{10, 22}, {10, 24}, {7, 24}, {7, 22}});
    EXPECT_EQ(Idx(Record(placed[0]).slab.composite), 1);
    EXPECT_EQ(Idx(Record(placed[1]).slab.composite), 2);
    // The rest as the slab defaults have it: basic structure, 0.2 m.
    EXPECT_EQ(Record(placed[1]).slab.modelElemStructureType, API_BasicStructure);
    EXPECT_DOUBLE_EQ(Record(placed[1]).slab.thickness, 0.2);

    const std::vector<std::string> commands = Sim::GetUndo().CommandNames();
    // The deletion and both placements count as one command, so a single undo below brings the
    // slab back and removes both new ones.
    ASSERT_EQ(commands.size(), commandsBefore + 1);
    EXPECT_EQ(commands.back(), "Replace Slab");
    ASSERT_EQ(Sim::UndoLastStep(), NoError);
    ASSERT_NE(Elements().Find(slab), nullptr);
    EXPECT_TRUE(SlabsBut(slab).empty());
}

TEST_F(SlabToolTest, EmptyReplacementsDeleteTheSlab)
{
    const API_Guid slab = Slab(kRectangle);
    // An empty array is a valid request to replace the slab by nothing. Leaving the member out is
    // a format error instead, as the next test shows.
    EXPECT_EQ(Request(ReplaceRequest(Text(slab), CapturedRectangle(), Json::Value(Json::arrayValue))), "");
    EXPECT_EQ(Elements().Find(slab), nullptr);
    EXPECT_TRUE(SlabsBut(slab).empty());
    ASSERT_EQ(Sim::UndoLastStep(), NoError);
    EXPECT_NE(Elements().Find(slab), nullptr);
}

TEST_F(SlabToolTest, BadDocumentsAndReplacementsDeleteNothing)
{
    CompositeSlabDefaults();  // the composite index is checked only when the placed slabs use it
    const std::string format = R"({"status":"ERR","message":"json format error"})";
    const std::string database = R"({"status":"ERR","message":"element database error"})";
    const Json::Value good = Struct(1, {{0, 0}, {1000, 0}, {1000, 1000}});
    const struct {
        const char* what;
        Json::Value captured;
        Json::Value replacements;
        std::string response;
        unsigned status;
    } cases[] = {
        {"a replacement that is no object", CapturedRectangle(), Array({good, Json::Value("x")}), format, 6},
        {"a real composite index", CapturedRectangle(), Array({Struct(1.0, {{0, 0}, {1000, 0}, {0, 1000}})}), format, 6},
        {"a composite the host lacks", CapturedRectangle(), Array({good, Struct(3, {{0, 0}, {1000, 0}, {0, 1000}})}),
         format, 6},
        {"composite 0", CapturedRectangle(), Array({Struct(0, {{0, 0}, {1000, 0}, {0, 1000}})}), format, 6},
        {"two points", CapturedRectangle(), Array({Struct(1, {{0, 0}, {1000, 0}})}), format, 6},
        {"consecutive points 0.005 mm apart", CapturedRectangle(),
         Array({Struct(1, {{0, 0}, {1000, 0}, {1000.005, 0}, {0, 1000}})}), format, 6},
        {"a closing point on the first and one more", CapturedRectangle(),
         Array({Struct(1, {{0, 0}, {1000, 0}, {0, 1000}, {0, 0.005}, {0.004, 0}})}), format, 6},
        {"a closed outline of two points", CapturedRectangle(), Array({Struct(1, {{0, 0}, {1000, 0}, {0, 0}})}),
         format, 6},
        {"a coordinate as text", CapturedRectangle(), Array({Parse(R"({"CompositeIndex":1,"Profile":[{"p":{"X":"0","Y":0}}]})")}),
         format, 6},
        {"replacements not an array", CapturedRectangle(), Json::Value(Json::objectValue), format, 6},
        {"replacements absent", CapturedRectangle(), Json::Value(), format, 6},
        {"no captured struct", Json::Value(), Array({good}), format, 6},
        {"captured coordinate as text", Parse(R"({"CompositeIndex":1,"Profile":[{"p":{"X":"0","Y":0}}]})"),
         Array({good}), format, 6},
        {"captured outline no longer fits", Struct(-1, {{0, 0}, {4000, 0}, {4000, 3000.02}, {0, 3000}}),
         Array({good}), database, 10},
        {"empty captured profile", Struct(-1, {}), Array({good}), database, 10},
    };
    for (const auto& c : cases) {
        const API_Guid slab = Slab(kRectangle);
        const size_t commandsBefore = Sim::GetUndo().CommandNames().size();
        Json::Value request = ParseJson(ReplaceRequest(Text(slab), c.captured, c.replacements), false);
        if (c.replacements.isNull()) request.removeMember("ReplacementStructs");
        if (c.captured.isNull()) request["SelectedSlab"].removeMember("CapturedStruct");
        unsigned status = 0;
        EXPECT_EQ(Request(WriteJson(request), &status), c.response) << c.what;
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_NE(Elements().Find(slab), nullptr) << c.what;
        EXPECT_EQ(Elements().AllOfType(API_SlabID).size(), 1u) << c.what;
        EXPECT_EQ(Sim::GetUndo().CommandNames().size(), commandsBefore) << c.what;
        Elements().Delete(slab);
    }
}

// The capture of a slab of basic structure carries the composite field as the
// record holds it (-1 here); sent back unchanged, it replaces the slab by its like.
TEST_F(SlabToolTest, CaptureOfABasicSlabSentBackReplacesIt)
{
    const API_Guid slab = Slab(kTurnedRectangle);
    Record(slab).slab.composite = ACAPI_MakeAttributeIndex(-1);
    Elements().Select({slab});
    Json::Value document = ParseJson(Request(R"({"verb":"GET-SELECTED-SLAB"})"), false);
    ASSERT_EQ(document["SelectedSlab"]["CapturedStruct"]["CompositeIndex"], -1);
    document["ReplacementStructs"].append(document["SelectedSlab"]["CapturedStruct"]);
    document["verb"] = "REPLACE-SLAB";
    unsigned status = 99;
    EXPECT_EQ(Request(WriteJson(document), &status), "");
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(Elements().Find(slab), nullptr);
    const std::vector<API_Guid> placed = SlabsBut(slab);
    ASSERT_EQ(placed.size(), 1u);
    ExpectOutline(placed[0], kTurnedRectangle);
    EXPECT_EQ(Record(placed[0]).slab.modelElemStructureType, API_BasicStructure);
}

// Slab defaults of basic structure place basic slabs: whatever index a struct
// names is accepted. Composite defaults need a composite the host has.
TEST_F(SlabToolTest, TheCompositeIndexCountsOnlyForCompositeDefaults)
{
    State().verboseMode = true;
    const struct {
        bool compositeDefaults;
        Int32 index;
        bool placed;
    } cases[] = {
        {false, -1, true}, {false, 0, true}, {false, 3, true}, {false, 32767, true}, {false, -32768, true},
        {true, 2, true},   {true, -1, false}, {true, 0, false}, {true, 3, false},
    };
    for (const auto& c : cases) {
        Out().Clear();
        API_Element& defaults = Sim::GetElementDefaults().Of(API_SlabID)->record;
        defaults.slab.modelElemStructureType = c.compositeDefaults ? API_CompositeStructure : API_BasicStructure;
        const API_Guid slab = Slab(kRectangle);
        unsigned status = 99;
        const std::string response = Request(
            ReplaceRequest(Text(slab), CapturedRectangle(), Array({Struct(c.index, {{0, 0}, {1000, 0}, {0, 1000}})})),
            &status);
        const std::string what = std::to_string(c.index) + (c.compositeDefaults ? " composite" : " basic");
        if (c.placed) {
            EXPECT_EQ(response, "") << what;
            EXPECT_EQ(Elements().Find(slab), nullptr) << what;
            ASSERT_EQ(SlabsBut(slab).size(), 1u) << what;
            EXPECT_EQ(Record(SlabsBut(slab)[0]).slab.modelElemStructureType,
                      c.compositeDefaults ? API_CompositeStructure : API_BasicStructure) << what;
        } else {
            EXPECT_EQ(response, R"({"status":"ERR","message":"json format error"})") << what;
            EXPECT_EQ(status, 6u) << what;
            EXPECT_NE(Elements().Find(slab), nullptr) << what;
            EXPECT_TRUE(Out().ReportContains("its composite " + std::to_string(c.index) + " does not exist")) << what;
        }
        for (const API_Guid& g : Elements().AllOfType(API_SlabID)) Elements().Delete(g);
    }
}

// The index is read as the slab's signed 16-bit field: outside it the request is
// refused before anything is deleted, never cut (65539 would be composite 3).
TEST_F(SlabToolTest, ACompositeIndexBeyondSixteenBitsIsRefused)
{
    State().verboseMode = true;
    ASSERT_EQ(Store().AddComposite(u"Floor - Third", APICWall_ForSlab, {}, {API_CWallLineComponent{}}), 3);
    for (const bool compositeDefaults : {false, true}) {
        if (compositeDefaults) CompositeSlabDefaults();
        for (const Int32 index : {65539, 32768, -32769, 2147483647}) {
            Out().Clear();
            const API_Guid slab = Slab(kRectangle);
            const size_t commandsBefore = Sim::GetUndo().CommandNames().size();
            unsigned status = 0;
            EXPECT_EQ(Request(ReplaceRequest(Text(slab), CapturedRectangle(),
                                             Array({Struct(1, {{0, 0}, {1000, 0}, {0, 1000}}),
                                                    Struct(index, {{0, 0}, {1000, 0}, {0, 1000}})})),
                              &status),
                      R"({"status":"ERR","message":"json format error"})") << index;
            EXPECT_EQ(status, 6u) << index;
            EXPECT_NE(Elements().Find(slab), nullptr) << index;
            EXPECT_EQ(Elements().AllOfType(API_SlabID).size(), 1u) << index;
            EXPECT_EQ(Sim::GetUndo().CommandNames().size(), commandsBefore) << index;
            EXPECT_TRUE(Out().ReportContains("replacement struct 1 is malformed: its CompositeIndex " +
                                             std::to_string(index)))
                << index;
            Elements().Delete(slab);
        }
    }
}

// An outline whose last point lies on its first is the closed outline it means:
// the slab is placed without that point and so without a zero-length edge.
TEST_F(SlabToolTest, AClosedReplacementOutlineLosesItsClosingPoint)
{
    const struct {
        const char* what;
        std::vector<std::pair<double, double>> points;
    } cases[] = {
        {"closed exactly", {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}}},
        {"closed within the tolerance", {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0.007, 0.007}}},
    };
    for (const auto& c : cases) {
        const API_Guid slab = Slab(kRectangle);
        EXPECT_EQ(Request(ReplaceRequest(Text(slab), CapturedRectangle(), Array({Struct(1, c.points)}))), "")
            << c.what;
        const std::vector<API_Guid> placed = SlabsBut(slab);
        ASSERT_EQ(placed.size(), 1u) << c.what;
        ExpectOutline(placed[0], {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        for (const API_Guid& g : Elements().AllOfType(API_SlabID)) Elements().Delete(g);
    }
}

TEST_F(SlabToolTest, TheSlabMustStillBeThere)
{
    const API_Guid slab = Slab(kRectangle);
    const API_Guid wall = ModelFixture::AddWall({0, 0}, {4, 0});
    const Json::Value replacements = Array({Struct(1, {{0, 0}, {1000, 0}, {0, 1000}})});
    // A missing or wrongly typed "UniqeId" is a format error. A text that leads to no slab is a
    // database error, whether it is no GUID, an unknown GUID or the GUID of a wall.
    const struct {
        const char* what;
        std::string request;
        std::string response;
    } cases[] = {
        {"no SelectedSlab", R"({"verb":"REPLACE-SLAB","ReplacementStructs":[]})",
         R"({"status":"ERR","message":"json format error"})"},
        {"UniqeId a number", R"({"verb":"REPLACE-SLAB","SelectedSlab":{"UniqeId":5},"ReplacementStructs":[]})",
         R"({"status":"ERR","message":"json format error"})"},
        {"UniqueId spelt right", R"({"verb":"REPLACE-SLAB","SelectedSlab":{"UniqueId":")" + Text(slab) + R"("}})",
         R"({"status":"ERR","message":"json format error"})"},
        {"no such element", ReplaceRequest(Text(GSGuid2APIGuid(GS::Guid::Generate())), CapturedRectangle(), replacements),
         R"({"status":"ERR","message":"element database error"})"},
        {"not a GUID", ReplaceRequest("slab", CapturedRectangle(), replacements),
         R"({"status":"ERR","message":"element database error"})"},
        {"a wall", ReplaceRequest(Text(wall), CapturedRectangle(), replacements),
         R"({"status":"ERR","message":"element database error"})"},
    };
    for (const auto& c : cases) EXPECT_EQ(Request(c.request), c.response) << c.what;
    // The slab is there but its outline cannot be read, so the fit cannot be tested and nothing is
    // deleted. The same fault gives an unknown error in the capture and a database error here.
    Calls().FailForElement("ACAPI_Element_GetMemo", slab, APIERR_GENERAL);
    EXPECT_EQ(Request(ReplaceRequest(Text(slab), CapturedRectangle(), replacements)),
              R"({"status":"ERR","message":"element database error"})");
    EXPECT_NE(Elements().Find(slab), nullptr);
}

TEST_F(SlabToolTest, AHostRefusalInTheMiddleIsUndoneInOneStep)
{
    const API_Guid slab = Slab(kRectangle);
    const Json::Value replacements = Array({Struct(1, {{0, 0}, {1000, 0}, {0, 1000}}),
                                            Struct(2, {{1000, 0}, {2000, 0}, {1000, 1000}}),
                                            Struct(1, {{2000, 0}, {3000, 0}, {2000, 1000}})});
    // The second of three placements fails. By then the slab has been deleted and the first
    // replacement placed.
    Calls().FailOn("ACAPI_Element_Create", APIERR_GENERAL, 2);
    unsigned status = 0;
    EXPECT_EQ(Request(ReplaceRequest(Text(slab), CapturedRectangle(), replacements), &status),
              R"({"status":"ERR","message":"unknown error"})");
    EXPECT_EQ(status, 9999u);
    // The verb does not roll back by itself: the slab stays deleted and the first replacement
    // stays placed, but both belong to the one "Replace Slab" step, so a single undo restores the
    // state before the request.
    EXPECT_EQ(Elements().Find(slab), nullptr);
    EXPECT_EQ(SlabsBut(slab).size(), 1u);  // the first placement, within the step
    EXPECT_EQ(Sim::GetUndo().CommandNames().back(), "Replace Slab");
    ASSERT_EQ(Sim::UndoLastStep(), NoError);
    EXPECT_NE(Elements().Find(slab), nullptr);
    EXPECT_TRUE(SlabsBut(slab).empty());

    // A deletion the host refuses (the slab's layer is locked) leaves it.
    Calls().ClearFaults();
    const Int32 locked = Store().AddLayer(u"Locked");
    ASSERT_TRUE(Sim::SetLayerFlags(locked, false, true));
    // Record looks the slab up again by its GUID, so no reference is kept across the deletion and
    // the undo.
    Record(slab).header.layer = ACAPI_MakeAttributeIndex(locked);
    EXPECT_EQ(Request(ReplaceRequest(Text(slab), CapturedRectangle(), replacements), &status),
              R"({"status":"ERR","message":"unknown error"})");
    EXPECT_NE(Elements().Find(slab), nullptr);
    // No replacement is placed once the deletion has failed, otherwise old and new slabs would
    // overlap.
    EXPECT_TRUE(SlabsBut(slab).empty());
}

TEST_F(SlabToolTest, PlacementWithoutMemoryForItsOutline)
{
    // Makes the first, second and third allocation fail in turn, so that each point at which
    // building the outline can run out of memory is passed through.
    for (Int32 nth : {1, 2, 3}) {
        const Int64 handlesBefore = BMGetLiveHandleCount();
        API_Element element{};
        BMFailAllocation(nth);
        EXPECT_EQ(PlaceSlab(kRectangle, 1, Geometry::Transformation3D(), element), -108) << nth;
        // Turns the injected failure off before the checks, so that it cannot reach a later
        // allocation.
        BMFailAllocation(0);
        // Handles obtained before the failing allocation must have been released: with the third
        // one failing, the earlier ones would otherwise still be counted as live.
        EXPECT_EQ(BMGetLiveHandleCount(), handlesBefore) << nth;
        EXPECT_TRUE(Elements().AllOfType(API_SlabID).empty()) << nth;
    }
}

}  // namespace
