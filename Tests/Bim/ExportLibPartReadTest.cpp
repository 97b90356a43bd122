// The library-part information of an export: each part read once per collection,
// every element still with its own memo, parameters and log lines; a part without
// a parent is no failed conversion.
#include "Pellam/Base/Log.hpp"
#include "Support/ExportFixture.hpp"
#include "Sim/LibraryParts.hpp"
#include "Sim/ParamLists.hpp"

#include <json/json.h>

#include <vector>

namespace {

class ExportLibPartReadTest : public ExportFixture {
protected:
    Json::Value Export()
    {
        Out().textWindows.clear();
        unsigned status = 99;
        const std::string text = Request(R"({"verb":"GET-PROJECT"})", &status);
        EXPECT_EQ(status, 0u);
        Json::Value document;
        Json::Reader().parse(text, document);
        return document;
    }

    // The export's command log, as its text window shows it.
    std::string Shown() const
    {
        return Sim::GetOutput().textWindows.empty() ? std::string() : Sim::GetOutput().textWindows.back().content;
    }
    int ShownCount(const std::string& part) const
    {
        const std::string shown = Shown();
        int n = 0;
        for (size_t at = shown.find(part); at != std::string::npos; at = shown.find(part, at + 1)) ++n;
        return n;
    }

    // The objectInfo of the exported element of that section whose archicadId is the part's.
    static Json::Value InfoOf(const Json::Value& document, const char* section, const char* partGuid)
    {
        for (const Json::Value& e : document["ElementsToCreate"][section])
            if (e["objectInfo"]["archicadId"].asString() == partGuid) return e["objectInfo"];
        return Json::Value();
    }
};

TEST_F(ExportLibPartReadTest, APartWithoutAParentWritesNoErrorLineAndATextThatIsNoGuidKeepsItsLine)
{
    BuildLibraryModel();
    Sim::GetLibraryParts().At(windowPart)->parentMainGuid = GS::Guid();  // a window part with no parent
    ModelFixture::AddObject(API_ObjectID, {3.0, 3.0}, 0, stairPart);     // no parent, not exported

    Json::Value document = Export();
    EXPECT_EQ(ShownCount("Error:"), 0) << Shown();
    const Json::Value window = InfoOf(document, "Openings", "11111111-0000-4000-8000-000000000001");
    ASSERT_TRUE(window.isObject());
    EXPECT_EQ(window["parent"], "");
    EXPECT_EQ(1, ShownCount("Info: Object is not exported, its library part is not a general object"));

    // A parent text that is no unique id is a failed conversion, once for each element of the part.
    ModelFixture::AddObject(API_ObjectID, {2.0, 2.0}, 0, windowPart);
    Sim::GetLibraryParts().At(windowPart)->parentUnIdText = "{not a guid}-{nor this}";
    document = Export();
    EXPECT_EQ(ShownCount("Error: GS::GUIDInvalidString : {not a guid}-{nor this}"), 2);  // the window and the object
    const Json::Value again = InfoOf(document, "Openings", "11111111-0000-4000-8000-000000000001");
    ASSERT_TRUE(again.isObject());
    EXPECT_EQ(again["parent"], "");
}

TEST_F(ExportLibPartReadTest, EachPartIsReadOnceAndEveryElementKeepsItsOwnParameters)
{
    BuildLibraryModel();
    Calls().ClearJournal();
    Export();
    const int partReads = Calls().Count("ACAPI_LibPart_Get");
    const int searches = Calls().Count("ACAPI_LibPart_Search");
    const int memos = Calls().Count("ACAPI_Element_GetMemo");

    // Three more chairs, each with parameter values of its own.
    for (int i = 0; i < 3; ++i) {
        const API_Guid chair = ModelFixture::AddObject(API_ObjectID, {4.0 + i, 4.0}, 0, chairPart);
        Sim::ParamList own;
        Sim::AddParam(own, Sim::MakeParam(APIParT_Length, "A", 1.5 + i));
        Elements().Find(chair)->memo.params = own.params;
    }
    Calls().ClearJournal();
    const Json::Value document = Export();
    EXPECT_EQ(Calls().Count("ACAPI_LibPart_Get"), partReads);
    EXPECT_EQ(Calls().Count("ACAPI_LibPart_Search"), searches);
    EXPECT_EQ(Calls().Count("ACAPI_Element_GetMemo"), memos + 3);

    EXPECT_EQ(ShownCount("Info: Object export success:"), 5);  // four chairs and the lamp
    std::vector<double> sizes;
    for (const Json::Value& e : document["ElementsToCreate"]["Objects"])
        for (const Json::Value& p : e["objectInfo"]["attributeList"])
            if (p["id"] == "A" && e["objectInfo"]["name"] == "Chair 01") sizes.push_back(p["value"].asDouble());
    EXPECT_EQ(sizes, (std::vector<double>{1500.0, 2500.0, 3500.0}));  // the first chair has no "A"
}

}  // namespace
