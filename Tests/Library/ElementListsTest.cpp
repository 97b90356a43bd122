// GET over the dispatcher: every listed type in its order, parameter items as
// the host stores them, quantities, the two filters, selection mode and the
// host failures.
#include "Library/ElementListsFixture.hpp"

#include <string>

namespace {

// Sends GET requests and compares the reply text with JSON put together from one helper per
// element. The comparison is by string, so the order of elements, items and members and the way
// numbers are written all count. The helpers combine the fixture's fixed values with the guid of
// the element, which differs from run to run. The tests join these pieces in the order door,
// window, object, wall, roof, slab, or expect the text null where a filter leaves nothing.
class ElementListsTest : public ElementListsFixture {
protected:
    // The members are raw JSON without braces, so a test can send values of the wrong kind.
    // Without members the request is just the verb, with no trailing comma.
    std::string Get(const std::string& members = "", unsigned* status = nullptr)
    {
        return Request(R"({"verb":"GET")" + (members.empty() ? std::string() : "," + members) + "}", status);
    }

    // Seven of the door's ten parameters are expected, in their stored order. The title, the
    // building material "core" and the array "offsets" have no item.
    std::string DoorJson() const
    {
        return R"({"attributes":[{"id":"finish","value":"Oak Ash Grey"},{"id":"glazed","value":false},)"
               R"({"id":"handle","value":true},{"id":"panels","value":2},{"id":"A","value":2.5},)"
               R"({"id":"mat","value":-7},{"id":"tint","value":0.25}],"familyName":"Door 01","typeName":"Door","uuid":")" +
               Uuid(door) + R"("})";
    }
    // Four items for the whole wall come first, then four for each layer. With two layers the
    // gross volume of a layer reads "N/A", and each layer repeats the wall's areas.
    std::string WallJson() const
    {
        return R"({"attributes":[{"id":"GrossVolume","value":2.0},{"id":"NetVolume","value":1.5},)"
               R"({"id":"GrossArea","value":7.0},{"id":"NetArea","value":6.0},)"
               R"({"id":"Brick - GrossVolume","value":"N/A"},{"id":"Brick - NetVolume","value":1.25},)"
               R"({"id":"Brick - GrossArea","value":7.0},{"id":"Brick - NetArea","value":6.0},)"
               R"({"id":"Plaster - GrossVolume","value":"N/A"},{"id":"Plaster - NetVolume","value":0.25},)"
               R"({"id":"Plaster - GrossArea","value":7.0},{"id":"Plaster - NetArea","value":6.0}],)"
               R"("familyName":"Brick Wall","typeName":"Wall","uuid":")" +
               Uuid(wall) + R"("})";
    }
    // With a single layer the gross volume is a number, equal to the layer's net volume of 0.5.
    // The roof has no composite, so familyName is present but empty.
    std::string RoofJson() const
    {
        return R"({"attributes":[{"id":"GrossVolume","value":3.5},{"id":"NetVolume","value":3.0},)"
               R"({"id":"GrossArea","value":25.5},{"id":"NetArea","value":24.5},)"
               R"({"id":"Tiles - GrossVolume","value":0.5},{"id":"Tiles - NetVolume","value":0.5},)"
               R"({"id":"Tiles - GrossArea","value":25.5},{"id":"Tiles - NetArea","value":24.5}],)"
               R"("familyName":"","typeName":"Roof","uuid":")" +
               Uuid(roof) + R"("})";
    }
    // Nothing was stored for the slab, yet the four items appear with 0.0. This differs from a
    // failed quantity call, which gives no items.
    std::string SlabJson() const
    {
        return R"({"attributes":[{"id":"GrossVolume","value":0.0},{"id":"NetVolume","value":0.0},)"
               R"({"id":"GrossArea","value":0.0},{"id":"NetArea","value":0.0}],)"
               R"("familyName":"","typeName":"Slab","uuid":")" +
               Uuid(slab) + R"("})";
    }
    std::string WindowJson() const
    {
        return R"({"attributes":[],"familyName":"Window 01","typeName":"Window","uuid":")" + Uuid(window) + R"("})";
    }
    std::string ObjectJson() const
    {
        return R"({"attributes":[{"id":"finish","value":"Oak Ash"},{"id":"count","value":3}],)"
               R"("familyName":"Chair","typeName":"Object","uuid":")" +
               Uuid(object) + R"("})";
    }
};

TEST_F(ElementListsTest, EveryTypeInItsOrderWithParametersAndQuantities)
{
    // Starts at a value that is not expected, so the 0 checked below must have been written by the
    // request.
    unsigned status = 99;
    EXPECT_EQ(Get("", &status), "[" + DoorJson() + "," + WindowJson() + "," + ObjectJson() + "," + WallJson() + "," +
                                    RoofJson() + "," + SlabJson() + "]");
    EXPECT_EQ(status, 0u);
}

// Names must match exactly, including case and spaces. The filter's own order has no effect: Wall
// before Door still lists the door first. An empty array is a filter that matches nothing.
TEST_F(ElementListsTest, TypeFilter)
{
    const struct {
        const char* filter;
        // An empty text stands for the full, unfiltered list.
        std::string expected;
    } cases[] = {
        {R"(["Slab"])", "[" + SlabJson() + "]"},
        {R"(["Wall","Door"])", "[" + DoorJson() + "," + WallJson() + "]"},
        {R"([])", "null"},
        {R"(["slab","Slab "])", "null"},
        {R"([5,true,null])", "null"},
        {R"("Slab")", ""},  // not an array: every type
    };
    for (const auto& c : cases) {
        const std::string all = Get();
        EXPECT_EQ(Get(std::string(R"("typeFilter":)") + c.filter), c.expected.empty() ? all : c.expected) << c.filter;
    }
}

// An entry is compared with the text as the reply shows it, and with the whole of it: "Oak Ash"
// finds the chair but not the door's "Oak Ash Grey". Every entry has to be met for an element to
// be listed.
TEST_F(ElementListsTest, ParameterValueFilter)
{
    const struct {
        const char* filter;
        std::string expected;
    } cases[] = {
        {R"([{"id":"finish","value":"Oak Ash Grey"}])", "[" + DoorJson() + "]"},
        {R"([{"id":"finish","value":"Oak Ash"}])", "[" + ObjectJson() + "]"},
        {R"([{"id":"finish","value":"Oak"}])", "null"},
        {R"([{"id":"count","value":"3"}])", "null"},       // number parameters are never compared
        {R"([{"value":"Oak Ash"}])", "null"},                // a missing id reads "-"
        {R"([{"id":"finish","value":"Oak Ash"},5])", "null"}, // the entry 5 is never met
        {R"({"id":"finish"})", "null"},                      // an object with members
        {R"({})", ""},
        {R"("finish")", ""},
        {R"(7)", ""},
    };
    for (const auto& c : cases) {
        // The unfiltered reply is the expected value where the filter is ignored: an empty object,
        // a string or a number.
        const std::string all = Get();
        EXPECT_EQ(Get(std::string(R"("parameterValueFilter":)") + c.filter), c.expected.empty() ? all : c.expected)
            << c.filter;
    }
}

// An array or object inside a filter entry stops the request with status 6, unlike a plain value
// of the wrong kind, which merely matches nothing.
TEST_F(ElementListsTest, FilterEntriesOfTheWrongKindAreRefusedByTheirKey)
{
    const struct {
        const char* members;
        const char* line;
    } cases[] = {
        {R"("typeFilter":[["Slab"]])", "Error: typeFilter parameter in json object is malformed"},
        {R"("typeFilter":["Slab",{"a":1}])", "Error: typeFilter parameter in json object is malformed"},
        {R"("parameterValueFilter":[{"id":{"x":1},"value":"a"}])", "Error: parameterValueFilter parameter in json object is malformed"},
        {R"("parameterValueFilter":[{"id":"finish","value":["Oak"]}])", "Error: parameterValueFilter parameter"},
    };
    for (const auto& c : cases) {
        // Two cases expect the same line, so a line left from the case before would hide a missing
        // one.
        Out().Clear();
        unsigned status = 0;
        EXPECT_EQ(Get(c.members, &status), R"({"status":"ERR","message":"json format error"})") << c.members;
        EXPECT_EQ(status, 6u);
        EXPECT_TRUE(Out().ReportContains(c.line)) << c.members;
    }
}

// No selection gives an empty reply, while a selected element that is filtered out or of an
// unlisted type gives null. Both have status 0. Two selected elements are an error with status 11.
TEST_F(ElementListsTest, SelectionModeListsTheOneSelectedElementOnceUnderItsOwnType)
{
    // A column is not among the listed types, so selecting it gives null.
    const API_Guid column = Elements().Create(API_ColumnID);
    const struct {
        std::vector<API_Guid> selected;
        const char* typeFilter;
        std::string expected;
        unsigned status;
    } cases[] = {
        {{}, nullptr, "", 0},
        {{wall}, nullptr, "[" + WallJson() + "]", 0},
        {{door}, nullptr, "[" + DoorJson() + "]", 0},
        {{wall}, R"(["Door","Wall","Slab"])", "[" + WallJson() + "]", 0},
        {{door}, R"(["Wall"])", "null", 0},
        {{door}, R"([])", "null", 0},
        {{column}, nullptr, "null", 0},
        {{wall, door}, nullptr, R"({"status":"ERR","message":"selection error"})", 11},
    };
    for (const auto& c : cases) {
        Elements().Select(c.selected);
        std::string members = R"("selectionOnly":true)";
        if (c.typeFilter != nullptr) members += std::string(R"(,"typeFilter":)") + c.typeFilter;
        unsigned status = 99;
        EXPECT_EQ(Get(members, &status), c.expected) << members << " " << c.selected.size();
        EXPECT_EQ(status, c.status) << members;
    }
    // With one valid element selected, the error can come only from the failing host call.
    Elements().Select({slab});
    Calls().FailOn("ACAPI_Selection_Get", APIERR_GENERAL);
    unsigned status = 0;
    // The number 1 switches selection mode on just as true does.
    EXPECT_EQ(Get(R"("selectionOnly":1)", &status), R"({"status":"ERR","message":"selection error"})");
    EXPECT_EQ(status, 11u);
}

TEST_F(ElementListsTest, HostFailures)
{
    unsigned status = 0;
    // One list is fetched per type in reply order: doors, windows, objects, walls. The fourth call
    // is therefore the one for the walls.
    Calls().FailOn("ACAPI_Element_GetElemList", APIERR_GENERAL, 4);  // the walls' list
    EXPECT_EQ(Get("", &status), R"({"status":"ERR","message":"element list error"})");
    EXPECT_EQ(status, 7u);
    Calls().ClearFaults();

    // One unreadable memo fails the whole reply, although the other elements could be listed.
    Calls().FailForElement("ACAPI_Element_GetMemo", roof, APIERR_GENERAL);
    EXPECT_EQ(Get("", &status), R"({"status":"ERR","message":"element database error"})");
    EXPECT_EQ(status, 10u);
    Calls().ClearFaults();

    // An unreadable element is left out; unreadable quantities give no quantity items;
    // an unreadable library part gives no familyName.
    Calls().FailForElement("ACAPI_Element_Get", window, APIERR_BADID);
    Calls().FailForElement("ACAPI_Element_GetQuantities", wall, APIERR_GENERAL);
    // The wall keeps its family name, because that comes from the composite and not from the
    // quantities.
    EXPECT_EQ(Get(R"("typeFilter":["Window","Wall"])", &status),
              R"([{"attributes":[],"familyName":"Brick Wall","typeName":"Wall","uuid":")" + Uuid(wall) + R"("}])");
    Calls().ClearFaults();
    Calls().FailOn("ACAPI_LibPart_Get", APIERR_BADINDEX);
    // The familyName member is missing altogether here, not empty as it is for the roof.
    EXPECT_EQ(Get(R"("typeFilter":["Window"])", &status),
              R"([{"attributes":[],"typeName":"Window","uuid":")" + Uuid(window) + R"("}])");
}

TEST_F(ElementListsTest, QuantityNamesAreCutTo255Bytes)
{
    // 253 bytes of name; with " - GrossVolume" the item name passes 255 bytes.
    std::u16string longName = u"x";
    // Each added character takes two bytes in UTF-8, so the name has 1 + 126 * 2 = 253 bytes.
    for (int i = 0; i < 126; ++i) longName += u"\u00e9";
    const Int32 material = Sim::GetAttributes().AddBuildingMaterial(GS::UniString(longName), {});
    Sim::SimQuantities q;
    q.layers = {{material, 1.0, 0.0}};
    Sim::GetElementQuantities().Set(slab, q);
    const Json::Value reply = ParseJson(Get(R"("typeFilter":["Slab"])"), false);
    // Four items for the slab and four for its one layer; the layer's items start at index 4.
    ASSERT_EQ(reply[0u]["attributes"].size(), 8u);
    std::string name = "x";
    for (int i = 0; i < 126; ++i) name += "\xC3\xA9";
    // 253 bytes leave room for two more, the space and the hyphen. The names of the gross and net
    // volume thus become equal, and only their position tells them apart.
    EXPECT_EQ(reply[0u]["attributes"][4u]["id"].asString(), name + " -");
    EXPECT_EQ(reply[0u]["attributes"][5u]["id"].asString(), name + " -");
    EXPECT_EQ(reply[0u]["attributes"][5u]["value"].asDouble(), 1.0);
}

}  // namespace
