// Parameters from JSON written into host parameter records: conversions, attribute
// maps, shapes, appending, and host values that go back as they are.
#include "LibPartFixture.hpp"

#include "Bim/GdlParamImport.hpp"
#include "Bim/LibPartRead.hpp"
#include "Pellam/Base/Log.hpp"

#include "GS/TypedHandles.hpp"

#include <cstring>

namespace {

class GdlParamWriteTest : public LibPartFixture {
protected:
    // The element's parameter handle, as the host gives it in a memo.
    API_AddParType** TakeParams()
    {
        API_ElementMemo memo{};
        EXPECT_EQ(ACAPI_Element_GetMemo(&object, &memo, APIMemoMask_AddPars), NoError);
        API_AddParType** params = memo.params;
        memo.params = nullptr;
        ACAPI_DisposeElemMemoHdls(&memo);
        return params;
    }
    void Release(API_AddParType**& params)
    {
        API_ElementMemo memo{};
        memo.params = params;
        ACAPI_DisposeElemMemoHdls(&memo);
        params = nullptr;
    }
    static Bim::BimGdlParam Incoming(const char* item)
    {
        Bim::BimGdlParam p;
        EXPECT_EQ(p.FromJson(ParseJson(item, false)), Status::OK) << item;
        return p;
    }
    static const API_AddParType* Find(API_AddParType** params, const char* name)
    {
        for (GSSize i = 0; i < GS::HandleItemCount(params); ++i)
            if (std::strcmp((*params)[i].name, name) == 0) return &(*params)[i];
        return nullptr;
    }
    static std::vector<double> Numbers(const API_AddParType& r)
    {
        const GSSize n = BMGetHandleSize(r.arrayValue) / static_cast<GSSize>(sizeof(double));
        const double* d = r.arrayValue != nullptr ? reinterpret_cast<const double*>(*r.arrayValue) : nullptr;
        return std::vector<double>(d, d + n);
    }
    static std::u16string Block(const API_AddParType& r)
    {
        const GSSize n = BMGetHandleSize(r.arrayValue) / 2;
        const char16_t* d = r.arrayValue != nullptr ? reinterpret_cast<const char16_t*>(*r.arrayValue) : nullptr;
        return std::u16string(d, d + n);
    }
};

TEST_F(GdlParamWriteTest, IncomingScalarsAreConvertedAndMapped)
{
    // The ids and the host indices differ in all three maps, so an id copied without mapping would
    // fail the test.
    handler.surfaceMap.Add(7, ACAPI_MakeAttributeIndex(42));
    handler.fillMap.Add(3, ACAPI_MakeAttributeIndex(31));
    handler.buildingMaterialMap.Add(4, ACAPI_MakeAttributeIndex(44));
    // Lengths arrive in millimetres and are stored in metres: 1500 becomes 1.5. Angles arrive in
    // degrees and are stored in radians: 90 becomes half of pi. Material id 8 has no map entry and
    // becomes 0, while pen 5 passes through although no map was filled for it. The integer cases
    // show that 2.7 is not rounded and that 70000 is not cut to 16 bits.
    struct Case {
        API_AddParType record;
        const char* item;
        double expected;
    } cases[] = {
        {Sim::MakeParam(APIParT_Length, "A", 1.2), R"({"id":"A","value":1500})", 1.5},
        {Sim::MakeParam(APIParT_Length, "B", 1.2), R"({"id":"B","value":250.0})", 0.25},
        {Sim::MakeParam(APIParT_Angle, "rot", 0.0), R"({"id":"rot","value":90.0})", 1.5707963267948966},
        {Sim::MakeParam(APIParT_Mater, "mat", 1.0), R"({"id":"mat","value":7})", 42.0},
        {Sim::MakeParam(APIParT_Mater, "unmapped", 1.0), R"({"id":"unmapped","value":8})", 0.0},
        {Sim::MakeParam(APIParT_FillPat, "fill", 1.0), R"({"id":"fill","value":3})", 31.0},
        {Sim::MakeParam(APIParT_BuildingMaterial, "core", 1.0), R"({"id":"core","value":4})", 44.0},
        {Sim::MakeParam(APIParT_Integer, "n", 0.0), R"({"id":"n","value":2.7})", 2.7},
        {Sim::MakeParam(APIParT_Integer, "k", 0.0), R"({"id":"k","value":70000})", 70000.0},
        {Sim::MakeParam(APIParT_Boolean, "b", 0.0), R"({"id":"b","value":true})", 1.0},
        {Sim::MakeParam(APIParT_PenCol, "pen", 1.0), R"({"id":"pen","value":5})", 5.0},
    };
    for (Case& c : cases) {
        EXPECT_EQ(ImportGdlParameter(c.record, Incoming(c.item), handler, false), NoError) << c.item;
        // Integers, booleans and attribute indices are read from value.real as well, since numeric
        // parameters of all these types keep their value there.
        EXPECT_DOUBLE_EQ(c.record.value.real, c.expected) << c.item;
    }
}

TEST_F(GdlParamWriteTest, ShapeAndTypeMismatchesAreRefused)
{
    // The mismatches cover text against number in both directions, a separator, a single value for
    // an array, an array for a single value, and array items of the wrong kind. The line for
    // 'grid' has a colon after "type" and the others have none, so the texts must be kept letter
    // for letter.
    struct Case {
        API_AddParType record;
        const char* item;
        const char* line;
    } cases[] = {
        {Sim::MakeParam(APIParT_Length, "A", 1.2), R"({"id":"A","value":"wide"})", "Error: Different parameter type 'A'"},
        {Sim::MakeTextParam("t", u"x"), R"({"id":"t","value":5})", "Error: Different parameter type 't'"},
        {Sim::MakeParam(APIParT_Separator, "s", 0.0), R"({"id":"s","value":5})", "Error: Different parameter type 's'"},
        {Sim::MakeArrayParam(APIParT_RealNum, "grid", 1, 1), R"({"id":"grid","value":5})",
         "Error: Different parameter type: 'grid'"},
        {Sim::MakeParam(APIParT_RealNum, "r", 0.0), R"({"id":"r","value":[1,2]})", "Error: Different parameter type 'r'"},
        {Sim::MakeArrayParam(APIParT_RealNum, "nums", 1, 1), R"({"id":"nums","value":["a"]})",
         "Error: Different parameter type 'nums'"},
        {Sim::MakeArrayParam(APIParT_CString, "texts", 1, 1), R"({"id":"texts","value":[1]})",
         "Error: Different parameter type 'texts'"},
    };
    for (Case& c : cases) {
        // Without this, a line logged by an earlier case could satisfy the check of a later one.
        ClearLog();
        const API_AddParType before = c.record;
        EXPECT_EQ(ImportGdlParameter(c.record, Incoming(c.item), handler, false), kGdlParamTypeMismatch) << c.item;
        EXPECT_TRUE(LogContains(c.line)) << c.item;
        // A refused value must leave the record as it was, including its dimensions and the array
        // handle. The comparison covers the handle's pointer, not the numbers behind it.
        EXPECT_EQ(std::memcmp(&before, &c.record, sizeof before), 0) << c.item;
    }
    // With nothing but a name, the parameter still has its initial value kind, which the import
    // refuses as unknown.
    Bim::BimGdlParam unknown;
    unknown.SetName(GS::UniString("u", GS::CC_UTF8));
    API_AddParType r = Sim::MakeParam(APIParT_RealNum, "u", 0.0);
    EXPECT_EQ(ImportGdlParameter(r, unknown, handler, false), kGdlParamTypeMismatch);
    EXPECT_TRUE(LogContains("Error: Unknown parameter type 'u'"));
    // A kind of "none" differs from an unknown one: it means there is no value to write, so the
    // import logs a warning and reports success.
    unknown.SetValueKind(Bim::kGdlKindNone);
    EXPECT_EQ(ImportGdlParameter(r, unknown, handler, false), NoError);
    EXPECT_TRUE(LogContains("Warning: This parameter hasn't value 'u'"));
}

TEST_F(GdlParamWriteTest, ArraysAreSizedByTheirRowsAndLongestRow)
{
    // Counted before the records are built, so handles they start with are included in the balance
    // checked at the end.
    const Int64 handles = BMGetLiveHandleCount();
    // The number of rows gives dim1 and the longest row gives dim2. A flat list counts as rows of
    // one item, so [1,2,3] is 3 by 1. In [[1,2],[3]] the missing cell is filled with 0, giving 1,
    // 2, 3, 0. A missing text becomes an empty one: "x", "yy", "z" and the empty text take 2 + 3 +
    // 2 + 1 = 8 characters with their zeros, which is why the expected string is given an explicit
    // length.
    struct Case {
        API_AddParType record;
        const char* item;
        Int32 dim1;
        Int32 dim2;
        std::vector<double> numbers;
        std::u16string texts;
    } cases[] = {
        {Sim::MakeArrayParam(APIParT_RealNum, "a", 0, 0), R"({"id":"a","value":[1,2,3]})", 3, 1, {1, 2, 3}, u""},
        {Sim::MakeArrayParam(APIParT_RealNum, "b", 0, 0), R"({"id":"b","value":[[1,2],[3]]})", 2, 2, {1, 2, 3, 0}, u""},
        {Sim::MakeArrayParam(APIParT_Length, "c", 0, 0), R"({"id":"c","value":[[100.0,2500]]})", 1, 2, {0.1, 2.5}, u""},
        {Sim::MakeArrayParam(APIParT_CString, "d", 0, 0), R"({"id":"d","value":[["x","yy"],["z"]]})", 2, 2, {},
         std::u16string(u"x\0yy\0z\0\0", 8)},
    };
    for (Case& c : cases) {
        ASSERT_EQ(ImportGdlParameter(c.record, Incoming(c.item), handler, false), NoError) << c.item;
        EXPECT_EQ(c.record.dim1, c.dim1) << c.item;
        EXPECT_EQ(c.record.dim2, c.dim2) << c.item;
        if (c.record.typeID == APIParT_CString) EXPECT_EQ(Block(c.record), c.texts) << c.item;
        else EXPECT_EQ(Numbers(c.record), c.numbers) << c.item;
        // These records belong to no memo, so the test has to free the array of each one itself.
        BMKillHandle(&c.record.arrayValue);
    }
    EXPECT_EQ(BMGetLiveHandleCount(), handles);
}

TEST_F(GdlParamWriteTest, TextsAreCutTo255Characters)
{
    const std::string longText(300, 'w');
    API_AddParType r = Sim::MakeTextParam("t", u"");
    ASSERT_EQ(ImportGdlParameter(r, Incoming((R"({"id":"t","value":")" + longText + "\"}").c_str()), handler, false),
              NoError);
    // The string is built up to the first zero, so a size of 255 shows both the cut and the
    // terminator behind it.
    EXPECT_EQ(std::u16string(r.value.uStr).size(), 255u);
}

TEST_F(GdlParamWriteTest, EveryKindGoesFromTheHostThroughJsonBackToAHostRecord)
{
    // The document's maps send the exported attribute indices to themselves.
    for (Int32 i : {12, 13, 14}) handler.surfaceMap.Add(i, ACAPI_MakeAttributeIndex(i));
    handler.fillMap.Add(5, ACAPI_MakeAttributeIndex(5));
    handler.buildingMaterialMap.Add(9, ACAPI_MakeAttributeIndex(9));

    Bim::ObjectInfo host;
    ASSERT_EQ(ReadObjectInfo(object, tableIndex, host), NoError);
    Json::Value element(Json::objectValue);
    host.ToJson(element["objectInfo"]);
    element["objectInfo"]["attributeList"] = GdlParamsToJson(host.params);
    const Json::Value document = ParseJson(WriteJson(element), false);

    Bim::ObjectInfo incoming;
    ASSERT_EQ(incoming.FromJson(document, true), Status::OK);
    EXPECT_EQ(incoming.params.GetSize(), 19u);
    EXPECT_EQ(incoming.libPartGuid, GS::Guid("BBBBBBBB-1111-2222-3333-444444444444"));

    // Written into a list of the same parameters whose values were all cleared.
    Sim::ParamList cleared = EveryKind();
    for (API_AddParType& p : cleared.params) std::memset(&p.value, 0, sizeof p.value);
    for (auto& a : cleared.paramArrays) std::fill(a.begin(), a.end(), 0.0);
    for (auto& t : cleared.paramTexts) std::fill(t.begin(), t.end(), u"");
    API_AddParType** params = Sim::ParamsToHandle(cleared);
    ASSERT_EQ(ImportGdlParameters(params, 21, incoming, handler), NoError);
    EXPECT_EQ(GS::HandleItemCount(params), 21);
    EXPECT_TRUE(DebugContains("Debug: Import Gdl Parameter: 19"));
    EXPECT_TRUE(DebugContains("Debug: Founded Gdl Parameter: 19"));
    EXPECT_TRUE(DebugContains("Debug: Success Gdl Parameter: 19"));
    EXPECT_TRUE(DebugContains("Debug: Errored Gdl Parameter: 0"));

    struct Case {
        const char* name;
        double value;
    } scalars[] = {
        {"count", 3}, {"A", 1.2}, {"rot", 1.5707963267948966}, {"ratio", 0.25}, {"lamp", 1}, {"tint", 7},
        {"power", 50}, {"lineType", 3}, {"topMat", 12}, {"cutFill", 5}, {"pen", 20}, {"legs", 1},
        {"core", 9}, {"edge", 2},
    };
    for (const Case& c : scalars) {
        const API_AddParType* r = Find(params, c.name);
        ASSERT_NE(r, nullptr) << c.name;
        EXPECT_DOUBLE_EQ(r->value.real, c.value) << c.name;
    }
    EXPECT_EQ(std::u16string(Find(params, "wood")->value.uStr), u"Oak");
    const std::vector<double> offsets = Numbers(*Find(params, "offsets"));
    ASSERT_EQ(offsets.size(), 4u);
    EXPECT_DOUBLE_EQ(offsets[0], 0.1);
    EXPECT_DOUBLE_EQ(offsets[3], 0.4);
    EXPECT_EQ(Numbers(*Find(params, "mats")), (std::vector<double>{12, 13, 14}));
    EXPECT_EQ(Numbers(*Find(params, "flags")), (std::vector<double>{1, 0}));
    EXPECT_EQ(Block(*Find(params, "labels")), std::u16string(u"left\0right\0", 11));
    EXPECT_EQ(Find(params, "labels")->dim1, 2);
    EXPECT_EQ(Find(params, "labels")->dim2, 1);
    Release(params);
}

TEST_F(GdlParamWriteTest, HostValuesWrittenBackLeaveEveryDefaultUnchanged)
{
    // No attribute maps: an incoming id would map to 0, a host index must not.
    Bim::ObjectInfo host;
    ASSERT_EQ(ReadObjectInfo(object, tableIndex, host), NoError);
    API_AddParType** params = TakeParams();
    // The reference is copied before the import, so that it cannot change along with the list
    // being written.
    const Sim::ElementMemoData before = Memo();
    ASSERT_EQ(ImportGdlParameters(params, 21, host, handler), NoError);
    Sim::ParamList after;
    // Turning the handle back into a list brings arrays and texts out by content. Comparing the
    // records alone would compare handle pointers, which differ between two copies.
    ASSERT_TRUE(Sim::ParamsFromHandle(params, after));
    ASSERT_EQ(after.params.size(), 21u);
    for (size_t i = 0; i < after.params.size(); ++i) {
        const API_AddParType& a = before.params[i];
        const API_AddParType& b = after.params[i];
        SCOPED_TRACE(a.name);
        // Bytes are compared, not rounded numbers: a length taken to millimetres and back could
        // differ in its last bit and would fail here.
        EXPECT_EQ(std::memcmp(&a.value, &b.value, sizeof a.value), 0);
        EXPECT_EQ(a.typeID, b.typeID);
        EXPECT_EQ(a.typeMod, b.typeMod);
        // Dimensions are compared for array records alone, as they have no meaning for a single
        // value.
        if (a.typeMod == API_ParArray) {
            EXPECT_EQ(a.dim1, b.dim1);
            EXPECT_EQ(a.dim2, b.dim2);
        }
        EXPECT_EQ(before.paramArrays[i], after.paramArrays[i]);
        EXPECT_EQ(before.paramTexts[i], after.paramTexts[i]);
    }
    EXPECT_TRUE(DebugContains("Debug: Errored Gdl Parameter: 0"));
    Release(params);
}

TEST_F(GdlParamWriteTest, OnlyTypedParametersAreAppended)
{
    Bim::ObjectInfo incoming;
    const Json::Value document = Parse(R"({"objectInfo":{"attributeList":[
        {"id":"A","value":900.0},{"id":"extra","value":5}]}})");
    ASSERT_EQ(incoming.FromJson(document, false), Status::OK);
    Bim::BimGdlParam typed;  // as the parameter verbs make one
    typed.SetName(GS::UniString("depth", GS::CC_UTF8));
    typed.SetDescription(GS::UniString("Depth", GS::CC_UTF8));
    typed.SetTypeByName(GS::UniString("length", GS::CC_UTF8), Bim::kGdlKindReal);
    typed.SetNumber(450.0);
    incoming.params.Add(typed.GetName(), typed);

    API_AddParType** params = TakeParams();
    ASSERT_EQ(ImportGdlParameters(params, 21, incoming, handler), NoError);
    ASSERT_EQ(GS::HandleItemCount(params), 22);
    const API_AddParType& added = (*params)[21];
    EXPECT_STREQ(added.name, "depth");
    EXPECT_EQ(added.typeID, APIParT_Length);
    EXPECT_EQ(added.typeMod, API_ParSimple);
    EXPECT_EQ(std::u16string(added.uDescname), u"Depth");
    EXPECT_DOUBLE_EQ(added.value.real, 0.45);
    EXPECT_DOUBLE_EQ(Find(params, "A")->value.real, 0.9);
    EXPECT_EQ(Find(params, "extra"), nullptr);
    EXPECT_TRUE(LogContains("Warning: The library part has no parameter 'extra'; it is not added"));
    EXPECT_TRUE(DebugContains("Debug: Import Gdl Parameter: 3"));
    EXPECT_TRUE(DebugContains("Debug: Founded Gdl Parameter: 1"));
    EXPECT_TRUE(DebugContains("Debug: Success Gdl Parameter: 2"));
    EXPECT_TRUE(DebugContains("Debug: Errored Gdl Parameter: 0"));
    Release(params);
}

TEST_F(GdlParamWriteTest, RefusedNewParametersLeaveNoRecordBehind)
{
    // The first name has 26 letters and 6 digits, 32 bytes, which leaves no room for the
    // terminator. The second is one character of three UTF-8 bytes, so it is refused for its
    // character and not for its length. The third has a good name and fails on its value.
    struct Case {
        const char* what;
        const char* utf8Name;
        const char* type;
        const char* item;  // the value, read from JSON
        const char* line;
    } cases[] = {
        {"32-byte name", "abcdefghijklmnopqrstuvwxyz012345", "length", R"({"id":"x","value":5.0})",
         "Error: Parameter name 'abcdefghijklmnopqrstuvwxyz012345' does not fit the host's 31-byte parameter name"},
        {"character outside the host's code", "\xE5\x90\x8D", "length", R"({"id":"x","value":5.0})",
         "does not fit the host's 31-byte parameter name"},
        {"text for a length", "fits", "length", R"({"id":"x","value":"wide"})", "Error: Different parameter type 'fits'"},
    };
    for (const Case& c : cases) {
        ClearLog();
        Bim::BimGdlParam p = Incoming(c.item);
        // The item is parsed under the id "x" and renamed before Add, which uses the name as the
        // key.
        p.SetName(GS::UniString(c.utf8Name, GS::CC_UTF8));
        // The kind found in the JSON is kept, so the last case really carries a text under the
        // type "length".
        p.SetTypeByName(GS::UniString(c.type, GS::CC_UTF8), p.GetValueKind());
        Bim::ObjectInfo incoming;
        incoming.params.Add(p.GetName(), p);
        API_AddParType** params = TakeParams();
        // Counted after TakeParams, so its handles belong to the base and a handle left over from
        // a refused record would raise the number.
        const Int64 handles = BMGetLiveHandleCount();
        // A refused parameter does not fail the whole import. It shows up in the log and in the
        // error counter while the call returns NoError.
        ASSERT_EQ(ImportGdlParameters(params, 21, incoming, handler), NoError) << c.what;
        EXPECT_EQ(GS::HandleItemCount(params), 21) << c.what;
        EXPECT_EQ(BMGetLiveHandleCount(), handles) << c.what;
        EXPECT_TRUE(LogContains(c.line)) << c.what;
        EXPECT_TRUE(DebugContains("Debug: Errored Gdl Parameter: 1")) << c.what;
        Release(params);
    }
    // A 31-byte name fits.
    Bim::BimGdlParam p = Incoming(R"({"id":"abcdefghijklmnopqrstuvwxyz01234","value":5.0})");
    // This name has 26 letters and 5 digits, one byte fewer than the refused one, and must arrive
    // uncut.
    p.SetTypeByName(GS::UniString("real", GS::CC_UTF8), p.GetValueKind());
    Bim::ObjectInfo incoming;
    incoming.params.Add(p.GetName(), p);
    API_AddParType** params = TakeParams();
    ASSERT_EQ(ImportGdlParameters(params, 21, incoming, handler), NoError);
    ASSERT_EQ(GS::HandleItemCount(params), 22);
    EXPECT_STREQ((*params)[21].name, "abcdefghijklmnopqrstuvwxyz01234");
    Release(params);
}

TEST_F(GdlParamWriteTest, AppendingIntoNoListAndMemoryShortage)
{
    Bim::BimGdlParam p = Incoming(R"({"id":"w","value":1.0})");
    p.SetTypeByName(GS::UniString("real", GS::CC_UTF8), p.GetValueKind());
    Bim::ObjectInfo incoming;
    incoming.params.Add(p.GetName(), p);
    // With no list to start from, the import makes the handle itself and passes it back through
    // this variable.
    API_AddParType** params = nullptr;
    ASSERT_EQ(ImportGdlParameters(params, 0, incoming, handler), NoError);
    ASSERT_EQ(GS::HandleItemCount(params), 1);
    Release(params);

    params = TakeParams();
    // 'w' is not in the element's list, so it has to be appended, which needs memory. Unlike a
    // refused parameter, the shortage is returned as an error, and the old list must stay usable
    // with its 21 records.
    BMFailAllocation(1);
    EXPECT_EQ(ImportGdlParameters(params, 21, incoming, handler), APIERR_MEMFULL);
    // The forced failure is switched off before later calls allocate again.
    BMFailAllocation(0);
    EXPECT_EQ(GS::HandleItemCount(params), 21);
    // A count beyond what the handle holds is refused before anything is read.
    EXPECT_EQ(ImportGdlParameters(params, 22, incoming, handler), APIERR_BADPARS);
    EXPECT_TRUE(LogContains("Error: The parameter list holds fewer than 22 records"));
    Release(params);
}

TEST_F(GdlParamWriteTest, ComparisonIsInHostUnitsAt32Bits)
{
    handler.surfaceMap.Add(7, ACAPI_MakeAttributeIndex(42));
    struct Case {
        API_AddParType host;
        const char* item;
        bool equal;
    } cases[] = {
        {Sim::MakeParam(APIParT_Length, "A", 1.0), R"({"id":"A","value":1000.0})", true},
        {Sim::MakeParam(APIParT_Length, "A", 1.0), R"({"id":"A","value":1000.02})", false},
        {Sim::MakeParam(APIParT_Length, "A", 1.0), R"({"id":"A","value":1.0})", false},
        {Sim::MakeParam(APIParT_Angle, "r", 1.5707963267948966), R"({"id":"r","value":90.0})", true},
        {Sim::MakeParam(APIParT_Integer, "n", 70000), R"({"id":"n","value":4464})", false},
        {Sim::MakeParam(APIParT_Integer, "n", 70000), R"({"id":"n","value":70000})", true},
        {Sim::MakeParam(APIParT_Mater, "m", 42), R"({"id":"m","value":7})", true},
        {Sim::MakeParam(APIParT_Mater, "m", 7), R"({"id":"m","value":7})", false},
        {Sim::MakeParam(APIParT_Boolean, "b", 1), R"({"id":"b","value":true})", true},
        {Sim::MakeParam(APIParT_Integer, "N", 3), R"({"id":"n","value":3})", true},
        {Sim::MakeParam(APIParT_Integer, "n", 3), R"({"id":"n","value":3.0})", false},
        {Sim::MakeTextParam("t", u"Oak"), R"({"id":"t","value":"oak"})", false},
    };
    for (const Case& c : cases) {
        const Bim::BimGdlParam host(c.host);
        EXPECT_EQ(Bim::BimGdlParam::IsEqual(host, Incoming(c.item), handler), c.equal) << c.item;
    }

    Bim::ObjectInfo hostInfo;
    ASSERT_EQ(ReadObjectInfo(object, tableIndex, hostInfo), NoError);
    EXPECT_TRUE(GdlParamsAreEqual(hostInfo, hostInfo, handler));
    Bim::ObjectInfo incoming;
    EXPECT_TRUE(GdlParamsAreEqual(hostInfo, incoming, handler));
    ASSERT_EQ(incoming.FromJson(Parse(R"({"objectInfo":{"attributeList":[
        {"id":"A","value":1200.0},{"id":"offsets","value":[[100.0,200.0],[300.0,400.0]]}]}})"), false), Status::OK);
    EXPECT_TRUE(GdlParamsAreEqual(hostInfo, incoming, handler));
    ASSERT_EQ(incoming.FromJson(Parse(R"({"objectInfo":{"attributeList":[
        {"id":"offsets","value":[[100.0,200.0],[300.0]]}]}})"), false), Status::OK);
    EXPECT_FALSE(GdlParamsAreEqual(hostInfo, incoming, handler));
    ASSERT_EQ(incoming.FromJson(Parse(R"({"objectInfo":{"attributeList":[{"id":"missing","value":1}]}})"), false),
              Status::OK);
    EXPECT_FALSE(GdlParamsAreEqual(hostInfo, incoming, handler));
}

}  // namespace
