// LOAD and LOAD-MODULES of built-in parts: the part found by name becomes the
// default of its tool with the request's values, the toolbox switches to that
// tool and its settings dialog opens.
#include "PlacementParts.hpp"

#include "Pellam/Base/AddonState.hpp"
#include "Support/AddonFixture.hpp"

#include "GS/MemoryHandle.hpp"
#include "Sim/Toolbox.hpp"

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Sends LOAD requests through the fixture and reads back what they left in the simulated host:
// element defaults, toolbox, settings dialogs and report lines. SetUp registers the test parts and
// keeps their library indices in parts, which the tests compare with the libInd found in the
// defaults. The helpers fall into two groups, those that build a request and those that read the
// report or the defaults of a tool.
class LibraryPartPlacementTest : public AddonFixture {
protected:
    void SetUp() override
    {
        AddonFixture::SetUp();
        parts = PlacementParts::AddAll();
    }

    // LOAD of a built-in part; members is the rest of commandParameters.
    std::string Load(const std::string& members, unsigned* status = nullptr, const char* verb = "LOAD")
    {
        // members is pasted in as raw JSON behind a comma, so it must be at least one complete
        // member without a leading comma. Passing "attributes":[] gives
        // {"verb":"LOAD","commandParameters":{"builtin":true,"attributes":[]}}.
        return Request(std::string(R"({"verb":")") + verb + R"(","commandParameters":{"builtin":true,)" + members +
                           "}}",
                       status);
    }

    // Alerts share the report with the ordinary lines and are left out here; the rest keep the
    // order in which they were written, which PlacementLines relies on.
    Strings Verbose() const
    {
        Strings lines;
        for (const Sim::ReportLine& line : Sim::GetOutput().report)
            if (!line.alert) lines.push_back(line.text);
        return lines;
    }
    // Compares whole lines, so a search line for "Chair 01" is not satisfied by one for "Chair
    // 01.gsm". Use ReportContains where a part of a line is enough.
    bool HasLine(const std::string& line) const
    {
        for (const std::string& l : Verbose())
            if (l == line) return true;
        return false;
    }
    // The lines from the search on, as the placement writes them.
    Strings PlacementLines() const
    {
        Strings all = Verbose();
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test. Everything from the first such line is returned, and an empty list means that no
        // search was begun.
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].rfind("Searching for library part", 0) == 0) return Strings(all.begin() + i, all.end());
        return {};
    }

    // Gives a reference into the host's own state, so tests can also write through it to reset a
    // tool between rounds. The type must be one for which the host keeps defaults, as the pointer
    // is followed directly.
    Sim::ToolDefaults& Defaults(API_ElemTypeID type) { return *Sim::GetElementDefaults().Of(type); }
    const API_AddParType& Param(API_ElemTypeID type, const char* name)
    {
        const API_AddParType* p = PlacementParts::Find(Defaults(type).memo.params, name);
        // This check records a failure but does not leave the method, so a zeroed stand-by record
        // is returned for a missing name and the rest of the test can still run.
        EXPECT_NE(p, nullptr) << name;
        static API_AddParType none{};
        return p != nullptr ? *p : none;
    }
    // Array values lie beside the parameter records and are found by the parameter's position in
    // params, not by its name. at() throws when there is no number array at that place, which ends
    // the test as failed.
    const std::vector<double>& Numbers(API_ElemTypeID type, const char* name)
    {
        const auto& memo = Defaults(type).memo;
        return memo.paramArrays.at(PlacementParts::IndexOf(memo.params, name));
    }
    const std::vector<std::u16string>& Texts(API_ElemTypeID type, const char* name)
    {
        const auto& memo = Defaults(type).memo;
        return memo.paramTexts.at(PlacementParts::IndexOf(memo.params, name));
    }

    PlacementParts::Indices parts;
};

// The five parts lead to four tools. "Odd 01" has a parent GUID that matches no known type: it is
// reported as unknown, but the request still succeeds and the part goes to the object tool.
TEST_F(LibraryPartPlacementTest, EachPartBecomesTheDefaultOfItsTool)
{
    // The index is held as a pointer to a member of Indices, so a row names the field and the loop
    // reads the value from parts with parts.*c.index.
    const struct {
        const char* name;
        Int32 PlacementParts::Indices::*index;
        API_ElemTypeID tool;
        const char* parentGuid;
        const char* typeLine;
    } cases[] = {
        {"Chair 01", &PlacementParts::Indices::chair, API_ObjectID, "{F938E33A-329D-4A36-BE3E-85E126820996}",
         "Type of library part is OBJECT."},
        {"Window 01", &PlacementParts::Indices::window, API_WindowID, "{4ABD0A6E-634B-4931-B3AA-9BEE01F35CDF}",
         "Type of library part is WINDOW."},
        {"Door 01", &PlacementParts::Indices::door, API_DoorID, "{11E85B84-8DD1-491B-A2FE-337454A91545}",
         "Type of library part is DOOR."},
        {"Lamp 01", &PlacementParts::Indices::lamp, API_LampID, "{51A838E5-0F40-4F6D-A658-CF2845581749}",
         "Type of library part is LAMP."},
        {"Odd 01", &PlacementParts::Indices::odd, API_ObjectID, "{0DD00000-0000-0000-0000-000000000000}",
         "Error: type of library part is unknown."},
    };
    // Both verbs must behave alike for a built-in part, so the complete table is run under each of
    // them.
    for (const char* verb : {"LOAD", "LOAD-MODULES"}) {
        for (const auto& c : cases) {
            Out().Clear();
            const Int32 index = parts.*c.index;
            // 9 is not an expected answer, so finding 0 afterwards proves that the request wrote
            // the status. Tests that expect an error start from 0 for the same reason.
            unsigned status = 9;
            EXPECT_EQ(Load(std::string(R"("attributes":[],"elementname":")") + c.name + "\"", &status, verb),
                      R"({"status":"OK"})")
                << c.name;
            EXPECT_EQ(status, 0u) << c.name;
            const API_Element& record = Defaults(c.tool).record;
            // Windows and doors keep the library index in openingBase, objects and lamps directly
            // in their object record. Reading the other field would not give the index that the
            // placement wrote.
            const Int32 libInd = c.tool == API_WindowID || c.tool == API_DoorID ? record.window.openingBase.libInd
                                                                                : record.object.libInd;
            EXPECT_EQ(libInd, index) << c.name;
            EXPECT_EQ(Sim::GetToolbox().active.typeID, c.tool) << c.name;
            // This has to be an ASSERT, since back() on an empty list in the next line is
            // undefined.
            ASSERT_FALSE(Sim::GetToolbox().settingsDialogs.empty());
            EXPECT_EQ(Sim::GetToolbox().settingsDialogs.back().typeID, c.tool) << c.name;
            // The whole sequence is compared, so an additional line or a changed order fails as
            // well. With an empty attributes array no parameter lines come between the type line
            // and the defaults line.
            EXPECT_EQ(PlacementLines(),
                      (Strings{std::string("Searching for library part with name = ") + c.name,
                               "Library part is successfully found, index = " + std::to_string(index),
                               std::string("The subtype GUID of the library part is: ") + c.parentGuid, c.typeLine,
                               "The element defaults are successfully set for the loaded library part.",
                               "The right settings dialog for the loaded library part is called."}))
                << c.name;
        }
    }
    // Only the marked library index changed: the window keeps its plain sizes.
    EXPECT_DOUBLE_EQ(Defaults(API_WindowID).record.window.openingBase.width, 1.2);
}

TEST_F(LibraryPartPlacementTest, NamesAreSearchedWithoutAGsmEnding)
{
    // One lower-case .gsm is cut off before the search, while the log shows the name as it came.
    // "Chair 01.gsm.gsm" is thus searched as "Chair 01.gsm" and not found, and .GSM is not cut at
    // all. A missing member is searched as "----", null as an empty name, and numbers and booleans
    // as their text.
    const struct {
        const char* elementName;  // JSON text of the member, or nullptr for none
        const char* searchLine;
        bool found;
    } cases[] = {
        {R"("Chair 01.gsm")", "Searching for library part with name = Chair 01.gsm", true},
        {R"("Chair 01.GSM")", "Searching for library part with name = Chair 01.GSM", false},
        {R"("Chair 01.gsm.gsm")", "Searching for library part with name = Chair 01.gsm.gsm", false},
        {R"("Chair 01")", "Searching for library part with name = Chair 01", true},
        {R"("chair 01")", "Searching for library part with name = chair 01", false},
        {nullptr, "Searching for library part with name = ----", false},
        {"42", "Searching for library part with name = 42", false},
        {"true", "Searching for library part with name = true", false},
        {"null", "Searching for library part with name = ", false},
    };
    for (const auto& c : cases) {
        Out().Clear();
        std::string members = R"("attributes":[])";
        if (c.elementName != nullptr) members += std::string(R"(,"elementname":)") + c.elementName;
        unsigned status = 9;
        // Counted anew in each round because the rows that find the chair may add to the registry;
        // a failed search must leave the number as it was just before the request.
        const size_t entries = State().loadedLibraries.Entries().size();
        const std::string response = Load(members, &status);
        EXPECT_TRUE(HasLine(c.searchLine)) << c.searchLine;
        if (c.found) {
            EXPECT_EQ(response, R"({"status":"OK"})") << c.searchLine;
            EXPECT_EQ(status, 0u);
        } else {
            EXPECT_EQ(response, R"({"status":"ERR","message":"libpart handling error"})") << c.searchLine;
            EXPECT_EQ(status, 2u);
            EXPECT_TRUE(HasLine("Library part is not found.")) << c.searchLine;
            EXPECT_EQ(State().loadedLibraries.Entries().size(), entries);
        }
    }
}

// A name that is no text at all is refused before anything is searched.
TEST_F(LibraryPartPlacementTest, ElementNameOfAnotherKindIsRefused)
{
    // Numbers, booleans and null can be turned into a text and are searched, but an array or an
    // object cannot. These end with status 6, a format error, and not with status 2 of a part that
    // was not found.
    for (const char* name : {"[\"Chair 01\"]", "{\"a\":1}"}) {
        Out().Clear();
        unsigned status = 0;
        EXPECT_EQ(Load(std::string(R"("attributes":[],"elementname":)") + name, &status),
                  R"({"status":"ERR","message":"json format error"})");
        EXPECT_EQ(status, 6u);
        EXPECT_TRUE(HasLine("Error: elementname parameter in json object is malformed, it should be string."));
        EXPECT_FALSE(Out().ReportContains("Searching for library part"));
        // The refusal has written its own line already, so the general line about a failed request
        // must not follow it.
        EXPECT_FALSE(Out().ReportContains("Error: the request failed with"));
    }
}

// Six loads give five entries, because "Chair 01" and "Chair 01.gsm" are the same part and "Seats"
// from the first load stays. A missing subcategory and one that is a number are both stored as an
// empty text.
TEST_F(LibraryPartPlacementTest, RegistryKeepsTheFirstSubcategoryOfEachPart)
{
    Load(R"("attributes":[],"elementname":"Chair 01","subcategory":"Seats")");
    Load(R"("attributes":[],"elementname":"Chair 01.gsm","subcategory":"Tables")");
    Load(R"("attributes":[],"elementname":"Window 01")");
    Load(R"("attributes":[],"elementname":"Door 01","subcategory":5)");
    const std::string hundred(100, 'd');
    // 100 bytes are over the limit, so the stored text is cut to its first 91.
    Load(R"("attributes":[],"elementname":"Lamp 01","subcategory":")" + hundred + "\"");
    // 90 bytes and a two-byte character across the 91-byte limit: the character goes whole.
    Load(R"("attributes":[],"elementname":"Odd 01","subcategory":")" + std::string(90, 'o') + "\xC3\xA9\"");

    const LoadedLibraryRegistry& registry = State().loadedLibraries;
    ASSERT_EQ(registry.Entries().size(), 5u);
    // FindSubcategory returns an optional so that a part which was never registered can be told
    // from one registered without a subcategory. The window and the door must give an empty text,
    // not an empty optional.
    EXPECT_EQ(registry.FindSubcategory(parts.chair), std::optional<std::string>("Seats"));
    EXPECT_EQ(registry.FindSubcategory(parts.window), std::optional<std::string>(""));
    EXPECT_EQ(registry.FindSubcategory(parts.door), std::optional<std::string>(""));
    EXPECT_EQ(registry.FindSubcategory(parts.lamp), std::optional<std::string>(std::string(91, 'd')));
    EXPECT_EQ(registry.FindSubcategory(parts.odd), std::optional<std::string>(std::string(90, 'o')));
    // Entries stand in the order of first loading: the second chair load neither moved its entry
    // nor put another one in front of the window.
    EXPECT_EQ(registry.Entries()[0].libInd, parts.chair);
    EXPECT_EQ(registry.Entries()[1].libInd, parts.window);
}

TEST_F(LibraryPartPlacementTest, ValuesAreWrittenByTheParameterKind)
{
    // The placement works with memory handles of the host. An equal count after the request shows
    // that it released what it allocated, also for the array parameters.
    const Int64 handlesBefore = BMGetLiveHandleCount();
    unsigned status = 9;
    // The request covers a length, an angle, a number sent as text, a text, an unknown name, two
    // ragged arrays and an array of the wrong kind. None of the mismatches makes the request fail;
    // they show only in the stored values and the report.
    EXPECT_EQ(Load(R"("elementname":"Chair 01","attributes":[
        {"id":"A","value":2500},
        {"id":"rot","value":90},
        {"id":"count","value":"7"},
        {"id":"wood","value":"Walnut"},
        {"id":"nothere","value":1},
        {"id":"labels","value":[["a","b"],["c"]]},
        {"id":"offsets","value":[[1],[2,3]]},
        {"id":"kept","value":["x","y"]}])",
                   &status),
              R"({"status":"OK"})");
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(BMGetLiveHandleCount(), handlesBefore);

    EXPECT_DOUBLE_EQ(Param(API_ObjectID, "A").value.real, 2.5);    // millimetres to metres
    EXPECT_DOUBLE_EQ(Param(API_ObjectID, "rot").value.real, 90.0);  // angles as they came
    EXPECT_DOUBLE_EQ(Param(API_ObjectID, "count").value.real, 0.0); // a text has no number
    EXPECT_EQ(std::u16string(Param(API_ObjectID, "wood").value.uStr), u"Walnut");

    const API_AddParType& labels = Param(API_ObjectID, "labels");
    // The first dimension is the number of rows and the second the length of the longest row.
    // ["a","b"] and ["c"] give 2 by 2.
    EXPECT_EQ(labels.dim1, 2);
    EXPECT_EQ(labels.dim2, 2);
    // Values are stored row by row, so a short row is filled up at its own end: with an empty text
    // here, and with 0.0 in offsets, where [1] becomes 1.0, 0.0 before 2.0, 3.0.
    EXPECT_EQ(Texts(API_ObjectID, "labels"), (std::vector<std::u16string>{u"a", u"b", u"c", u""}));
    const API_AddParType& offsets = Param(API_ObjectID, "offsets");
    EXPECT_EQ(offsets.dim1, 2);
    EXPECT_EQ(offsets.dim2, 2);
    EXPECT_EQ(Numbers(API_ObjectID, "offsets"), (std::vector<double>{1.0, 0.0, 2.0, 3.0}));  // arrays unconverted
    // Texts for a number array: an empty array.
    const API_AddParType& kept = Param(API_ObjectID, "kept");
    // The array is emptied rather than left alone: the part's own numbers are gone and both
    // dimensions are 0, although the report calls the parameter found and set.
    EXPECT_EQ(kept.dim1, 0);
    EXPECT_EQ(kept.dim2, 0);
    EXPECT_TRUE(Numbers(API_ObjectID, "kept").empty());

    // The unknown name "nothere" leaves no line at all. The report shows the values as sent, 2500
    // and not 2.5, but 0 for the text "7", and a size warning follows the two arrays that grew and
    // not the one that was emptied.
    EXPECT_EQ(PlacementLines(),
              (Strings{"Searching for library part with name = Chair 01",
                       "Library part is successfully found, index = " + std::to_string(parts.chair),
                       "The subtype GUID of the library part is: {F938E33A-329D-4A36-BE3E-85E126820996}",
                       "Type of library part is OBJECT.",
                       "  +  parameter for library part is found and set (name=A ; value=2500)",
                       "  +  parameter for library part is found and set (name=rot ; value=90)",
                       "  +  parameter for library part is found and set (name=count ; value=0)",
                       "  +  parameter for library part is found and set (name=wood ; value=Walnut)",
                       "  +  parameter for library part is found and set (name=labels ; value=[string array])",
                       "WARNING! Size of array parameter part was extended (param name=labels; dimension1=2; "
                       "dimension2=2)",
                       "  +  parameter for library part is found and set (name=offsets ; value=[numerical array])",
                       "WARNING! Size of array parameter part was extended (param name=offsets; dimension1=2; "
                       "dimension2=2)",
                       "  +  parameter for library part is found and set (name=kept ; value=[numerical array])",
                       "The element defaults are successfully set for the loaded library part.",
                       "The right settings dialog for the loaded library part is called."}));
}

// The defaults start from the part's own list: arrays not named by the request stay whole.
TEST_F(LibraryPartPlacementTest, PartParametersNotSentKeepTheirValues)
{
    // The same id is sent twice and the entries are applied in order: 1000 gives 1.0 metre, then
    // 3000 replaces it with 3.0.
    Load(R"("elementname":"Window 01","attributes":[{"id":"A","value":1000},{"id":"A","value":3000}])");
    EXPECT_DOUBLE_EQ(Param(API_WindowID, "A").value.real, 3.0);  // the later value wins
    EXPECT_DOUBLE_EQ(Param(API_WindowID, "rot").value.real, 0.5);
    EXPECT_EQ(std::u16string(Param(API_WindowID, "wood").value.uStr), u"Oak");
    EXPECT_EQ(Numbers(API_WindowID, "offsets"), (std::vector<double>{0.1, 0.2}));
    EXPECT_EQ(Texts(API_WindowID, "labels"), (std::vector<std::u16string>{u"left"}));
    // The list still has the part's seven parameters, so the repeated id changed the existing
    // entry and did not add one.
    EXPECT_EQ(Defaults(API_WindowID).memo.params.size(), 7u);
}

TEST_F(LibraryPartPlacementTest, HostFailuresAnswerTheirStatus)
{
    // The rows show how far a placement gets. A failure up to ChangeDefaults leaves the defaults
    // untouched, while the toolbox call comes after the change, so its failure is reported with
    // the new defaults already in place. Status 5 stands for both reading and changing the
    // defaults; only the latter has a line of its own.
    const struct {
        const char* call;
        std::string response;
        unsigned status;
        const char* line;  // nullptr: no line of its own
        bool defaultsChanged;
    } cases[] = {
        {"ACAPI_Element_GetDefaults", R"({"status":"ERR","message":"parameter change error"})", 5, nullptr, false},
        {"ACAPI_LibPart_GetParams", R"({"status":"ERR","message":"libpart handling error"})", 2, nullptr, false},
        {"ACAPI_Element_ChangeDefaults", R"({"status":"ERR","message":"parameter change error"})", 5,
         "Error: element type defaults cannot be changed.", false},
        {"ACAPI_Environment/STBX", R"({"status":"ERR","message":"toolbox setting error"})", 3,
         "Error: toolbox mode cannot be changed.", true},
    };
    for (const auto& c : cases) {
        Out().Clear();
        // Set back to 0 so that the check below sees what this round did and not an index left by
        // an earlier one.
        Defaults(API_ObjectID).record.object.libInd = 0;
        const size_t dialogs = Sim::GetToolbox().settingsDialogs.size();
        const Int64 handlesBefore = BMGetLiveHandleCount();
        Calls().FailOn(c.call, APIERR_GENERAL);
        unsigned status = 0;
        EXPECT_EQ(Load(R"("elementname":"Chair 01","attributes":[{"id":"A","value":10}])", &status), c.response)
            << c.call;
        // The fault is removed before the results are examined and before the next row, which
        // would otherwise run with two failing calls.
        Calls().ClearFaults();
        EXPECT_EQ(status, c.status) << c.call;
        // The early returns have to release their handles too, so the count is compared in the
        // failing rows as well.
        EXPECT_EQ(BMGetLiveHandleCount(), handlesBefore) << c.call;
        if (c.line != nullptr) {
            EXPECT_TRUE(HasLine(c.line)) << c.call;
        }
        EXPECT_EQ(HasLine("The element defaults are successfully set for the loaded library part."), c.defaultsChanged)
            << c.call;
        EXPECT_EQ(Defaults(API_ObjectID).record.object.libInd, c.defaultsChanged ? parts.chair : 0) << c.call;
        // The dialog is the last step, so no failure before it may open one; the count stays as it
        // was.
        EXPECT_EQ(Sim::GetToolbox().settingsDialogs.size(), dialogs) << c.call;
        // The part is registered even in the first row, where reading the defaults already fails.
        // Registration therefore depends on the part being found and not on its placement
        // succeeding.
        EXPECT_EQ(State().loadedLibraries.FindSubcategory(parts.chair), std::optional<std::string>("")) << c.call;
    }
}

// The user may leave the settings dialog with OK or Cancel: the part is the
// tool's default either way, and the request succeeds.
TEST_F(LibraryPartPlacementTest, SettingsDialogOkAndCancelBothAnswerSuccess)
{
    // The cast gives both values of the braced list one type, which the loop needs in order to
    // deduce it.
    for (GSErrCode answer : {NoError, static_cast<GSErrCode>(APIERR_CANCEL)}) {
        Sim::GetToolbox().settingsDialogAnswer = answer;
        Sim::GetToolbox().settingsDialogs.clear();
        // Without the reset the second round would pass on the index that the first had set.
        Defaults(API_LampID).record.object.libInd = 0;
        unsigned status = 9;
        EXPECT_EQ(Load(R"("elementname":"Lamp 01","attributes":[])", &status), R"({"status":"OK"})") << answer;
        EXPECT_EQ(status, 0u);
        ASSERT_EQ(Sim::GetToolbox().settingsDialogs.size(), 1u);
        EXPECT_EQ(Sim::GetToolbox().settingsDialogs[0].typeID, API_LampID);
        EXPECT_EQ(Sim::GetToolbox().settingsDialogs[0].variationID, 0);
        EXPECT_EQ(Defaults(API_LampID).record.object.libInd, parts.lamp);
        EXPECT_TRUE(HasLine("The right settings dialog for the loaded library part is called."));
    }
}

TEST_F(LibraryPartPlacementTest, MalformedParameterListsStopBeforeTheSearch)
{
    // The message tells where the list is broken: the member itself, an element that is no object,
    // or an element without an id. The last row mixes a plain text with a nested array in one
    // value, which counts as a broken element. All of them answer status 6.
    const struct {
        const char* attributes;  // JSON text of the member, or nullptr for none
        std::string response;
    } cases[] = {
        {nullptr, R"({"status":"ERR","message":"json attribute array error"})"},
        {R"({"id":"A"})", R"({"status":"ERR","message":"json attribute array error"})"},
        {R"([{"id":"A","value":1},5])", R"({"status":"ERR","message":"json attribute error"})"},
        {R"([{"value":1}])", R"({"status":"ERR","message":"json attribute id error"})"},
        {R"([{"id":"labels","value":["a",["b"]]}])", R"({"status":"ERR","message":"json attribute error"})"},
    };
    for (const auto& c : cases) {
        Out().Clear();
        std::string members = R"("elementname":"Chair 01")";
        if (c.attributes != nullptr) members += std::string(R"(,"attributes":)") + c.attributes;
        unsigned status = 0;
        EXPECT_EQ(Load(members, &status), c.response) << members;
        EXPECT_EQ(status, 6u) << members;
        EXPECT_FALSE(Out().ReportContains("Searching for library part")) << members;
        // Nothing was registered although "Chair 01" exists: the complete list is checked first,
        // so even the good first element of the third row has no effect.
        EXPECT_TRUE(State().loadedLibraries.Entries().empty());
    }
}

}  // namespace
