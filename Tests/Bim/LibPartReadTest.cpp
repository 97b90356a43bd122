// Library-part information and parameters read from the simulated host, and
// their JSON form.
#include "LibPartFixture.hpp"

#include "Bim/GdlParamImport.hpp"
#include "Bim/LibPartRead.hpp"
#include "Pellam/Base/Log.hpp"

#include <cstring>

namespace {

// Checks the path from a placed element to its JSON: the library part index is taken from the
// element record, the part and the element's memo are read into an ObjectInfo, and its parameters
// are written out as a list. The tests pin down unit conversion, rounding, the type and kind given
// to each host parameter, and the refusal of arrays with too little data. Failures are provoked
// through the simulated host's call faults or through damaged parameter lists, and are checked by
// both the returned code and the log.
class LibPartReadTest : public LibPartFixture {};

TEST_F(LibPartReadTest, ObjectInfoOfAnObject)
{
    Bim::ObjectInfo info;
    ASSERT_EQ(ReadObjectInfoOfElement(Record(object), info), NoError);
    EXPECT_EQ(info.libPartType, static_cast<UInt32>(APILib_ObjectID));
    // The table is the third part that the fixture adds, after the general object part and
    // Furniture.
    EXPECT_EQ(info.libInd, 3);
    EXPECT_EQ(info.docuName, GS::UniString("Table 01", GS::CC_UTF8));
    EXPECT_EQ(info.fileName, GS::UniString("Table 01.gsm", GS::CC_UTF8));
    GS::UniString path;
    info.fileLocation.ToPath(&path);
    EXPECT_EQ(path, GS::UniString("/lib/Table 01.gsm", GS::CC_UTF8));
    // The identifier is the main GUID and the revision GUID, each in braces, joined by a hyphen.
    // The JSON below carries just the main GUID, without braces.
    EXPECT_EQ(info.ownUnID, GS::UniString("{BBBBBBBB-1111-2222-3333-444444444444}-{CCCCCCCC-1111-2222-3333-444444444444}",
                                          GS::CC_UTF8));
    EXPECT_EQ(info.libPartGuid, GS::Guid("BBBBBBBB-1111-2222-3333-444444444444"));
    EXPECT_EQ(info.parentGuid, GS::Guid("AAAAAAAA-1111-2222-3333-444444444444"));
    EXPECT_EQ(info.parentName, GS::UniString("Furniture", GS::CC_UTF8));
    // 17 scalar parameters and 4 arrays; separators and titles count here although the JSON list
    // leaves them out.
    EXPECT_EQ(info.params.GetSize(), 21u);
    EXPECT_TRUE(IsObjectSubtype(info));

    Json::Value json;
    info.ToJson(json);
    EXPECT_EQ(json, Parse(R"({"archicadId":"BBBBBBBB-1111-2222-3333-444444444444","name":"Table 01",
        "parent":"Furniture","downloadUrl":"","downloadDependencies":[]})"));
}

TEST_F(LibPartReadTest, ElementsWithoutALibraryPartAndFailedHostCalls)
{
    Bim::ObjectInfo info;
    // A wall record carries no library part index, so the read ends with an error before any part
    // is looked up.
    const API_Guid wall = Elements().Create(API_WallID);
    EXPECT_EQ(ReadObjectInfoOfElement(Record(wall), info), APIERR_GENERAL);
    EXPECT_TRUE(LogContains("Error: Cannot get API_LibPart index"));

    API_Element label{};
    label.header.typeID = static_cast<API_ElemTypeID>(17);
    label.object.libInd = 5;
    // The index sits in a different member of the element record depending on the type ID: in
    // object for this one, in door.openingBase for a door. Each record is filled by hand in just
    // that member, so a read from the wrong one would not give the expected number.
    EXPECT_EQ(GetLibPartIndex(label), 5);
    API_Element door{};
    door.header.typeID = API_DoorID;
    door.door.openingBase.libInd = 4;
    EXPECT_EQ(GetLibPartIndex(door), 4);

    Calls().FailOn("ACAPI_LibPart_Get", APIERR_BADINDEX);
    EXPECT_EQ(ReadObjectInfo(object, tableIndex, info), APIERR_BADINDEX);
    EXPECT_TRUE(LogContains("Error: ACAPI_LibPart_Get: APIERR_BADINDEX"));
    // The first fault has to go, or ACAPI_LibPart_Get would fail again and the memo call would not
    // be reached.
    Calls().ClearFaults();
    Calls().FailForElement("ACAPI_Element_GetMemo", object, APIERR_BADID);
    EXPECT_EQ(ReadObjectInfo(object, tableIndex, info), APIERR_BADID);
    EXPECT_TRUE(LogContains("Error: ACAPI_Element_GetMemo: APIERR_BADID"));
}

// A parent that cannot be found does not fail the read. The GUID is kept as stored, the name stays
// empty, and the subtype check answers false because the chain ends there.
TEST_F(LibPartReadTest, UnknownParentLeavesTheNameEmptyWithADebugLine)
{
    Sim::LibraryPartStore& parts = Sim::GetLibraryParts();
    // Changes the stored part itself, so the read below sees the new parent without the part being
    // added again.
    parts.At(tableIndex)->parentMainGuid = GS::Guid("DDDDDDDD-1111-2222-3333-444444444444");
    Bim::ObjectInfo info;
    ASSERT_EQ(ReadObjectInfo(object, tableIndex, info), NoError);
    EXPECT_TRUE(info.parentName.IsEmpty());
    EXPECT_EQ(info.parentGuid, GS::Guid("DDDDDDDD-1111-2222-3333-444444444444"));
    EXPECT_TRUE(DebugContains("Debug: ACAPI_LibPart_Search: APIERR_BADNAME"));
    EXPECT_FALSE(IsObjectSubtype(info));
}

// Host units are converted on the way to JSON: the length 1.2 becomes 1200.0 and the angle
// 1.5707963267948966 becomes 90.0, while the plain real 0.25 stays as it is. The same factor
// applies to each array element, so 0.1 in offsets becomes 100.0.
TEST_F(LibPartReadTest, EveryParameterKindAsReadAndWrittenToJson)
{
    Bim::ObjectInfo info;
    ASSERT_EQ(ReadObjectInfo(object, tableIndex, info), NoError);
    // In the rows, kind 1 goes with parameters without a value, 2 with texts, 3 with booleans, 4
    // with whole numbers and 5 with reals. Dimension is 0 for a scalar and 1 for an array,
    // whatever its row and column counts. An array shares the type ID and kind of its scalar form,
    // as topMat and mats show with 9 and 4.
    struct Case {
        const char* name;
        UInt32 typeId;
        UInt32 kind;
        UInt32 dimension;
        const char* json;  // the item; nullptr: left out of the list
    } cases[] = {
        {"count", 1, 4, 0, R"({"id":"count","value":3})"},
        {"A", 2, 5, 0, R"({"id":"A","value":1200.0})"},
        {"rot", 3, 5, 0, R"({"id":"rot","value":90.0})"},
        {"ratio", 4, 5, 0, R"({"id":"ratio","value":0.25})"},
        {"lamp", 5, 4, 0, R"({"id":"lamp","value":1})"},
        {"tint", 6, 4, 0, R"({"id":"tint","value":7})"},
        {"power", 7, 4, 0, R"({"id":"power","value":50})"},
        {"lineType", 8, 4, 0, R"({"id":"lineType","value":3})"},
        {"topMat", 9, 4, 0, R"({"id":"topMat","value":12})"},
        {"cutFill", 10, 4, 0, R"({"id":"cutFill","value":5})"},
        {"pen", 11, 4, 0, R"({"id":"pen","value":20})"},
        {"wood", 12, 2, 0, R"({"id":"wood","value":"Oak"})"},
        {"legs", 13, 3, 0, R"({"id":"legs","value":true})"},
        {"sep", 14, 1, 0, nullptr},
        {"title", 15, 1, 0, nullptr},
        {"core", 16, 4, 0, R"({"id":"core","value":9})"},
        {"edge", 17, 4, 0, R"({"id":"edge","value":2})"},
        {"offsets", 2, 5, 1, R"({"id":"offsets","value":[[100.0,200.0],[300.0,400.0]]})"},
        {"labels", 12, 2, 1, R"({"id":"labels","value":[["left"],["right"]]})"},
        {"mats", 9, 4, 1, R"({"id":"mats","value":[[12,13,14]]})"},
        {"flags", 13, 3, 1, R"({"id":"flags","value":[[true,false]]})"},
    };
    const Json::Value list = GdlParamsToJson(info.params);
    ASSERT_TRUE(list.isArray());
    ASSERT_EQ(list.size(), 19u);  // separators and titles carry no value
    // Counts JSON items apart from the table rows, because sep and title have a row but no item.
    // After them core is row 15 counted from 0, but item 13.
    Json::ArrayIndex at = 0;
    for (const Case& c : cases) {
        const Bim::BimGdlParam* p = info.params.GetPtr(GS::UniString(c.name, GS::CC_UTF8));
        // Has to be an ASSERT, since the pointer is dereferenced in the next checks.
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->GetTypeId(), c.typeId) << c.name;
        EXPECT_EQ(p->GetValueKind(), c.kind) << c.name;
        EXPECT_EQ(p->GetDimension(), c.dimension) << c.name;
        EXPECT_EQ(p->GetOrigin(), Bim::GdlValueOrigin::Host) << c.name;
        if (c.json == nullptr) continue;
        EXPECT_EQ(list[at], Parse(c.json)) << c.name;  // in the table's order
        ++at;
    }
    EXPECT_EQ(info.params.Get(GS::UniString("A", GS::CC_UTF8)).GetDescription(), GS::UniString("Width", GS::CC_UTF8));
    // The first dimension is the number of rows and the second the number of columns: mats is 1 by
    // 3 and appears as one row of three.
    EXPECT_EQ(info.params.Get(GS::UniString("offsets", GS::CC_UTF8)).GetArrayDim1(), 2u);
    EXPECT_EQ(info.params.Get(GS::UniString("mats", GS::CC_UTF8)).GetArrayDim2(), 3u);
}

// Whole numbers round to the nearest, with halves going away from zero: 3.6 gives 4 and -2.5 gives
// -3. Booleans turn 0.4 into false and 0.6 into true, so a plain test for nonzero would not pass.
// Lengths are scaled without rounding to whole units, so -0.5 gives -500.0.
TEST_F(LibPartReadTest, ScalarsRoundAsTheirKindSays)
{
    struct Case {
        API_AddParType record;
        const char* json;
    } cases[] = {
        {Sim::MakeParam(APIParT_Integer, "n", 3.6), R"({"id":"n","value":4})"},
        {Sim::MakeParam(APIParT_Integer, "m", -2.5), R"({"id":"m","value":-3})"},
        {Sim::MakeParam(APIParT_Boolean, "b", 0.4), R"({"id":"b","value":false})"},
        {Sim::MakeParam(APIParT_Boolean, "c", 0.6), R"({"id":"c","value":true})"},
        {Sim::MakeParam(APIParT_Length, "l", -0.5), R"({"id":"l","value":-500.0})"},
    };
    for (const Case& c : cases) {
        Bim::BimGdlParam p(c.record);
        Json::Value json;
        p.ToJson(json);
        EXPECT_EQ(json, Parse(c.json)) << c.json;
    }
}

// The dimensions promise more values than the block holds: grid needs 2 x 3 = 6 numbers and has 5,
// none needs 1 and has no block, names needs 3 texts and has 2. In the huge case the product of
// the dimensions wraps to 1 in 32 bits, so a check done in that width would accept the two numbers
// given.
TEST_F(LibPartReadTest, ArrayBlocksShorterThanTheirDimensionsAreRefused)
{
    struct Case {
        const char* what;
        API_AddParType record;
        std::vector<double> numbers;
        std::vector<std::u16string> texts;
    } cases[] = {
        {"numbers", Sim::MakeArrayParam(APIParT_RealNum, "grid", 2, 3), {1, 2, 3, 4, 5}, {}},
        {"no block", Sim::MakeArrayParam(APIParT_Length, "none", 1, 1), {}, {}},
        {"texts", Sim::MakeArrayParam(APIParT_CString, "names", 1, 3), {}, {u"a", u"b"}},
        {"huge", Sim::MakeArrayParam(APIParT_RealNum, "huge", 0x7FFFFFFF, 0x7FFFFFFF), {1, 2}, {}},
    };
    for (const Case& c : cases) {
        Sim::ParamList list;
        // A valid parameter comes before the damaged one, which shows that one bad array is enough
        // to refuse the whole read.
        Sim::AddParam(list, Sim::MakeParam(APIParT_Length, "ok", 1.0));
        Sim::AddParam(list, c.record, c.numbers, c.texts);
        const API_Guid damaged = Sim::CreateLibPartElement(API_ObjectID, tableIndex, list);
        // Keeps a message from an earlier case from satisfying this one.
        ClearLog();
        Bim::ObjectInfo info;
        EXPECT_EQ(ReadObjectInfo(damaged, tableIndex, info), APIERR_BADPARS) << c.what;
        EXPECT_TRUE(LogContains("Error: Parameter '" + std::string(c.record.name) +
                                "': its array block is shorter than its ")) << c.what;
    }
    // A first dimension below 1 holds no rows and needs no block.
    Bim::BimGdlParam empty(Sim::MakeArrayParam(APIParT_RealNum, "empty", 0, 4));
    // Zero rows still make an array, so the dimension stays 1 instead of falling back to that of a
    // scalar.
    EXPECT_EQ(empty.GetDimension(), 1u);
    EXPECT_EQ(empty.GetArrayDim1(), 0u);
}

TEST_F(LibPartReadTest, SetTypeByNameTakesTheFirstMatchIgnoringCase)
{
    struct Case {
        const char* name;
        UInt32 expected;
    } cases[] = {
        {"integer", 1}, {"LENGTH", 2}, {"angle", 3}, {"real", 4}, {"lightswitch", 5}, {"color", 6},
        {"intensity", 7}, {"line", 8}, {"material", 9}, {"fill", 10}, {"pen", 11}, {"string", 12},
        {"Bool", 13}, {"buildingMaterial", 16}, {"profile", 17}, {"none", 99}, {"dictionary", 99},
    };
    for (const Case& c : cases) {
        Bim::BimGdlParam p;
        // 99 is none of the expected type IDs, so it shows whether the name was matched. The
        // unmatched names none and dictionary leave it in place.
        p.SetTypeId(99);
        p.SetTypeByName(GS::UniString(c.name, GS::CC_UTF8), Bim::kGdlKindReal);
        EXPECT_EQ(p.GetTypeId(), c.expected) << c.name;
        // The kind passed in is stored even when the name matches no type.
        EXPECT_EQ(p.GetValueKind(), static_cast<UInt32>(Bim::kGdlKindReal)) << c.name;
    }
}

TEST_F(LibPartReadTest, SupportedElementTypes)
{
    // Both lists are needed: the second catches a check that accepts too much, for example columns
    // or beams along with walls.
    const API_ElemTypeID supported[] = {API_WallID, API_WindowID, API_DoorID, API_ObjectID,
                                        API_LampID, API_SlabID,   API_RoofID};
    const API_ElemTypeID others[] = {API_ColumnID, API_BeamID, API_MeshID, API_ZoneID, API_ShellID};
    for (API_ElemTypeID t : supported) EXPECT_TRUE(IsSupportedElementType(t)) << t;
    for (API_ElemTypeID t : others) EXPECT_FALSE(IsSupportedElementType(t)) << t;
}

// Arrays and scalars of whole-number kind both give their values, so mats yields 12, 13 and 14 and
// topMat yields 12. The length A is a real and yields an empty set, not its value rounded to an
// index.
TEST_F(LibPartReadTest, IntegerIndicesAreCollected)
{
    Bim::ObjectInfo info;
    ASSERT_EQ(ReadObjectInfo(object, tableIndex, info), NoError);
    const auto mats = CollectGdlParamIndices(info.params.Get(GS::UniString("mats", GS::CC_UTF8)));
    EXPECT_EQ(mats.GetSize(), 3u);
    EXPECT_TRUE(mats.Contains(12) && mats.Contains(13) && mats.Contains(14));
    EXPECT_TRUE(CollectGdlParamIndices(info.params.Get(GS::UniString("A", GS::CC_UTF8))).IsEmpty());
    const auto top = CollectGdlParamIndices(info.params.Get(GS::UniString("topMat", GS::CC_UTF8)));
    EXPECT_EQ(top.GetSize(), 1u);
    EXPECT_TRUE(top.Contains(12));
}

}  // namespace
