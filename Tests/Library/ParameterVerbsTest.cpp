// The four parameter verbs over the dispatcher: the selected object's library
// part gets the definitions as defaults and the script sections, all or nothing.
#include "Bim/LibPartFixture.hpp"
#include "Library/GdlScriptText.hpp"
#include "Sim/LibPartSections.hpp"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Sends parameter requests as JSON through the dispatcher and compares the selected object's
// library part before and after. SetUp seeds three scripts and selects the object, Send builds the
// request, and Script, Default and Snapshot read the result back from the simulated host's global
// stores. Success tests compare scripts with text built from GdlScript's block functions; failure
// tests compare a Snapshot taken before the request with one taken after.
const char kOwnParameterScript[] = "! the part's own parameter script\r\nvalues \"wood\" `Oak`, `Ash`\r\n";
// The master block goes in front of this text, but the parameter block goes behind
// kOwnParameterScript, so the tests look for this text at the end of its script and for the other
// at the start.
const char kOwnMasterScript[] = "! the part's own master script\r\nEPS = 0.01\r\n";
// Unlike the other two, this script is replaced whole: nothing of this dialog is left after a
// successful run.
const char kOwnUiScript[] = "ui_dialog `old`\r\n";

class ParameterVerbsTest : public LibPartFixture {
protected:
    void SetUp() override
    {
        LibPartFixture::SetUp();
        Sim::LibPartSectionStore& sections = Sim::GetLibPartSections();
        sections.SetScript(tableIndex, API_SectVLScript, GS::UniString(kOwnParameterScript, GS::CC_UTF8));
        sections.SetScript(tableIndex, API_Sect1DScript, GS::UniString(kOwnMasterScript, GS::CC_UTF8));
        sections.SetScript(tableIndex, API_SectUIScript, GS::UniString(kOwnUiScript, GS::CC_UTF8));
        Elements().Select({object});
    }

    // A section that does not exist gives "(none)", which keeps it apart from one that exists but
    // is empty.
    std::string Script(GSType type) const
    {
        const GS::UniString* text = Sim::GetLibPartSections().Script(tableIndex, type);
        return text == nullptr ? std::string("(none)") : text->ToCStr(GS::CC_UTF8);
    }
    const Sim::ParamList& Defaults() const { return Sim::GetLibraryParts().At(tableIndex)->defaults; }
    // The pointer leads into the stored list itself and is null when no parameter has the name.
    // Look it up after the request, since a request may rebuild the list.
    const API_AddParType* Default(const char* name) const
    {
        for (const API_AddParType& p : Defaults().params)
            if (std::strcmp(p.name, name) == 0) return &p;
        return nullptr;
    }
    // Everything the verbs may write: the three scripts and the defaults' records.
    std::string Snapshot() const
    {
        std::string s = Script(API_SectVLScript) + "|" + Script(API_Sect1DScript) + "|" + Script(API_SectUIScript);
        for (const API_AddParType& p : Defaults().params) {
            s += "|" + std::string(p.name) + ":" + std::to_string(p.typeID) + ":" + std::to_string(p.typeMod);
            // The type decides which member of the value union may be read. std::to_string writes
            // six decimals, so 1.2 appears as 1.200000.
            s += p.typeID == APIParT_CString ? GS::UniString(std::u16string(p.value.uStr)).ToCStr(GS::CC_UTF8)
                                             : std::to_string(p.value.real);
        }
        return s;
    }
    std::string Send(const std::string& verb, const std::string& commandParameters, unsigned* status = nullptr)
    {
        // commandParameters is pasted in unquoted, so it must be a complete JSON value, braces
        // included.
        return Request(R"({"verb":")" + verb + R"(","commandParameters":)" + commandParameters + "}", status);
    }
};

// The array form that the plural verbs expect. shelf has a value and an enumeration, finish has
// neither, and their groups differ so that two tabs result. The part must have no shelf of its
// own, because the failure tests take a missing shelf as proof that nothing was written.
const char kTwoDefinitions[] = R"({"familyParameterInformations":[
    {"VariableName":"shelf","ParameterName":"Shelves","VariableType":"Integer",
     "ParameterValues":[{"Value":4}],"ParameterGroup":"TV_GEOMETRY",
     "EnumValues":[{"Id":1,"Text":"One"},{"Id":4,"Text":"Four"}]},
    {"VariableName":"finish","ParameterName":"Finish","VariableType":"Text","ParameterGroup":"TV_CONSTRUCTION"}]})";

TEST_F(ParameterVerbsTest, DefinitionsBecomeDefaultsAndScriptLines)
{
    unsigned status = 99;
    EXPECT_EQ(Send("CREATE-PARAMETERS", kTwoDefinitions, &status), "");
    EXPECT_EQ(status, 0u);

    const API_AddParType* shelf = Default("shelf");
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(shelf->typeID, APIParT_Integer);
    EXPECT_EQ(shelf->value.real, 4.0);
    EXPECT_EQ(std::u16string(shelf->uDescname), u"Shelves");
    const API_AddParType* finish = Default("finish");  // no ParameterValues: created with ""
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->typeID, APIParT_CString);
    EXPECT_EQ(std::u16string(finish->value.uStr), u"");
    for (const API_AddParType& p : Defaults().params) EXPECT_NE(p.typeID, 0) << p.name;

    // The part's own values go back as the host holds them (metres, radians, host indices).
    const struct {
        const char* name;
        double value;
    } kept[] = {{"A", 1.2}, {"rot", 1.5707963267948966}, {"topMat", 12.0}, {"cutFill", 5.0}, {"core", 9.0}, {"count", 3.0}};
    // The comparison is exact because these values must come back unscaled. If A went through the
    // conversion meant for request values, 1.2 would be taken as millimetres and end up as 0.0012.
    for (const auto& k : kept) {
        ASSERT_NE(Default(k.name), nullptr) << k.name;
        EXPECT_EQ(Default(k.name)->value.real, k.value) << k.name;
    }
    EXPECT_EQ(std::u16string(Default("wood")->value.uStr), u"Oak");

    // finish has no EnumValues and gives no list, yet a second line break follows the shelf line.
    // With legs as the single definition, in the next test, there is one line break before the end
    // marker.
    const std::string valueLists = "values{2} \"shelf\" 1, `One`, 4, `Four`\r\n\r\n";
    EXPECT_EQ(Script(API_SectVLScript), kOwnParameterScript + GdlScript::ParameterScriptBlock(valueLists));
    const std::string pages =
        "sUIPagePars[nId][1] = `Shelves` : sUIPagePars[nId][2] = \"shelf\" : sPictNames[nId] = \"\"  : nId = nId + 1\r\n"
        "sUIPagePars[nId][1] = `Finish` : sUIPagePars[nId][2] = \"finish\" : sPictNames[nId] = \"\"  : nId = nId + 1\r\n";
    // A tab's title is its group without TV_ and in capitalised form, so TV_GEOMETRY becomes
    // Geometry, while the page name ui_TV_GEOMETRY keeps the group unchanged.
    const std::string tabs =
        "sUITabs[nId][1] = `Geometry` : sUITabs[nId][2] = \"ui_TV_GEOMETRY\" \t: iUITabType[nId] = 1 : nId = nId + 1\r\n"
        "sUITabs[nId][1] = `Construction` : sUITabs[nId][2] = \"ui_TV_CONSTRUCTION\" \t: iUITabType[nId] = 1 : nId = nId + 1\r\n";
    const std::string generals = "iGenParams[nId][1] = 1 : iGenParams[nId][2] = 1 : nId = nId + 1\r\n"
                                 "iGenParams[nId][1] = 2 : iGenParams[nId][2] = 2 : nId = nId + 1\r\n";
    EXPECT_EQ(Script(API_Sect1DScript), GdlScript::MasterScriptBlock(pages, tabs, generals) + kOwnMasterScript);
    EXPECT_EQ(Script(API_SectUIScript), GdlScript::UserInterfaceScript());
}

TEST_F(ParameterVerbsTest, ASecondRunGivesTheSameSectionsAsOne)
{
    Send("UPDATE-PARAMETERS", kTwoDefinitions);
    // The user adds text after the parameter script's block; it stays as it is.
    Sim::GetLibPartSections().SetScript(tableIndex, API_SectVLScript,
                                        GS::UniString(Script(API_SectVLScript) + "\r\n! added later\r\n", GS::CC_UTF8));
    // Taken after the text was added, so the comparison covers the block and what stands behind
    // it. A run that appended a second block instead of replacing the first would change this
    // string.
    const std::string once = Snapshot();
    unsigned status = 99;
    EXPECT_EQ(Send("UPDATE-PARAMETERS", kTwoDefinitions, &status), "");
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(Snapshot(), once);

    // A later run with other definitions renews the lines between the markers only.
    Send("UPDATE-PARAMETER",
         R"({"familyParameterInformations":{"VariableName":"legs","ParameterName":"Legs","VariableType":"YesNo",
             "ParameterGroup":"TV_GEOMETRY","EnumValues":[{"Id":0,"Text":"No"}]}})");
    const std::string script = Script(API_SectVLScript);
    // Start marker, one line and end marker are matched as one stretch, so a line left over from
    // the earlier definitions would break the match.
    EXPECT_NE(script.find("!!!!!!! vesk Variable Definitions\r\nvalues{2} \"legs\" 0, `No`\r\n!!!!!!! vesk Variable "
                          "Definitions END\r\n"),
              std::string::npos);
    EXPECT_EQ(script.find("shelf"), std::string::npos);
    EXPECT_EQ(script.substr(0, sizeof kOwnParameterScript - 1), kOwnParameterScript);
    // The added text is 17 characters long: two for each line break and 13 between them.
    EXPECT_EQ(script.substr(script.size() - 17), "\r\n! added later\r\n");
    const std::string master = Script(API_Sect1DScript);
    EXPECT_EQ(master.find("shelf"), std::string::npos);
    EXPECT_NE(master.find("`Legs` : sUIPagePars[nId][2] = \"legs\""), std::string::npos);
    EXPECT_EQ(master.substr(master.size() - (sizeof kOwnMasterScript - 1)), kOwnMasterScript);
    // The block opens with a line break, so its start marker covers offsets 2 to 51. A search from
    // 60 can therefore find nothing but a second marker.
    EXPECT_EQ(master.find("!!!!!!! vesk Defined Section - please do not touch", 60), std::string::npos)
        << "one master block only";
}

// Neither definition names a VariableType: A and rot exist already, so their own types decide the
// conversion. The length is read in millimetres, 1500 / 1000 = 1.5 metres, and the angle in
// degrees, 90 * pi / 180 = 1.5707963267948966 radians. ratio is not in the request and keeps its
// value.
TEST_F(ParameterVerbsTest, RequestValuesAreConvertedHostValuesAreNot)
{
    Send("UPDATE-PARAMETERS", R"({"familyParameterInformations":[
        {"VariableName":"A","ParameterValues":[{"Value":1500}],"ParameterGroup":"G"},
        {"VariableName":"rot","ParameterValues":[{"Value":90}],"ParameterGroup":"G"}]})");
    EXPECT_DOUBLE_EQ(Default("A")->value.real, 1.5);
    EXPECT_DOUBLE_EQ(Default("rot")->value.real, 1.5707963267948966);
    EXPECT_EQ(Default("ratio")->value.real, 0.25);
}

// Names and texts end up inside quoted GDL literals, where a quote or backtick would close the
// literal and let the rest be read as script: the name holding Z = 1 would add an assignment. In
// the second case the definition of ok is valid, yet it must not be written either, because a
// later one fails.
TEST_F(ParameterVerbsTest, UnsafeOrMalformedRequestsChangeNothing)
{
    const std::string before = Snapshot();
    const struct {
        const char* verb;
        const char* parameters;
        const char* line;
    } cases[] = {
        {"CREATE-PARAMETER",
         R"({"familyParameterInformations":{"VariableName":"x","VariableType":"Text","ParameterName":"a`\r\nEND"}})",
         "ParameterName of 'x' holds a backtick"},
        {"CREATE-PARAMETERS",
         R"({"familyParameterInformations":[{"VariableName":"ok","VariableType":"Text","ParameterGroup":"G"},
             {"VariableName":"y","VariableType":"Text","EnumValues":[{"Id":1,"Text":"a\"b"}]}]})",
         "an EnumValues text of 'y'"},
        {"CREATE-PARAMETER", R"({"familyParameterInformations":{"VariableName":"x\" : Z = 1","VariableType":"Text"}})",
         "is not a GDL identifier"},
        {"CREATE-PARAMETER", R"({"familyParameterInformations":{"VariableName":"fresh","ParameterGroup":"G"}})",
         "VariableType of the new parameter 'fresh' is missing or unknown."},
        {"UPDATE-PARAMETER",
         R"({"familyParameterInformations":{"VariableName":"A","ParameterValues":[{"Value":{"mm":1}}]}})",
         "Value parameter of 'A' in json object is malformed"},
        {"UPDATE-PARAMETER", R"({"familyParameterInformations":{"VariableName":"wood","ParameterValues":[{"Value":3}]}})",
         "the Value of 'wood' does not fit"},
    };
    for (const auto& c : cases) {
        // The reply is the same for each case, so the report is what tells the reasons apart. It
        // is emptied first so that a line from an earlier case cannot match.
        Out().Clear();
        unsigned status = 0;
        EXPECT_EQ(Send(c.verb, c.parameters, &status), R"({"status":"ERR","message":"json format error"})")
            << c.parameters;
        EXPECT_EQ(status, 6u);
        EXPECT_TRUE(Out().ReportContains(c.line)) << c.parameters << "\n" << Out().ReportText();
        EXPECT_EQ(Snapshot(), before) << c.parameters;
    }
}

std::string Upper(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

TEST_F(ParameterVerbsTest, ControlCharactersAndNamesTheScriptsUseAreRefusedWhole)
{
    const std::string before = Snapshot();
    auto refused = [&](const std::string& parameters, const std::string& line) {
        Out().Clear();
        unsigned status = 0;
        EXPECT_EQ(Send("CREATE-PARAMETERS", parameters, &status), R"({"status":"ERR","message":"json format error"})")
            << parameters;
        EXPECT_EQ(status, 6u) << parameters;
        EXPECT_TRUE(Out().ReportContains(line)) << parameters << "\n" << Out().ReportText();
        EXPECT_EQ(Snapshot(), before) << parameters;
    };
    // A good definition first: the whole request is refused, not the bad definition alone.
    const std::string good = R"({"VariableName":"ok","VariableType":"Text","ParameterGroup":"G"},)";
    for (const char* control : {"\\u0000", "\\u0001", "\\u0008", "\\u000B", "\\u000C", "\\u001F", "\\u007F", "\\u0080",
                                "\\u0085", "\\u009F", "\\u2028", "\\u2029"}) {
        refused(R"({"familyParameterInformations":[)" + good +
                    R"({"VariableName":"x","VariableType":"Text","ParameterGroup":"G","ParameterName":"a)" + control +
                    R"(b"}]})",
                "Error: ParameterName of 'x' holds a control character.");
        refused(R"({"familyParameterInformations":[)" + good +
                    R"({"VariableName":"y","VariableType":"Text","ParameterGroup":"G","EnumValues":[{"Id":1,"Text":"a"},)"
                    R"({"Id":2,"Text":")" + std::string(control) + R"("}]}]})",
                "Error: an EnumValues text of 'y' holds a control character.");
    }
    const struct {
        std::vector<std::string> names;
        const char* reason;
    } groups[] = {
        {{"UnID", "EPS", "uiCustPageName", "ShowPictString", "nId", "sUIPagePars", "sPictNames", "sUITabs", "iUITabType",
          "iGenParams"},
         "a variable of the master script's block"},
        {{"GLOB_MODPAR_NAME", "glob_scale", "Glob_Anything"}, "a global variable"},
        {{"if", "then", "else", "endif", "for", "to", "step", "next", "do", "while", "endwhile", "repeat", "until", "goto",
          "gosub", "return", "end", "exit", "break", "continue", "call", "dim", "and", "or", "not", "mod", "exor"},
         "a keyword"},
        {{"parameters", "values", "vardim1", "abs", "ui_dialog", "ui_current_page", "ui_page", "ui_outfield",
          "ui_infield", "ui_tooltip", "ui_pict", "ui_separator", "ui_listfield", "ui_listitem"},
         "a command or function of the scripts"},
    };
    for (const auto& group : groups) {
        for (const std::string& name : group.names) {
            for (const std::string& spelled : {name, Upper(name)}) {
                refused(R"({"familyParameterInformations":[)" + good + R"({"VariableName":")" + spelled +
                            R"(","VariableType":"Text","ParameterGroup":"G"}]})",
                        "Error: VariableName '" + spelled + "' is refused: it is " + group.reason + ".");
            }
        }
    }

    // The scripts' local variables, the part's own parameters they read, a tab and
    // texts beside the refused characters stay accepted.
    for (const char* name : {"Tolv_ParamPict", "gs_ui_current_page", "CheckedIn", "u", "TABID", "TABID_Root", "idxTab",
                             "j", "t", "itemID", "listFieldID", "outfHeight", "x1", "dy0", "ifc", "endx", "GLOB",
                             "values2", "ui_dialogs"}) {
        Out().Clear();
        unsigned status = 99;
        EXPECT_EQ(Send("CREATE-PARAMETER", R"({"familyParameterInformations":{"VariableName":")" + std::string(name) +
                                               R"(","VariableType":"Text","ParameterGroup":"G",)"
                                               R"("ParameterName":"a\tb\u00A0c\u2027d\u202Ae","EnumValues":[{"Id":1,"Text":"\u00A0\t"}]}})",
                       &status),
                  "")
            << name << "\n" << Out().ReportText();
        EXPECT_EQ(status, 0u) << name;
        EXPECT_NE(Default(name), nullptr) << name;
    }
    EXPECT_NE(Script(API_Sect1DScript).find("sUIPagePars[nId][1] = `a\tb\xC2\xA0" "c\xE2\x80\xA7" "d\xE2\x80\xAA" "e`"),
              std::string::npos);
}

TEST_F(ParameterVerbsTest, HostRefusalsAndPartialMarkersAnswerLibPartErrorsAndWriteNothing)
{
    const std::string libPartError = R"({"status":"ERR","message":"libpart handling error"})";
    const struct {
        const char* what;
        // Runs after the fresh set-up and before the request. A number given to FailOn picks the
        // call that fails: 4 lets three section writes through and refuses the next.
        std::function<void()> arrange;
    } cases[] = {
        {"read-only library", [&] { Sim::GetLibPartSections().SetReadOnly(tableIndex, true); }},
        {"parameter list not read", [&] { Calls().FailOn("ACAPI_LibPart_GetParams", APIERR_GENERAL); }},
        {"section data not built", [&] { Calls().FailOn("ACAPI_LibPart_GetSect_ParamDef", APIERR_MEMFULL); }},
        {"script not read", [&] { Calls().FailOn("ACAPI_LibPart_GetSection", APIERR_GENERAL, 3); }},
        {"parameter script with its start marker only",
         [&] {
             // Without an end marker there is no telling where the block stops and the part's own
             // text goes on, so the request is refused.
             Sim::GetLibPartSections().SetScript(
                 tableIndex, API_SectVLScript,
                 GS::UniString("A = 1\r\n!!!!!!! vesk Defined Section - please do not touch\r\n", GS::CC_UTF8));
         }},
        {"master script without its end marker",
         [&] {
             Sim::GetLibPartSections().SetScript(
                 tableIndex, API_Sect1DScript,
                 GS::UniString("!!!!!!! vesk Defined Section - please do not touch\r\nnId = 1\r\n", GS::CC_UTF8));
         }},
        // The user-interface script's write fails after three sections were written:
        // they get their old content back.
        {"last write refused", [&] { Calls().FailOn("ACAPI_LibPart_UpdateSection", APIERR_READONLY, 4); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a newly built part, since a read-only flag or a half-marked script
        // would otherwise carry over. Tearing down first keeps the calls paired with the SetUp and
        // TearDown that the test framework makes itself.
        TearDown();
        SetUp();
        c.arrange();
        // Taken after arrange, because two of the cases rewrite a script there.
        const std::string before = Snapshot();
        unsigned status = 0;
        EXPECT_EQ(Send("CREATE-PARAMETERS", kTwoDefinitions, &status), libPartError);
        EXPECT_EQ(status, 2u);
        Calls().ClearFaults();
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(Default("shelf"), nullptr);
    }
}

TEST_F(ParameterVerbsTest, MissingScriptSectionsAreCreated)
{
    TearDown();
    SetUp();
    // A newly constructed store holds no sections, so assigning it drops the scripts that SetUp
    // wrote and the verb has to create them.
    Sim::LibPartSectionStore fresh;
    Sim::GetLibPartSections() = fresh;
    unsigned status = 99;
    EXPECT_EQ(Send("CREATE-PARAMETERS", kTwoDefinitions, &status), "");
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(Script(API_SectUIScript), GdlScript::UserInterfaceScript());
    // 54 characters are the leading line break (2), the marker text (50) and its line break (2).
    // The leading break is there even though no text stands before the block.
    EXPECT_EQ(Script(API_SectVLScript).substr(0, 54), "\r\n!!!!!!! vesk Defined Section - please do not touch\r\n");
    EXPECT_EQ(Script(API_Sect1DScript).substr(0, 54), "\r\n!!!!!!! vesk Defined Section - please do not touch\r\n");
}

// A request without commandParameters is no error: it counts as an empty list of definitions, and
// the parameter block is still written, with no value lists in it.
TEST_F(ParameterVerbsTest, WithoutDefinitionsThePartStillGetsItsScripts)
{
    unsigned status = 99;
    EXPECT_EQ(Request(R"({"verb":"CREATE-PARAMETERS"})", &status), "");
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(Script(API_SectVLScript), kOwnParameterScript + GdlScript::ParameterScriptBlock(""));
    EXPECT_EQ(Script(API_SectUIScript), GdlScript::UserInterfaceScript());
    // The singular verbs take one object, the plural ones an array: the other form is no definition.
    EXPECT_EQ(Send("CREATE-PARAMETER", kTwoDefinitions, &status), "");
    EXPECT_EQ(Default("shelf"), nullptr);
}

TEST_F(ParameterVerbsTest, AnElementWithoutLibraryPartAnswersLibPartError)
{
    API_Element record = Record(object);
    // Index 0 means that the element has no library part. The reply is the same as for other
    // library part failures, and the log line names the cause.
    record.object.libInd = 0;
    Elements().Replace(object, record, Memo());
    unsigned status = 0;
    EXPECT_EQ(Send("CREATE-PARAMETERS", kTwoDefinitions, &status), R"({"status":"ERR","message":"libpart handling error"})");
    EXPECT_EQ(status, 2u);
    EXPECT_TRUE(LogContains("Error: Cannot get API_LibPart index"));
}

}  // namespace
