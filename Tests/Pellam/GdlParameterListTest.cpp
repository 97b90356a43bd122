// Parameter value lists read from requests: the LOAD form with array values, and
// the legacy UPDATE item's form.
#include "Pellam/Base/AddonState.hpp"
#include "Pellam/Base/GdlParameterList.hpp"
#include "Pellam/Base/JsonIO.hpp"
#include "Support/AddonFixture.hpp"

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
using TextRows = std::vector<Strings>;
using NumberRows = std::vector<std::vector<double>>;

class GdlParameterListTest : public AddonFixture {
protected:
    AddonResult Read(const std::string& list, bool required = true)
    {
        response.clear();
        return ReadRequestAttributes(ParseJson(R"({"attributes":)" + list + "}", false), "attributes", values,
                                     response, required);
    }
    Strings Verbose() const
    {
        Strings lines;
        for (const Sim::ReportLine& line : Sim::GetOutput().report) lines.push_back(line.text);
        return lines;
    }
    static TextRows Texts(const JsonGdlParameter& p)
    {
        TextRows rows;
        for (const auto& row : p.stringArray) rows.emplace_back(row.begin(), row.end());
        return rows;
    }
    static NumberRows Numbers(const JsonGdlParameter& p)
    {
        NumberRows rows;
        for (const auto& row : p.numberArray) rows.emplace_back(row.begin(), row.end());
        return rows;
    }

    GS::Array<JsonGdlParameter> values;
    std::string response;
};

TEST_F(GdlParameterListTest, ValueKindsFillTheirFields)
{
    const struct {
        const char* value;  // JSON text, or nullptr for an absent value
        std::string text;
        double number;
        TextRows texts;
        NumberRows numbers;
        const char* line;
    } cases[] = {
        {"3", "", 3.0, {}, {}, "  *  name=p / value=3  *"},
        {"-2.5", "", -2.5, {}, {}, "  *  name=p / value=-2.5  *"},
        {"true", "", 1.0, {}, {}, "  *  name=p / value=1  *"},
        {"false", "", 0.0, {}, {}, "  *  name=p / value=0  *"},
        {"null", "", 0.0, {}, {}, "  *  name=p / value=0  *"},
        {nullptr, "", 0.0, {}, {}, "  *  name=p / value=0  *"},
        {R"("3")", "3", 0.0, {}, {}, "  *  name=p / value=3  *"},
        {R"("")", "", 0.0, {}, {}, "  *  name=p / value=  *"},
        {R"(["a",2,true,null])", "", 0.0, {{"a", "2", "true", ""}}, {}, "  *  name=p / value=[array]  *"},
        {"[1,true,null]", "", 0.0, {}, {{1.0, 1.0, 0.0}}, "  *  name=p / value=[array]  *"},
        {R"([["a","b"],["c",5]])", "", 0.0, {{"a", "b"}, {"c"}}, {}, "  *  name=p / value=[array]  *"},
        {R"([[1,2],[3,"x"]])", "", 0.0, {}, {{1.0, 2.0}, {3.0}}, "  *  name=p / value=[array]  *"},
        {R"([[],[4],[]])", "", 0.0, {}, {{}, {4.0}, {}}, "  *  name=p / value=[array]  *"},
        {R"([["a"],"b",[1]])", "", 0.0, {{"a"}, {}, {}}, {}, "  *  name=p / value=[array]  *"},
        {"[]", "", 0.0, {}, {{}}, "  *  name=p / value=[array]  *"},
    };
    for (const auto& c : cases) {
        Out().Clear();
        const std::string item = c.value == nullptr ? R"([{"id":"p"}])"
                                                    : std::string(R"([{"id":"p","value":)") + c.value + "}]";
        ASSERT_EQ(Read(item), Status::OK) << item;
        ASSERT_EQ(values.GetSize(), 1u) << item;
        EXPECT_STREQ(values[0].id, "p");
        EXPECT_EQ(values[0].stringValue, c.text) << item;
        EXPECT_DOUBLE_EQ(values[0].numberValue, c.number) << item;
        EXPECT_EQ(Texts(values[0]), c.texts) << item;
        EXPECT_EQ(Numbers(values[0]), c.numbers) << item;
        EXPECT_EQ(Verbose(), (Strings{"Following attributes have arrived with the request:", c.line})) << item;
        EXPECT_EQ(response, "");
    }
}

TEST_F(GdlParameterListTest, EachRecordHoldsOnlyItsOwnRows)
{
    ASSERT_EQ(Read(R"([{"id":"a","value":[[1],[2]]},{"id":"b","value":["x"]},{"id":"c","value":[[3]]}])"), Status::OK);
    ASSERT_EQ(values.GetSize(), 3u);
    EXPECT_EQ(Numbers(values[0]), (NumberRows{{1.0}, {2.0}}));
    EXPECT_EQ(Texts(values[1]), (TextRows{{"x"}}));
    EXPECT_TRUE(Numbers(values[1]).empty());
    EXPECT_EQ(Numbers(values[2]), (NumberRows{{3.0}}));
    EXPECT_TRUE(Texts(values[2]).empty());
}

// The 63- and 255-byte limits cut at a whole UTF-8 character.
TEST_F(GdlParameterListTest, LongTextsAreCutAtAWholeCharacter)
{
    const std::string e = "\xC3\xA9";  // two bytes
    const struct {
        std::string id;
        std::string value;
        std::string keptId;
        std::string keptValue;
    } cases[] = {
        {std::string(70, 'i'), std::string(300, 'v'), std::string(63, 'i'), std::string(255, 'v')},
        {std::string(62, 'i') + e, std::string(254, 'v') + e, std::string(62, 'i'), std::string(254, 'v')},
        {std::string(61, 'i') + e, std::string(253, 'v') + e + "w", std::string(61, 'i') + e,
         std::string(253, 'v') + e},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Read(R"([{"id":")" + c.id + R"(","value":")" + c.value + "\"}]"), Status::OK);
        ASSERT_EQ(values.GetSize(), 1u);
        EXPECT_EQ(std::string(values[0].id), c.keptId);
        EXPECT_EQ(std::string(values[0].stringValue), c.keptValue);
    }
}

TEST_F(GdlParameterListTest, MalformedListsAndElements)
{
    const struct {
        const char* list;
        bool required;
        Int32 result;
        std::string response;
        const char* line;
        UIndex kept;  // records read before the failure
    } cases[] = {
        {"5", true, 6, R"({"status":"ERR","message":"json attribute array error"})",
         "Warning: attributes parameter is not a array.", 0},
        {"5", false, 0, "", nullptr, 0},
        {R"({"id":"a"})", true, 6, R"({"status":"ERR","message":"json attribute array error"})",
         "Warning: attributes parameter is not a array.", 0},
        {R"([{"id":"a","value":1},7,{"id":"b","value":2}])", true, 6, R"({"status":"ERR","message":"json attribute error"})",
         "Error: attribute is malformed, should be JSON object.", 1},
        {R"([{"value":1}])", true, 6, R"({"status":"ERR","message":"json attribute id error"})",
         "Error: attribute is malformed, it should be string.", 0},
        {R"([{"id":5,"value":1}])", true, 6, R"({"status":"ERR","message":"json attribute id error"})",
         "Error: attribute is malformed, it should be string.", 0},
        // Array values whose later elements are of a kind their row cannot take.
        {R"([{"id":"a","value":1},{"id":"t","value":["a",["b"]]}])", true, 6,
         R"({"status":"ERR","message":"json attribute error"})",
         "Error: attribute t is malformed, an element of its array value is of the wrong kind.", 1},
        {R"([{"id":"t","value":["a",{"b":1}]}])", true, 6, R"({"status":"ERR","message":"json attribute error"})",
         "Error: attribute t is malformed, an element of its array value is of the wrong kind.", 0},
        {R"([{"id":"n","value":[1,"x"]}])", true, 6, R"({"status":"ERR","message":"json attribute error"})",
         "Error: attribute n is malformed, an element of its array value is of the wrong kind.", 0},
        {R"([{"id":"n","value":[1,[2]]}])", true, 6, R"({"status":"ERR","message":"json attribute error"})",
         "Error: attribute n is malformed, an element of its array value is of the wrong kind.", 0},
        // Values passed over with a line of their own; the list goes on.
        {R"([{"id":"o","value":{"x":1}},{"id":"b","value":2}])", true, 0, "",
         "!! ERR with param o, value type is unknown !!", 1},
        {R"([{"id":"o","value":[{"x":1}]},{"id":"b","value":2}])", true, 0, "",
         "!! ERR with param o, value type inside array is unknown !!", 1},
        {R"([{"id":"o","value":[[{"x":1}]]},{"id":"b","value":2}])", true, 0, "",
         "!! ERR with param o, value type inside array is unknown !!", 1},
    };
    for (const auto& c : cases) {
        Out().Clear();
        EXPECT_EQ(Read(c.list, c.required).Code(), c.result) << c.list;
        EXPECT_EQ(response, c.response) << c.list;
        EXPECT_EQ(values.GetSize(), c.kept) << c.list;
        if (c.line != nullptr) {
            EXPECT_TRUE(Out().ReportContains(c.line)) << c.list;
        }
        EXPECT_FALSE(Out().ReportContains("Error: the request failed with")) << c.list;
    }
}

// The list is emptied first, and walked with full-width counters.
TEST_F(GdlParameterListTest, ListsBeyondSixteenBitCountsAreReadWhole)
{
    values.Push(JsonGdlParameter{});
    std::string list = "[";
    for (int i = 0; i < 65537; ++i) list += std::string(i == 0 ? "" : ",") + R"({"id":"n","value":)" + std::to_string(i) + "}";
    list += R"(,{"id":"big","value":[)";
    for (int i = 0; i < 65537; ++i) list += std::string(i == 0 ? "" : ",") + "1";
    list += "]}]";
    State().verboseMode = false;
    ASSERT_EQ(Read(list), Status::OK);
    ASSERT_EQ(values.GetSize(), 65538u);
    EXPECT_DOUBLE_EQ(values[65536].numberValue, 65536.0);
    ASSERT_EQ(values[65537].numberArray.GetSize(), 1u);
    EXPECT_EQ(values[65537].numberArray[0].GetSize(), 65537u);
}

// This reader answers with a bool and fills no response text. Of the seven elements, c and d are
// passed over because their values are an array and an object, which leaves five records. The
// element without an id and the null element are kept under the id "---", with true read as 1 and
// null as 0.
TEST_F(GdlParameterListTest, LegacyListTakesTextsAndNumbersOnly)
{
    const Json::Value list = ParseJson(
        R"([{"id":"a","value":2500},{"id":"b","value":"x"},{"id":"c","value":[1]},{"id":"d","value":{}},
            {"value":true},null,{"id":"e"}])",
        false);
    ASSERT_TRUE(ReadLegacyAttributeList(list, values));
    ASSERT_EQ(values.GetSize(), 5u);
    const struct {
        const char* id;
        const char* text;
        double number;
    } expected[] = {{"a", "", 2500.0}, {"b", "x", 0.0}, {"---", "", 1.0}, {"---", "", 0.0}, {"e", "", 0.0}};
    for (UIndex i = 0; i < 5; ++i) {
        EXPECT_STREQ(values[i].id, expected[i].id) << i;
        EXPECT_STREQ(values[i].stringValue, expected[i].text) << i;
        EXPECT_DOUBLE_EQ(values[i].numberValue, expected[i].number) << i;
        EXPECT_TRUE(values[i].numberArray.IsEmpty());
    }
    // Passing over c and d leaves no trace in the report, unlike the request reader, which writes
    // a line for a value it cannot use.
    EXPECT_TRUE(Out().report.empty());

    // A number or a text in place of a record fails the whole list, and so does an id that is not
    // text. The null element above is not such a failure.
    for (const char* bad : {R"([{"id":"a","value":1},5])", R"([{"id":7,"value":1}])", R"(["a"])"})
        EXPECT_FALSE(ReadLegacyAttributeList(ParseJson(bad, false), values)) << bad;
}

}  // namespace
