#include "AttributeFixture.hpp"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Holds the helpers for both directions. They use the handler of the current test, so fills
// exported or imported earlier in the same test stay known to it.
class FillPatternsTest : public AttributeFixture {
protected:
    // The direction is in radians. A dashParts above 0 marks the line as dashed, which is enough
    // to make its fill generic on export.
    static API_FillLine Line(double direction, Int16 dashParts = 0)
    {
        API_FillLine l{};
        l.lFreq = 1.0;
        l.lDir = direction;
        l.lPartNumb = dashParts;
        return l;
    }
    Json::Value Export(Int32 index)
    {
        handler.AddFillIndex(ACAPI_MakeAttributeIndex(index));
        Json::Value patterns(Json::arrayValue);
        GS::HashSet<API_AttributeIndex> empty;
        // An EXPECT and not an ASSERT, because the fatal form can be used only in functions that
        // return void.
        EXPECT_EQ(GetFillsJSON(handler, patterns, empty), 0);
        // The handler is shared by all calls in a test, so the fill just added is taken from the
        // end of the array. When nothing was written the result is a null value.
        return patterns.empty() ? Json::Value() : patterns[patterns.size() - 1];
    }
    const Sim::SimAttribute& Imported(Int32 senderId)
    {
        // Requires that the id was imported, because the pointer from At is used without a check.
        return *Store().Fills().At(Idx(handler.GetFillIndex(senderId)));
    }
    static std::string Bitmap(const API_FilltypeType& f)
    {
        static const char* hex = "0123456789ABCDEF";
        std::string s;
        for (UInt8 b : f.bitPat) {
            // The high half of the byte comes first, so 0x41 gives "41" and eight bytes give 16
            // digits in storage order.
            s += hex[b >> 4];
            s += hex[b & 15];
        }
        return s;
    }
};

// The angle is changed in place by steps of pi: -pi/4 becomes 3pi/4 and 3pi/2 becomes pi/2. Both
// ends of the range are kept, so 0 stays 0, while pi stays pi and 2pi becomes pi. Callers
// therefore see two values for the horizontal direction.
TEST_F(FillPatternsTest, NormalizeAngleEndsInZeroToPi)
{
    const std::pair<double, double> cases[] = {{-kPi / 4, 3 * kPi / 4}, {kPi, kPi}, {3 * kPi / 2, kPi / 2},
                                               {0.0, 0.0}, {2 * kPi, kPi}};
    for (const auto& c : cases) {
        double a = c.first;
        NormalizeAngle(a);
        EXPECT_NEAR(a, c.second, 1e-12) << c.first;
    }
}

TEST_F(FillPatternsTest, ExportedGridsByKindOfFill)
{
    const Int32 solid = Store().AddFill(u"Solid", APIFill_Solid);
    Json::Value s = Export(solid);
    EXPECT_TRUE(s["patternFillGrids"].isArray() && s["patternFillGrids"].empty());
    // The capitalised keys belong to generic fills only, so a solid fill must have just the
    // lower-case array, and it must be empty.
    EXPECT_FALSE(s.isMember("PatternFillGrids"));
    EXPECT_FALSE(s.isMember("Name"));
    EXPECT_EQ(s["hostOrientation"].asString(), "ToView");
    EXPECT_EQ(s["target"].asString(), "Drafting");

    // One line family: the host's spacing unscaled.
    const Int32 one = Store().AddFill(u"Horizontal", APIFill_Vector, {Line(0.0)}, 0.0, 0.005, 0.0);
    Json::Value o = Export(one);
    ASSERT_EQ(o["patternFillGrids"].size(), 1u);
    EXPECT_EQ(o["patternFillGrids"][0], Parse(R"({"angle":0.0,"shift":0.0,"offset":0.005})"));

    // Two perpendicular families: offsets times 1000.
    const Int32 two = Store().AddFill(u"Grid", APIFill_Vector, {Line(0.0), Line(kPi / 2)}, 0.005, 0.005, 0.0);
    Json::Value t = Export(two);
    ASSERT_EQ(t["patternFillGrids"].size(), 2u);
    // The stored 0.005 comes out as 5.0 here but as 0.005 for the single family above, so the
    // scale depends on the number of families.
    EXPECT_DOUBLE_EQ(t["patternFillGrids"][0]["offset"].asDouble(), 5.0);
    EXPECT_DOUBLE_EQ(t["patternFillGrids"][1]["offset"].asDouble(), 5.0);
    EXPECT_DOUBLE_EQ(t["patternFillGrids"][1]["angle"].asDouble(), 90.0);

    // A line at 30 degrees, a dashed line and three families are generic.
    for (Int32 generic : {Store().AddFill(u"Thirty", APIFill_Vector, {Line(kPi / 6)}, 0.0, 0.005),
                          Store().AddFill(u"Dashed", APIFill_Vector, {Line(0.0, 2)}, 0.0, 0.005),
                          Store().AddFill(u"Three", APIFill_Vector, {Line(0.0), Line(kPi / 2), Line(0.0)}, 1, 1)}) {
        Json::Value g = Export(generic);
        EXPECT_TRUE(g["patternFillGrids"].empty());
        // The grid is the same fixed one for all three fills, whatever their lines and spacings
        // are. The real lower-case array stays empty beside it.
        EXPECT_EQ(g["PatternFillGrids"], Parse(R"([{"angle":44.4,"shift":0.0,"offset":0.00444}])"));
        EXPECT_EQ(g["Name"].asString(), "Generic fill: " + g["name"].asString());
    }
}

TEST_F(FillPatternsTest, EmptyFillsAreCollectedNotWritten)
{
    const Int32 empty = Store().AddFill(u"Empty", APIFill_Empty);
    handler.AddFillIndex(ACAPI_MakeAttributeIndex(empty));
    Json::Value patterns(Json::arrayValue);
    GS::HashSet<API_AttributeIndex> emptyFills;
    ASSERT_EQ(GetFillsJSON(handler, patterns, emptyFills), 0);
    EXPECT_TRUE(patterns.empty());
    EXPECT_TRUE(emptyFills.Contains(ACAPI_MakeAttributeIndex(empty)));

    // An index the host has no fill for is left out with a line; any other refusal fails.
    handler.AddFillIndex(ACAPI_MakeAttributeIndex(42));
    EXPECT_EQ(GetFillsJSON(handler, patterns, emptyFills), 0);
    EXPECT_TRUE(patterns.empty());
    EXPECT_TRUE(LogContains("Warning: Attribute is not exported, the host has none of that index: 'GetFillsJSON' #42 "
                            "#APIERR_BADINDEX"));
    Calls().FailOn("ACAPI_Attribute_Get", APIERR_GENERAL, 2);
    EXPECT_EQ(GetFillsJSON(handler, patterns, emptyFills), 12);
    EXPECT_TRUE(LogContains("Error: ACAPI_Attribute_Get: 'GetFillsJSON' #42 #APIERR_GENERAL"));
}

// The fill's own rotation and its line directions add up to the angle asked for: 135 degrees is
// stored as a rotation of 45 with a line at 90. For two perpendicular grids, hXSpac takes the
// offset of the vertical lines and hYSpac that of the horizontal ones, so 180 with offset 2 and 90
// with offset 4 give x = 4 and y = 2.
TEST_F(FillPatternsTest, ImportedFillsByGrids)
{
    struct Case {
        const char* grids;
        API_FillSubtype kind;
        double angle;
        double x, y;
        std::vector<double> directions;
        const char* bitmap;
    };
    // Angles of 0 and 60, three grids, and null all give the same generic fill: one line family
    // turned by 45 degrees with spacing 0.004. An empty array is different and means solid.
    const Case cases[] = {
        {"[]", APIFill_Solid, 0, 0, 0, {}, "AA55AA55AA55AA55"},
        {R"([{"angle":135,"offset":2}])", APIFill_Vector, kPi / 4, 2, 2, {kPi / 2}, "8040201008040201"},
        {R"([{"angle":0,"offset":3}])", APIFill_Vector, 0, 3, 3, {0}, "00000000FF000000"},
        {R"([{"angle":90,"offset":1}])", APIFill_Vector, 0, 1, 1, {kPi / 2}, "0808080808080808"},
        {R"([{"angle":0,"offset":1},{"angle":60,"offset":1}])", APIFill_Vector, kPi / 4, 0.004, 0.004, {0},
         "0102040810204080"},
        {R"([{"angle":180,"offset":2},{"angle":90,"offset":4}])", APIFill_Vector, 0, 4, 2, {0, kPi / 2},
         "808080FF808080FF"},
        {R"([{"angle":45,"offset":1},{"angle":135,"offset":1}])", APIFill_Vector, kPi / 4, 1, 1, {0, kPi / 2},
         "4122140814224180"},
        {R"([{"angle":0,"offset":1},{"angle":90,"offset":1},{"angle":0,"offset":1}])", APIFill_Vector, kPi / 4,
         0.004, 0.004, {0}, "0102040810204080"},
        {"null", APIFill_Vector, kPi / 4, 0.004, 0.004, {0}, "0102040810204080"},
    };
    Int32 id = 100;
    for (const Case& c : cases) {
        // The id is also part of the name, so no case can be answered with the fill of an earlier
        // one.
        ++id;
        const std::string json = "{\"id\":" + std::to_string(id) + ",\"name\":\"F" + std::to_string(id) +
                                 "\",\"patternFillGrids\":" + c.grids + "}";
        ASSERT_EQ(ImportPattern(handler, Parse(json)), 0) << json;
        const Sim::SimAttribute& fill = Imported(id);
        const API_FilltypeType& f = fill.record.filltype;
        EXPECT_EQ(f.subType, c.kind) << json;
        EXPECT_NEAR(f.hAngle, c.angle, 1e-9) << json;
        EXPECT_NEAR(f.hXSpac, c.x, 1e-12) << json;
        EXPECT_NEAR(f.hYSpac, c.y, 1e-12) << json;
        EXPECT_EQ(Bitmap(f), c.bitmap) << json;
        // These three header bits are set alike for every fill, solid or vector.
        EXPECT_EQ(fill.record.header.flags, 0x2u | 0x4u | 0x8u) << json;
        ASSERT_EQ(fill.fillLines.size(), c.directions.size()) << json;
        for (size_t i = 0; i < c.directions.size(); ++i) {
            EXPECT_NEAR(fill.fillLines[i].lDir, c.directions[i], 1e-12) << json;
            EXPECT_EQ(fill.fillLines[i].lFreq, 1.0) << json;
        }
    }
}

// Each refusal gives code 6, and the store must remain empty, so a pattern may not be created
// before its JSON has been checked.
TEST_F(FillPatternsTest, MalformedPatternsCreateNothing)
{
    // The last object has a valid name and grids but no id; that alone is enough to refuse it.
    const char* cases[] = {
        "5",
        R"({"id":1})",
        R"({"id":1,"name":7})",
        R"({"name":"A","patternFillGrids":[{"angle":0}]})",
        R"({"name":"A","patternFillGrids":[{"angle":0,"offset":1},{"offset":1}]})",
        R"({"name":"A","patternFillGrids":[]})",
    };
    for (const char* json : cases) {
        EXPECT_EQ(ImportPattern(handler, Parse(json)), 6) << json;
        EXPECT_EQ(Store().Fills().Count(), 0) << json;
    }
    // The section must be an array. The check comes before any other work, so not even the empty
    // fill is created.
    EXPECT_EQ(ImportPatterns(handler, Parse("{}")), 6);
    EXPECT_TRUE(Out().ReportContains("Error: Patterns section is not an array."));
    EXPECT_EQ(Store().Fills().Count(), 0);
}

// ImportPatterns also provides the empty fill and maps it to id -1, whatever the section contains.
TEST_F(FillPatternsTest, ExistingNamesAreReusedAndTheEmptyFillIsMapped)
{
    const Int32 existing = Store().AddFill(u"Brick", APIFill_Solid);
    ASSERT_EQ(ImportPatterns(handler, Parse(R"([{"id":9,"name":"Brick","patternFillGrids":[{"angle":0,"offset":1}]},
                                                  {"id":9,"name":"Other","patternFillGrids":[]}])")),
              0);
    EXPECT_EQ(Idx(handler.GetFillIndex(9)), existing);  // the first mapping of an id stays
    // The JSON asks for a line grid, but the existing fill stays solid: reuse by name does not
    // change its content.
    EXPECT_EQ(Store().Fills().At(existing)->record.filltype.subType, APIFill_Solid);
    EXPECT_TRUE(LogContains("Warning: Fill is exist: 'Brick' #9 -> " + std::to_string(existing)));
    const Sim::SimAttribute* empty = Store().Fills().At(Idx(handler.GetFillIndex(-1)));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->name, GS::UniString("Generic Fill: empty"));
    EXPECT_EQ(empty->record.filltype.subType, APIFill_Empty);

    // A second handler with an empty section must find the empty fill by name and map it again,
    // without making another.
    AttributeHandler second;
    ASSERT_EQ(ImportPatterns(second, Parse("[]")), 0);
    EXPECT_EQ(second.GetFillIndex(-1), handler.GetFillIndex(-1));
    EXPECT_TRUE(LogContains("Warning: Empty fill is exist: 'Generic Fill: empty'"));
}

TEST_F(FillPatternsTest, StandardPatternsAreMadeOnce)
{
    // The patterns are registered under fixed ids, which is why ids 4 and 8 can be looked up below
    // without any import.
    handler.CreateStandardPatterns();
    EXPECT_EQ(handler.patternNames.GetSize(), 15u);
    EXPECT_EQ(Store().Fills().Count(), 15);
    const Sim::SimAttribute& cross = *Store().Fills().At(Idx(handler.GetFillIndex(4)));
    EXPECT_EQ(cross.name, GS::UniString("tv-cross-small"));
    // The bitmap and rotation equal those of the 45 and 135 degree grids in the import test, so
    // both paths agree on a cross.
    EXPECT_EQ(Bitmap(cross.record.filltype), "4122140814224180");
    EXPECT_NEAR(cross.record.filltype.hAngle, kPi / 4, 1e-12);
    const Sim::SimAttribute& vertical = *Store().Fills().At(Idx(handler.GetFillIndex(8)));
    EXPECT_EQ(vertical.record.filltype.hXSpac, 3.0);
    // The same bitmap as the 90 degree import with offset 1, although the spacing here is 3: the
    // bitmap follows the direction and not the offset.
    EXPECT_EQ(Bitmap(vertical.record.filltype), "0808080808080808");
    const int creates = Calls().Count("ACAPI_Attribute_Create");
    handler.CreateStandardPatterns();
    // The second call must not even try to create, so the number of host calls is compared and not
    // only the number of fills.
    EXPECT_EQ(Calls().Count("ACAPI_Attribute_Create"), creates);

    // When every pattern failed, a second run tries all again.
    AttributeHandler failing;
    Calls().FailOn("ACAPI_Attribute_Create", APIERR_MEMFULL);
    failing.CreateStandardPatterns();
    // Failed creates must leave no names behind, since names that were kept would make the next
    // run believe the patterns exist.
    EXPECT_TRUE(failing.patternNames.IsEmpty());
    Calls().ClearFaults();
    failing.CreateStandardPatterns();
    // The store still holds the 15 fills of the first handler, so this run has to register names
    // that the host already knows.
    EXPECT_EQ(failing.patternNames.GetSize(), 15u);
}

}  // namespace
