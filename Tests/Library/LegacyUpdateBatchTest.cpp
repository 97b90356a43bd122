// The legacy UPDATE batch: each item loads its library file and changes one
// element to a library part with new parameter values; one message answers for
// every item, good and bad.
#include "LibraryDownloadFixture.hpp"
#include "PlacementParts.hpp"

#include "Pellam/Base/AddonState.hpp"
#include "Pellam/Base/JsonIO.hpp"

#include "Sim/LibraryList.hpp"
#include "Sim/Undo.hpp"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

class LegacyUpdateBatchTest : public LibraryDownloadFixture {
protected:
    void SetUp() override
    {
        LibraryDownloadFixture::SetUp();
        parts = PlacementParts::AddAll();
        WriteEntry("Parts.gsm", "LIB:local");
        object = Sim::CreateLibPartElement(API_ObjectID, parts.odd);
        lamp = Sim::CreateLibPartElement(API_LampID, parts.odd);
        wall = Elements().Create(API_WallID);
        // The window is built by hand because its part index lies in openingBase and it needs an
        // owner, which is why the wall is created before it.
        API_Element record{};
        record.header.typeID = API_WindowID;
        record.header.layer = ACAPI_MakeAttributeIndex(1);
        record.window.owner = wall;
        record.window.openingBase.libInd = parts.odd;
        Sim::ElementMemoData memo;
        const Sim::ParamList params = PlacementParts::Parameters();
        // All three containers belong together: an array's values are looked up by the position of
        // its parameter in params.
        memo.params = params.params;
        memo.paramArrays = params.paramArrays;
        memo.paramTexts = params.paramTexts;
        window = Elements().Create(record, memo);
    }

    static std::string Id(const API_Guid& guid) { return APIGuid2GSGuid(guid).ToString(); }
    // One item; objectMembers are the plainIntelligentObject's members.
    std::string Item(const std::string& archicadId, const std::string& objectMembers,
                     const std::string& attributes = "[]") const
    {
        return R"({"verb":"UPDATE","archicadId":")" + archicadId + R"(","plainIntelligentObject":{)" + objectMembers +
               R"(},"attributeList":)" + attributes + "}";
    }
    std::string Local(const std::string& name) const
    {
        return R"("url":")" + Url("/files/Parts.gsm") + R"(","elementname":")" + name + "\"";
    }
    static std::string Batch(const std::vector<std::string>& items)
    {
        std::string text = "[";
        for (size_t i = 0; i < items.size(); ++i) text += (i ? "," : "") + items[i];
        return text + "]";
    }
    static std::string Failure(const std::string& message)
    {
        return R"({"status":"ERR","message":")" + message + "\"}";
    }

    // Returns a copy of the record, while Memo refers to the stored data. Both need a guid that
    // exists.
    API_Element Record(const API_Guid& guid) { return Elements().Find(guid)->record; }
    const Sim::ElementMemoData& Memo(const API_Guid& guid) { return Elements().Find(guid)->memo; }
    // A missing parameter is reported as a test failure, and an empty one is returned so that the
    // caller can go on reading.
    const API_AddParType& Param(const API_Guid& guid, const char* name)
    {
        const API_AddParType* p = PlacementParts::Find(Memo(guid).params, name);
        EXPECT_NE(p, nullptr) << name;
        // Static because a reference to it is returned.
        static API_AddParType none{};
        return p != nullptr ? *p : none;
    }
    int UpdateSteps() const
    {
        int n = 0;
        // Each comparison adds 0 or 1, so the sum is the number of undo steps with this name.
        for (const std::string& name : Sim::GetUndo().CommandNames()) n += name == "Tolvane - Update element";
        return n;
    }

    PlacementParts::Indices parts;
    API_Guid object{}, lamp{}, wall{}, window{};
};

TEST_F(LegacyUpdateBatchTest, MixedItemsAreEachAnswered)
{
    const std::string o = Id(object), w = Id(window), l = Id(lamp), x = Id(wall);
    // The reply numbers the items from 1 in this order. Items 1, 8 and 14 are good; the others
    // each break something different, from the kind of the item to the download. In item 1 an
    // unknown parameter and a single value for an array are passed over without failing the item.
    const std::vector<std::string> items = {
        Item(o, Local("Chair 01"), R"([{"id":"A","value":2500},{"id":"wood","value":"Teak"},
                                       {"id":"offsets","value":5},{"id":"nothere","value":1}])"),
        "5",
        Item(o, R"("url":7,"elementname":"Chair 01")"),
        Item(o, R"("url":")" + Url("/files/Parts.gsm") + R"(","elementname":["Chair 01"])"),
        R"({"verb":"update","archicadId":")" + o + R"("})",
        Item(x, Local("Chair 01")),
        Item(o, Local("Nope")),
        Item(w, Local("Window 01"), R"([{"id":"rot","value":45}])"),
        R"({"verb":"UPDATE"})",
        R"({"verb":"UPDATE","archicadId":")" + o + R"(","plainIntelligentObject":3})",
        Item(o, Local("Chair 01"), R"("x")"),
        Item(o, Local("Chair 01"), "[5]"),
        Item(o, R"("url":")" + Url("/status/404/Gone.gsm") + R"(","elementname":"Chair 01")"),
        Item(l, Local("Lamp 01")),
        "null",
        R"({"archicadId":")" + l + R"("})",
        Item(o, Local("Chair 01") + R"(,"subcategory":false)"),
    };
    unsigned status = 0;
    const std::string response = Request(Batch(items), &status);
    // Three good items do not change the overall status: one failure is enough for 9.
    EXPECT_EQ(status, 9u);
    EXPECT_EQ(response, Failure("17 object(s) in array, 1 object archicadId: " + o +
                                " element changed successfully, 2 object item is not an object, 3 object archicadId: " +
                                o + " url is invalid, 4 object archicadId: " + o +
                                " elementname is invalid, 5 object archicadId: " + o +
                                " verb is not UPDATE, 6 object archicadId: " + x +
                                " element change failed, 7 object archicadId: " + o +
                                " library part error, 8 object archicadId: " + w +
                                " element changed successfully, 9 object archicadId missing, 10 object archicadId: " +
                                o + " plainIntelligentObject is invalid, 11 object archicadId: " + o +
                                " attributeList is invalid, 12 object archicadId: " + o +
                                " attributeList is invalid, 13 object archicadId: " + o +
                                " library download error, 14 object archicadId: " + l +
                                " element changed successfully, 15 object archicadId missing, 16 object archicadId: " +
                                l + " verb is missing, 17 object archicadId: " + o + " subcategory is invalid"));
    // Failed items are part of a normal answer and must not be reported as a failure of the whole
    // request.
    EXPECT_FALSE(Out().ReportContains("Error: the request failed with"));

    // The good items stay changed, whatever failed between them.
    EXPECT_EQ(Record(object).object.libInd, parts.chair);
    EXPECT_DOUBLE_EQ(Param(object, "A").value.real, 2500.0);  // unconverted
    EXPECT_EQ(std::u16string(Param(object, "wood").value.uStr), u"Teak");
    // The arrays are stored by parameter position, so the index has to be found first.
    const size_t offsets = PlacementParts::IndexOf(Memo(object).params, "offsets");
    EXPECT_EQ(Memo(object).paramArrays.at(offsets), (std::vector<double>{0.1, 0.2}));  // arrays left alone
    // The unknown name "nothere" was not added as a new parameter.
    EXPECT_EQ(Memo(object).params.size(), 7u);
    EXPECT_EQ(Record(window).window.openingBase.libInd, parts.window);
    EXPECT_DOUBLE_EQ(Param(window, "rot").value.real, 45.0);  // angles unconverted too
    EXPECT_EQ(Record(lamp).object.libInd, parts.lamp);
    // One step for each changed element; the refused items leave none.
    EXPECT_EQ(UpdateSteps(), 3);
    // The part of the wall item joined the registry before the wall was refused.
    EXPECT_EQ(State().loadedLibraries.FindSubcategory(parts.chair), std::optional<std::string>("----"));
}

TEST_F(LegacyUpdateBatchTest, BatchesWithoutFailuresAnswerOk)
{
    // The second batch is an empty array, which counts as a success without any work.
    for (const std::string& batch :
         {Batch({Item(Id(object), Local("Chair 01")), Item(Id(window), Local("Door 01"))}), std::string("[]")}) {
        // Starts at the failure status, so the 0 below must have been written by the request.
        unsigned status = 9;
        EXPECT_EQ(Request(batch, &status), R"({"status":"OK"})") << batch;
        EXPECT_EQ(status, 0u);
    }
    // A window may take a door's part: the opening's library index is what changes.
    EXPECT_EQ(Record(window).window.openingBase.libInd, parts.door);
}

// The name is compared as written: "Chair 01.gsm" is not found although "Chair 01" exists, while a
// part whose name includes the extension is found by it.
TEST_F(LegacyUpdateBatchTest, PartNamesAreSearchedAsGivenAndFirstSubcategoriesKept)
{
    Sim::SimLibPart bench;
    bench.name = GS::UniString("Bench.gsm", GS::CC_UTF8);
    bench.mainGuid = GS::Guid("C0000000-0000-0000-0000-0000000000BE");
    const Int32 benchIndex = Sim::GetLibraryParts().Add(bench);
    const std::string o = Id(object);
    const std::string response = Request(Batch({
        Item(o, Local("Chair 01.gsm")),
        Item(o, Local("Bench.gsm") + R"(,"subcategory":"Seats")"),
        Item(o, Local("Bench.gsm") + R"(,"subcategory":"Other")"),
    }));
    EXPECT_EQ(response, Failure("3 object(s) in array, 1 object archicadId: " + o +
                                " library part error, 2 object archicadId: " + o +
                                " element changed successfully, 3 object archicadId: " + o +
                                " element changed successfully"));
    EXPECT_EQ(Record(object).object.libInd, benchIndex);
    // The third item succeeds too, but its "Other" does not replace the "Seats" recorded by the
    // second.
    EXPECT_EQ(State().loadedLibraries.FindSubcategory(benchIndex), std::optional<std::string>("Seats"));
}

// A malformed id, an id without an element and a failure in any of three host calls all end in the
// same message, and the element keeps its old part and values.
TEST_F(LegacyUpdateBatchTest, ElementsThatCannotBeReadOrChangedFail)
{
    const std::string o = Id(object);
    const struct {
        const char* fault;  // the host call that fails for the object, or nullptr
        std::string archicadId;
    } cases[] = {
        {nullptr, "not a guid"},
        {nullptr, "{00000000-1111-2222-3333-444444444444}"},
        {"ACAPI_Element_Get", o},
        {"ACAPI_Element_GetMemo", o},
        {"ACAPI_Element_Change", o},
    };
    for (const auto& c : cases) {
        // The fault is tied to the object's guid, so it hits this item's element alone.
        if (c.fault != nullptr) Calls().FailForElement(c.fault, object, APIERR_GENERAL);
        unsigned status = 0;
        EXPECT_EQ(Request(Batch({Item(c.archicadId, Local("Chair 01"), R"([{"id":"A","value":9}])")}), &status),
                  Failure("1 object(s) in array, 1 object archicadId: " + c.archicadId + " element change failed"))
            << c.archicadId << " " << (c.fault ? c.fault : "");
        EXPECT_EQ(status, 9u);
        // Cleared in each round, so the next case meets only its own fault.
        Calls().ClearFaults();
        EXPECT_EQ(Record(object).object.libInd, parts.odd);
        // The request asked for 9; the old 1.0 shows that no values were written before the
        // failure.
        EXPECT_DOUBLE_EQ(Param(object, "A").value.real, 1.0);
    }
}

// The element's id is cut to its piece's limit before it is escaped, so the
// message stays a well-formed JSON text.
TEST_F(LegacyUpdateBatchTest, ElementIdsAreCutThenEscaped)
{
    // One character of two bytes, used to place the cut in the middle of a character.
    const std::string e = "\xC3\xA9";
    // The limit is 242 bytes, counted before escaping. With 241 letters an escaped quote still
    // fits as the 242nd byte and the "zz" is dropped. A two-byte character would end at byte 243
    // and is left out whole; after 240 letters it ends at 242 and stays.
    const struct {
        std::string archicadId;  // as the JSON text of the request writes it
        std::string shown;       // as the message shows it
        std::string decoded;     // the message's text after parsing
    } cases[] = {
        {R"(a\"b\\c)", R"(a\"b\\c)", "a\"b\\c"},
        {std::string(300, 'x'), std::string(242, 'x'), std::string(242, 'x')},
        {std::string(241, 'x') + R"(\"zz)", std::string(241, 'x') + R"(\")", std::string(241, 'x') + "\""},
        {std::string(241, 'x') + e, std::string(241, 'x'), std::string(241, 'x')},
        {std::string(240, 'x') + e, std::string(240, 'x') + e, std::string(240, 'x') + e},
    };
    for (const auto& c : cases) {
        // The unknown part name makes the item fail, which brings the id into an error message.
        const std::string response = Request("[" + Item(c.archicadId, Local("Nope")) + "]");
        EXPECT_EQ(response, Failure("1 object(s) in array, 1 object archicadId: " + c.shown + " library part error"))
            << c.archicadId;
        // Parsing the reply shows that the cut did not split an escape sequence.
        const Json::Value parsed = ParseJson(response, false);
        EXPECT_EQ(parsed["message"].asString(),
                  "1 object(s) in array, 1 object archicadId: " + c.decoded + " library part error");
    }
}

TEST_F(LegacyUpdateBatchTest, ItemsDownloadTheirLibraryFile)
{
    // Taken before the batch, because only the difference counts.
    const int hits = Hits();
    const std::string item = Item(Id(object), R"("url":")" + Url("/files/Chairs.gsm") + R"(","elementname":"Chair 01")");
    // The same item twice: the second finds the file already in the folder, so it is fetched once.
    EXPECT_EQ(Request(Batch({item, item})), R"({"status":"OK"})");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Chairs.gsm", "Parts.gsm"}));
    // The content names the requested file, which shows that it came from the server and was not
    // the entry written in SetUp.
    EXPECT_EQ(Content("Chairs.gsm"), "LIB:Chairs.gsm");
    EXPECT_EQ(Hits(), hits + 2);  // the file once, then the count
    EXPECT_TRUE(Sim::GetLibraryList().Lists(folder));
}

// An item whose host call raises an exception fails alone; the next one still runs.
TEST_F(LegacyUpdateBatchTest, AnExceptionFailsOnlyItsItem)
{
    int gets = 0;
    // Only the first read throws, which is the one for the object; the window's read goes through.
    Calls().OnCall("ACAPI_Element_Get", [&] {
        if (++gets == 1) throw std::runtime_error("host fault");
    });
    const std::string o = Id(object), w = Id(window);
    // The exception gives the same message as any other failed change. Its own text goes to the
    // report, not into the reply.
    EXPECT_EQ(Request(Batch({Item(o, Local("Chair 01")), Item(w, Local("Window 01"))})),
              Failure("2 object(s) in array, 1 object archicadId: " + o + " element change failed, 2 object archicadId: " +
                      w + " element changed successfully"));
    Calls().ClearFaults();
    EXPECT_TRUE(Out().ReportContains("Error: an UPDATE item failed with host fault"));
    EXPECT_EQ(Record(window).window.openingBase.libInd, parts.window);
}

// The undo step's name only labels it: a name the resources cannot give leaves the step unnamed.
TEST_F(LegacyUpdateBatchTest, AnUndoNameThatCannotBeReadLeavesTheStepUnnamed)
{
    // Counted first, so that steps made before the request do not matter.
    const size_t steps = Sim::GetUndo().CommandNames().size();
    Calls().FailOn("ACAPI_Resource_GetLocUStr", APIERR_GENERAL);
    // The missing name does not fail the item, and the change is still made.
    EXPECT_EQ(Request(Batch({Item(Id(object), Local("Chair 01"))})), R"({"status":"OK"})");
    Calls().ClearFaults();
    EXPECT_EQ(Record(object).object.libInd, parts.chair);
    const std::vector<std::string> names = Sim::GetUndo().CommandNames();
    // Exactly one step was added; the check also makes sure that there is a last name to read.
    ASSERT_EQ(names.size(), steps + 1);
    EXPECT_EQ(names.back(), "(unnamed)");  // as the host shows a step without a name
    EXPECT_TRUE(Out().ReportContains("Error: ACAPI_Resource_GetLocUStr: #APIERR_GENERAL; the undo step is unnamed"));
}

// Items are counted at full width: a batch beyond 65,535 items answers for each.
TEST_F(LegacyUpdateBatchTest, BatchesBeyondSixteenBitCountsAnswerEveryItem)
{
    std::string batch = "[";
    // Plain numbers are refused at once, so the long batch needs no library file or element. There
    // are 65,537 of them, and a 16-bit count would wrap round to 1.
    for (int i = 0; i < 65537; ++i) batch += i == 0 ? "1" : ",1";
    batch += "]";
    const std::string response = Request(batch);
    // With start position 0, rfind tests the beginning of the reply alone and does not search the
    // long text.
    EXPECT_EQ(response.rfind(R"({"status":"ERR","message":"65537 object(s) in array, 1 object item is not an object, )", 0),
              0u);
    const std::string tail = ", 65536 object item is not an object, 65537 object item is not an object\"}";
    // The subtraction below is unsigned and would wrap for a reply shorter than the tail.
    ASSERT_GE(response.size(), tail.size());
    EXPECT_EQ(response.substr(response.size() - tail.size()), tail);
}

}  // namespace
