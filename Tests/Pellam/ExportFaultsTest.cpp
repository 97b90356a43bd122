// Every host call on the export road failing once: its line in the log and the
// right status, never a crash or a half-written reply; one element that cannot
// be read or given its bimId is left out and the rest is exported.
#include "Pellam/Base/JsonIO.hpp"
#include "Pellam/Base/RequestStatus.hpp"
#include "Sim/Attributes.hpp"
#include "Support/ExportFixture.hpp"

namespace {

// Adds two readers to the export fixture: one counts what a reply exports, the other fetches the
// log that the export leaves in a text window.
class ExportFaultsTest : public ExportFixture {
protected:
    // Adds up the five element lists of the document. A list that is missing counts as zero,
    // because a const Json::Value yields null for an absent member and null has size 0.
    static int ElementCount(const Json::Value& document)
    {
        int n = 0;
        for (const char* key : {"Walls", "Slabs", "Roofs", "Openings", "Objects"})
            n += static_cast<int>(document["ElementsToCreate"][key].size());
        return n;
    }
    // Gives the newest text window's content, or an empty string when none was opened, so a search
    // in it fails the check instead of calling back() on an empty vector.
    std::string Log() { return Out().textWindows.empty() ? std::string() : Out().textWindows.back().content; }
};

TEST_F(ExportFaultsTest, EachHostCallFailingOnce)
{
    BuildLibraryModel();
    ASSERT_EQ(ElementCount(ParseJson(Request(R"({"verb":"GET-PROJECT"})"), false)), 7);  // every element has its bimId now

    struct Case {
        const char* call;
        unsigned status;
        int elements;      // exported, when the status is 0
        const char* line;  // in the log; null: none expected
    };
    const Case cases[] = {
        {"ACAPI_Environment/ISSG", 0, 7, nullptr},
        {"ACAPI_Environment/CSPG", 0, 7, nullptr},
        {"ACAPI_Database/GOFF", 7, 0, "Error: APIDb_GetOffsetID: APIERR_GENERAL"},
        {"ACAPI_Environment/GSTO", 7, 0, "Error: Cannot get storys information: APIERR_GENERAL"},
        {"ACAPI_Attribute_GetNum", 0, 7, "Error: ACAPI_Attribute_GetNum: APIERR_GENERAL"},
        {"ACAPI_CallUndoableCommand", 7, 0, "Error: ACAPI_CallUndoableCommand: APIERR_GENERAL"},
        {"ACAPI_Element_GetElemList", 7, 0, "Error: ACAPI_Element_GetElemList: APIERR_GENERAL"},
        // The wall left out takes its window and door with it.
        {"ACAPI_Element_Get", 0, 4, "Error: ACAPI_Element_Get: APIERR_GENERAL"},
        {"ACAPI_Element_GetUserData", 0, 7, "Error: ACAPI_Element_GetUserData: #APIERR_GENERAL"},
        {"ACAPI_Property_GetPropertyGroups", 0, 4, "Error: Cannot read the meta information of element"},
        {"ACAPI_Element_GetMemo", 0, 7, "Error: Cannot get Memo: #APIERR_GENERAL"},
        {"ACAPI_LibPart_Get", 0, 6, "Error: ACAPI_LibPart_Get: APIERR_GENERAL"},
        {"ACAPI_LibPart_CheckSubtypeOf", 0, 6, "Error: ACAPI_LibPart_CheckSubtypeOf: APIERR_GENERAL"},
        {"ACAPI_Attribute_Get", 12, 0, "Error: ACAPI_Attribute_Get: 'GetBuildingMaterialsJSON' #1 #APIERR_GENERAL"},
        {"ACAPI_Resource_GetLocUStr", 0, 7, "Error: ACAPI_Resource_GetLocUStr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        Out().Clear();
        Calls().FailOn(c.call, APIERR_GENERAL, 1);
        unsigned status = 99;
        const std::string reply = Request(R"({"verb":"GET-PROJECT"})", &status);
        Calls().ClearFaults();
        EXPECT_EQ(status, c.status);
        if (c.status == 0) {
            const Json::Value document = ParseJson(reply, false);
            ASSERT_TRUE(document.isObject()) << reply;
            EXPECT_EQ(document["verb"].asString(), "GET-PROJECT");
            EXPECT_EQ(ElementCount(document), c.elements);
        } else {
            EXPECT_EQ(reply, GetStatusJSON(static_cast<RequestStatus>(c.status)));
        }
        if (c.line != nullptr) {
            EXPECT_NE(Log().find(c.line), std::string::npos) << Log();
        }
        EXPECT_NE(Log().find(c.status == 0 ? "Export Success" : "Export Failed"), std::string::npos) << Log();
    }
}

TEST_F(ExportFaultsTest, LogWindowThatCannotOpenLeavesTheReply)
{
    BuildLibraryModel();
    for (const char* call : {"ACAPI_Database/GWID", "ACAPI_Database/NWIN"}) {
        Out().Clear();
        // A single failure must be enough to leave no window at all, as checked below, while the
        // reply still holds all seven elements.
        Calls().FailOn(call, APIERR_GENERAL, 1);
        unsigned status = 99;
        EXPECT_EQ(ElementCount(ParseJson(Request(R"({"verb":"GET-PROJECT"})", &status), false)), 7) << call;
        EXPECT_EQ(status, 0u) << call;
        EXPECT_TRUE(Out().textWindows.empty()) << call;
        Calls().ClearFaults();
    }
}

TEST_F(ExportFaultsTest, ElementsAfterAFailingOneAreStillExported)
{
    // Three walls, the middle one unreadable; a fourth that cannot take its bimId.
    Sim::GetAttributes().AddPen(0.0, 0.0, 0.0);
    Sim::GetAttributes().AddBuildingMaterial(GS::UniString("Concrete"), {});
    const API_Guid first = ModelFixture::AddWall({0.0, 0.0}, {6.0, 0.0});
    const API_Guid middle = ModelFixture::AddWall({0.0, 2.0}, {6.0, 2.0});
    const API_Guid last = ModelFixture::AddWall({0.0, 4.0}, {6.0, 4.0});
    const API_Guid slab = ModelFixture::AddSlab({ModelFixture::Rectangle(0.0, 0.0, 6.0, 4.0)});
    // The middle wall gets no bimId because its read fails anyway. The wall added afterwards has
    // none either, so the export must store one for it and runs into the write fault.
    StoreBimId(first, "0C000000-0000-4000-8000-000000000001");
    StoreBimId(last, "0C000000-0000-4000-8000-000000000003");
    StoreBimId(slab, "0C000000-0000-4000-8000-000000000004");
    const API_Guid fresh = ModelFixture::AddWall({0.0, 6.0}, {6.0, 6.0});
    // Tied to the element's GUID instead of an occurrence number, so the test does not depend on
    // how often or in which order the elements are read.
    Calls().FailForElement("ACAPI_Element_Get", middle, APIERR_BADID);
    Calls().FailOn("ACAPI_Element_SetUserData", APIERR_READONLY);

    unsigned status = 99;
    const Json::Value document = ParseJson(Request(R"({"verb":"GET-PROJECT"})", &status), false);
    EXPECT_EQ(status, 0u);
    const Json::Value& walls = document["ElementsToCreate"]["Walls"];
    // Four walls were made; the unreadable one and the one without a bimId drop out, 4 - 2 = 2.
    // The assertion also guards the two index reads below.
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_EQ(walls[0]["bimId"].asString(), "0C000000-0000-4000-8000-000000000001");
    EXPECT_EQ(walls[1]["bimId"].asString(), "0C000000-0000-4000-8000-000000000003");
    // The slab shows that failures among the walls do not spill over into another list.
    EXPECT_EQ(document["ElementsToCreate"]["Slabs"].size(), 1u);
    const std::string log = Log();
    EXPECT_NE(log.find("Error: ACAPI_Element_Get: APIERR_BADID"), std::string::npos) << log;
    EXPECT_NE(log.find("Error: ACAPI_Element_SetUserData: #APIERR_READONLY"), std::string::npos) << log;
    // The refused write leaves two lines: the host call's error above, and this one, which names
    // the element and says that it was left out.
    EXPECT_NE(log.find("Error: Cannot give element '" + APIGuid2GSGuid(fresh).ToString() +
                       "' its bimId, it is left out: #APIERR_READONLY"),
              std::string::npos)
        << log;
}

}  // namespace
