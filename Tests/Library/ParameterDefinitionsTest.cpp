// Parameter definitions: what each enters into the parameter table, the GDL
// lines it gives, and the checks that refuse a request before anything changes.
#include "Library/ParameterDefinitions.hpp"

#include "Pellam/Base/JsonIO.hpp"
#include "Support/AddonFixture.hpp"

#include <string>
#include <vector>

namespace {

// Works directly on the definition functions, without sending a request. ParseAll runs the step
// that changes the parameter table in info and collects the script lines, while Check runs the
// step that only judges definitions and must leave info as it is. AddHostParam puts entries into
// the table beforehand, so that tests can tell existing parameters from new ones.
class ParameterDefinitionsTest : public AddonFixture {
protected:
    // Parses the definitions of a JSON array in order, accumulating their lines.
    ParameterScriptLines ParseAll(const std::string& definitionsJson, std::vector<GSErrCode>* results = nullptr)
    {
        const Json::Value definitions = ParseJson(definitionsJson, false);
        ParameterScriptLines lines;
        for (const Json::Value& d : definitions) {
            ParameterDefinitionLines one;
            // The collected tab titles and variables are handed in again for each definition,
            // because the numbers in the tab and general lines continue from them. Only the lines
            // in one start fresh.
            const GSErrCode err = ParseFamilyParameterInformation(d, info, lines.tabTitles, lines.variables, one);
            if (results != nullptr) results->push_back(err);
            // Lines are appended even after an error, so a definition that failed still takes its
            // place in the output, if need be as an empty line.
            AppendDefinitionLines(one, lines);
        }
        return lines;
    }

    RequestStatus Check(const std::string& definitionsJson)
    {
        held = ParseJson(definitionsJson, false);
        std::vector<const Json::Value*> definitions;
        // The pointers aim into held, so held must not be changed or replaced while the list is in
        // use.
        for (const Json::Value& d : held) definitions.push_back(&d);
        return CheckFamilyParameterInformations(definitions, info);
    }

    // Returns null for a name that is not in the table, so tests assert on the pointer before they
    // read from it.
    const Bim::BimGdlParam* Param(const char* name) const
    {
        return info.params.GetPtr(GS::UniString(name, GS::CC_UTF8));
    }

    // Enters a parameter as if it had been read from the host. The Host origin lets a test see
    // whether a later definition turned it into an incoming one.
    void AddHostParam(const char* name, UInt32 typeId, UInt32 kind, UInt32 dimension = 0)
    {
        Bim::BimGdlParam p;
        p.SetName(GS::UniString(name, GS::CC_UTF8));
        p.SetTypeId(typeId);
        p.SetValueKind(kind);
        p.SetDimension(dimension);
        p.SetOrigin(Bim::GdlValueOrigin::Host);
        info.params.Add(p.GetName(), p);
    }

    Bim::ObjectInfo info;
    Json::Value held;
};

// One complete definition touches all four line groups. Each EnumValues entry becomes a pair of id
// and text in backticks, and TV_GEOMETRY gives both the tab title Geometry and the id
// ui_TV_GEOMETRY.
TEST_F(ParameterDefinitionsTest, LinesOfOneDefinition)
{
    const ParameterScriptLines lines = ParseAll(R"([{"VariableName":"W","ParameterName":"Width","VariableType":"Double",
        "ParameterValues":[{"Value":1.5}],"ParameterGroup":"TV_GEOMETRY",
        "EnumValues":[{"Id":1,"Text":"A"},{"Id":2,"Text":"B"}]}])");
    EXPECT_EQ(lines.valueLists, "values{2} \"W\" 1, `A`, 2, `B`\r\n");
    EXPECT_EQ(lines.pages,
              "sUIPagePars[nId][1] = `Width` : sUIPagePars[nId][2] = \"W\" : sPictNames[nId] = \"\"  : nId = nId + 1\r\n");
    EXPECT_EQ(lines.tabs,
              "sUITabs[nId][1] = `Geometry` : sUITabs[nId][2] = \"ui_TV_GEOMETRY\" \t: iUITabType[nId] = 1 : nId = nId + 1\r\n");
    // The first number is that of the tab and the second that of the variable; both are 1 for the
    // first definition.
    EXPECT_EQ(lines.generals, "iGenParams[nId][1] = 1 : iGenParams[nId][2] = 1 : nId = nId + 1\r\n");
    const Bim::BimGdlParam* w = Param("W");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetTypeId(), 4u);
    EXPECT_EQ(w->GetValueKind(), 5u);
    EXPECT_EQ(w->GetNumberValue(), 1.5);
    EXPECT_EQ(w->GetDescription(), GS::UniString("Width", GS::CC_UTF8));
    EXPECT_EQ(w->GetOrigin(), Bim::GdlValueOrigin::Incoming);
}

// a and b share tab 1, so b gives no tab line of its own. c has no group, fails and gets neither a
// tab nor a number, so d is variable 3 on tab 2 and e is variable 4 on tab 3. The plain group text
// "General" ends up as ui_TV_GENERAL, like the prefixed ones.
TEST_F(ParameterDefinitionsTest, TabsAreNumberedInOrderOfFirstUseAndVariablesCounted)
{
    std::vector<GSErrCode> results;
    const ParameterScriptLines lines = ParseAll(R"([
        {"VariableName":"a","VariableType":"Text","ParameterGroup":"TV_GEOMETRY"},
        {"VariableName":"b","VariableType":"Text","ParameterGroup":"TV_GEOMETRY"},
        {"VariableName":"c","VariableType":"Text"},
        {"VariableName":"d","VariableType":"Text","ParameterGroup":"General"},
        {"VariableName":"e","VariableType":"Text","ParameterGroup":"TV_CONSTRUCTION"}])",
                                                &results);
    EXPECT_EQ(results, (std::vector<GSErrCode>{0, 0, APIERR_COMMANDFAILED, 0, 0}));
    EXPECT_EQ(lines.tabs,
              "sUITabs[nId][1] = `Geometry` : sUITabs[nId][2] = \"ui_TV_GEOMETRY\" \t: iUITabType[nId] = 1 : nId = nId + 1\r\n"
              "\r\n"
              "\r\n"
              "sUITabs[nId][1] = `General` : sUITabs[nId][2] = \"ui_TV_GENERAL\" \t: iUITabType[nId] = 1 : nId = nId + 1\r\n"
              "sUITabs[nId][1] = `Construction` : sUITabs[nId][2] = \"ui_TV_CONSTRUCTION\" \t: iUITabType[nId] = 1 : nId = nId + 1\r\n");
    EXPECT_EQ(lines.generals,
              "iGenParams[nId][1] = 1 : iGenParams[nId][2] = 1 : nId = nId + 1\r\n"
              "iGenParams[nId][1] = 1 : iGenParams[nId][2] = 2 : nId = nId + 1\r\n"
              "\r\n"
              "iGenParams[nId][1] = 2 : iGenParams[nId][2] = 3 : nId = nId + 1\r\n"
              "iGenParams[nId][1] = 3 : iGenParams[nId][2] = 4 : nId = nId + 1\r\n");
    // None of the five definitions has EnumValues, yet each adds a line end, which keeps the line
    // groups at one line per definition.
    EXPECT_EQ(lines.valueLists, "\r\n\r\n\r\n\r\n\r\n");
    // The definition without a group text still enters the table.
    ASSERT_NE(Param("c"), nullptr);
    EXPECT_EQ(lines.variables, (std::vector<std::string>{"a", "b", "d", "e"}));
}

TEST_F(ParameterDefinitionsTest, ValueListEndsAtTheLastGoodEntry)
{
    // The list keeps the entries before the first malformed one and drops the rest, so "D" in the
    // second row is lost although it is well formed. An id must be a whole number, hence the empty
    // list for 1.5. Missing members are no error: a missing Id counts as 0 and a missing Text as
    // empty.
    const struct {
        const char* enumValues;
        const char* valueList;
    } cases[] = {
        {R"([{"Id":1,"Text":"A"},{"Id":"2","Text":"B"}])", "values{2} \"W\" 1, `A`"},
        {R"([{"Id":1,"Text":"A"},{"Id":2,"Text":3},{"Id":4,"Text":"D"}])", "values{2} \"W\" 1, `A`"},
        {R"([{"Id":1,"Text":"A"},7])", "values{2} \"W\" 1, `A`"},
        {R"([{"Id":1.5,"Text":"A"}])", ""},
        {R"([{"Text":"A"},{"Id":-3}])", "values{2} \"W\" 0, `A`, -3, ``"},
    };
    for (const auto& c : cases) {
        Out().Clear();
        // W would otherwise still be in the table from the previous row, and this row would test
        // an existing parameter instead of a new one.
        info.params.Clear();
        std::vector<GSErrCode> results;
        const ParameterScriptLines lines = ParseAll(
            std::string(R"([{"VariableName":"W","VariableType":"Integer","ParameterGroup":"G","EnumValues":)") +
                c.enumValues + "}]",
            &results);
        EXPECT_EQ(lines.valueLists, std::string(c.valueList) + "\r\n") << c.enumValues;
        // Only the last row is well formed, and it is recognised by the -3 in its text. A new good
        // row needs another way to be told apart here.
        const bool malformed = std::string(c.enumValues).find("-3") == std::string::npos;
        EXPECT_EQ(results[0], malformed ? APIERR_COMMANDFAILED : NoError) << c.enumValues;
        EXPECT_EQ(Out().ReportContains("is malformed; the value list ends before it."), malformed) << c.enumValues;
    }
}

TEST_F(ParameterDefinitionsTest, TypesValuesAndExistingEntries)
{
    // len and txt exist before the request, so their definitions need no valid type: "Length" is
    // not a known type text and txt sends none. The five named definitions without a host entry
    // take theirs from VariableType.
    AddHostParam("len", 2, 5);
    AddHostParam("txt", 12, 2);
    ParseAll(R"([
        {"VariableName":"len","ParameterName":"Length","VariableType":"Length","ParameterValues":[{"Value":2500}]},
        {"VariableName":"txt","ParameterValues":[{"Value":"Oak"}]},
        {"VariableName":"flag","VariableType":"YesNo","ParameterValues":[{"Value":true}]},
        {"VariableName":"n","VariableType":"Integer","ParameterValues":[{"Value":null}]},
        {"VariableName":"noValue","VariableType":"Text"},
        {"VariableName":"noNumber","VariableType":"Integer","ParameterValues":[]},
        {"VariableType":"Text","ParameterGroup":"G"}])");
    const struct {
        const char* name;
        UInt32 typeId;
        UInt32 kind;
        double number;
        const char* text;
    } cases[] = {
        {"len", 2, 5, 2500.0, ""},      // "Length" leaves the type; the value is the request's, in mm
        {"txt", 12, 2, 0.0, "Oak"},
        {"flag", 13, 3, 1.0, ""},
        {"n", 1, 4, 0.0, ""},
        {"noValue", 12, 2, 0.0, ""},    // created with its type's default
        {"noNumber", 1, 4, 0.0, ""},
    };
    // Null for a number parameter gives 0, true gives 1, and a missing or empty ParameterValues
    // leaves the default of the type. The origin is Incoming for the host entries too, because
    // they received a value.
    for (const auto& c : cases) {
        const Bim::BimGdlParam* p = Param(c.name);
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->GetTypeId(), c.typeId) << c.name;
        EXPECT_EQ(p->GetValueKind(), c.kind) << c.name;
        EXPECT_EQ(p->GetNumberValue(), c.number) << c.name;
        EXPECT_EQ(p->GetStringValue(), GS::UniString(c.text, GS::CC_UTF8)) << c.name;
        EXPECT_EQ(p->GetDimension(), 0u) << c.name;
        EXPECT_EQ(p->GetOrigin(), Bim::GdlValueOrigin::Incoming) << c.name;
    }
    EXPECT_EQ(Param("len")->GetDescription(), GS::UniString("Length", GS::CC_UTF8));
    EXPECT_EQ(info.params.GetSize(), 6u);  // the definition without a VariableName is skipped
}

// A new name or group alone does not make the parameter an incoming one; the origin changes with a
// value. Compare len in the test above, which was sent with 2500.
TEST_F(ParameterDefinitionsTest, AnEntryWithoutAValueKeepsItsHostOrigin)
{
    AddHostParam("len", 2, 5);
    ParseAll(R"([{"VariableName":"len","ParameterName":"L","ParameterGroup":"G"}])");
    EXPECT_EQ(Param("len")->GetOrigin(), Bim::GdlValueOrigin::Host);
}

TEST_F(ParameterDefinitionsTest, GdlIdentifiers)
{
    // A name has 1 to 31 characters and starts with a letter; digits and underscores may follow
    // but not lead. The lengths 31 and 32 mark the limit, and the letters outside ASCII in the
    // last entry are refused.
    const struct {
        std::string name;
        bool valid;
    } cases[] = {
        {"A", true}, {"width_2", true}, {std::string(31, 'x'), true}, {std::string(32, 'x'), false},
        {"", false}, {"2a", false},     {"_a", false},                {"a b", false},
        {"a\"", false}, {"a-b", false}, {"\xC3\xA9t\xC3\xA9", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsGdlIdentifier(c.name), c.valid) << c.name;
}

TEST_F(ParameterDefinitionsTest, ChecksRefuseWhatWouldBreakTheScriptOrTheDefaults)
{
    AddHostParam("len", 2, 5);
    AddHostParam("txt", 12, 2);
    AddHostParam("arr", 2, 5, 1);
    AddHostParam("title", 15, 1);
    const struct {
        const char* definitions;
        UInt16 status;
        const char* line;
    } cases[] = {
        {R"([{"VariableName":"a","VariableType":"Text","ParameterName":"say `hi`"}])", 6,
         "Error: ParameterName of 'a' holds a backtick, a double quote or a line break."},
        {R"([{"VariableName":"a","VariableType":"Text","ParameterName":"say \"hi\""}])", 6, "ParameterName of 'a'"},
        {R"([{"VariableName":"a","VariableType":"Text","ParameterName":"two\nlines"}])", 6, "ParameterName of 'a'"},
        {R"([{"VariableName":"a","VariableType":"Text","ParameterName":"two\rlines"}])", 6, "ParameterName of 'a'"},
        {R"([{"VariableName":"a","VariableType":"Text","EnumValues":[{"Id":1,"Text":"x`y"}]}])", 6,
         "Error: an EnumValues text of 'a' holds a backtick, a double quote or a line break."},
        {R"([{"VariableName":"a","VariableType":"Text","EnumValues":[{"Id":1,"Text":"ok"},{"Id":2,"Text":"x\ny"}]}])", 6,
         "an EnumValues text of 'a'"},
        {R"([{"VariableName":"a b","VariableType":"Text"}])", 6, "Error: VariableName 'a b' is not a GDL identifier"},
        {R"([{"VariableName":"abcdefghijabcdefghijabcdefghijab","VariableType":"Text"}])", 6, "is not a GDL identifier"},
        {R"([{"VariableName":"fresh","ParameterGroup":"G"}])", 6,
         "Error: VariableType of the new parameter 'fresh' is missing or unknown."},
        {R"([{"VariableName":"fresh","VariableType":"Length"}])", 6, "VariableType of the new parameter 'fresh'"},
        {R"([{"VariableName":"a","VariableType":"Text","ParameterValues":[{"Value":{"x":1}}]}])", 6,
         "Error: Value parameter of 'a' in json object is malformed, it should be a text or a number."},
        {R"([{"VariableName":"a","VariableType":"Text","ParameterValues":[{"Value":[1]}]}])", 6, "Value parameter of 'a'"},
        {R"([{"VariableName":"a","VariableType":"Text","ParameterValues":[3]}])", 6,
         "Error: ParameterValues of 'a' in json object is malformed, it should be an array of objects."},
        {R"([{"VariableName":"a","VariableType":"Integer","ParameterValues":[{"Value":"x"}]}])", 6,
         "Error: the Value of 'a' does not fit the parameter's type."},
        {R"([{"VariableName":"txt","ParameterValues":[{"Value":5}]}])", 6, "the Value of 'txt' does not fit"},
        {R"([{"VariableName":"arr","ParameterValues":[{"Value":5}]}])", 6, "the Value of 'arr' does not fit"},
        {R"([{"VariableName":"title","ParameterValues":[{"Value":5}]}])", 6, "the Value of 'title' does not fit"},
        {R"([5])", 6, "Error: familyParameterInformations parameter in json object is malformed, it should be an object."},
        // Accepted: an existing parameter with an unknown type text, a new one typed
        // earlier in the request, a skipped definition, a malformed EnumValues entry
        // (its text is never written), null values and entries.
        {R"([{"VariableName":"len","VariableType":"Length","ParameterValues":[{"Value":5}]}])", 0, nullptr},
        {R"([{"VariableName":"n","VariableType":"Text"},{"VariableName":"n","ParameterValues":[{"Value":"x"}]}])", 0,
         nullptr},
        {R"([{"VariableName":"txt","VariableType":"Integer"},{"VariableName":"txt","ParameterValues":[{"Value":4}]}])",
         0, nullptr},
        {R"([{"VariableName":5,"ParameterName":"`"},null])", 0, nullptr},
        {R"([{"VariableName":"a","VariableType":"Text","EnumValues":[{"Id":"1","Text":"`"}]}])", 0, nullptr},
        {R"([{"VariableName":"a","VariableType":"Text","ParameterValues":[{"Value":null}]}])", 0, nullptr},
    };
    for (const auto& c : cases) {
        Out().Clear();
        EXPECT_EQ(StatusCode(Check(c.definitions)), c.status) << c.definitions;
        if (c.line != nullptr) {
            EXPECT_TRUE(Out().ReportContains(c.line)) << c.definitions << "\n" << Out().ReportText();
        }
        EXPECT_EQ(info.params.GetSize(), 4u) << "a check changes nothing";
    }
}

}  // namespace
