// How a request is protected: a nested request is refused, and no exception
// leaves the dispatcher.
#include "Api/ACAPI.hpp"
#include "GS/Exception.hpp"
#include "Pellam/SelectedLibPartElement.hpp"
#include "Sim/Attributes.hpp"
#include <json/json.h>
#include "Support/AddonFixture.hpp"
#include "Support/LeaksIgnored.hpp"

#include <stdexcept>

namespace {

class RequestGuardsTest : public AddonFixture {};

// With nothing selected this request ends in status 11, after calling ACAPI_Selection_Get. That
// call gives the tests a place to run code in the middle of a request.
const char kParameterRequest[] = R"({"verb":"CREATE-PARAMETER"})";

// The second request is sent from a hook on a host call, so it arrives while the dispatcher is
// still inside the first.
TEST_F(RequestGuardsTest, ANestedRequestIsRefusedAndNothingOfItRuns)
{
    std::string nestedResponse;
    unsigned nestedStatus = 0;
    int selectionCalls = 0;
    Calls().OnCall("ACAPI_Selection_Get", [&] {
        // If the nested request were served, it would reach this hook again and recurse without
        // end. The counter stops that, and the count of 2 then fails the check below.
        if (++selectionCalls > 1) return;
        nestedResponse = Request(kParameterRequest, &nestedStatus);
    });
    Request(kParameterRequest);
    EXPECT_EQ(nestedResponse, R"({"status":"ERR","message":"request error"})");
    EXPECT_EQ(nestedStatus, 9u);
    EXPECT_EQ(selectionCalls, 1);  // the nested request never reached its verb
    EXPECT_TRUE(Out().ReportContains("Error: a request arrived while another one is being served; it is refused."));
    // Once the first request is done, the next one is served again.
    Calls().ClearFaults();
    unsigned status = 0;
    Request(kParameterRequest, &status);
    // Status 11 shows that the verb ran and found no selection; 9 would mean the dispatcher still
    // took itself to be busy.
    EXPECT_EQ(status, 11u);
}

// Each case throws from inside a host call, then checks both the reply, which is the same for all,
// and the report, which tells the exceptions apart.
TEST_F(RequestGuardsTest, ExceptionsBecomeRequestErrorsNamingTheException)
{
    struct Case {
        std::function<void()> raise;
        std::string named;
    };
    // Indexing the number 5 by a member name makes jsoncpp throw; only the prefix is compared, as
    // the message is the library's own. Json::Exception derives from std::exception, so its
    // handler must come first to give this name. The thrown int has no exception class and needs a
    // catch-all.
    const std::vector<Case> cases = {
        {[] { throw GS::GSException("host library failure"); }, "GS::Exception: host library failure"},
        {[] { throw std::runtime_error("standard failure"); }, "Std::Exception: standard failure"},
        {[] { Json::Value(5)["member"]; }, "Json::Exception: "},
        {[] { throw 42; }, "an unknown exception"},
    };
    for (const Case& c : cases) {
        // Without this, the report left by the previous case could satisfy the check of this one.
        Out().Clear();
        Calls().OnCall("ACAPI_Selection_Get", c.raise);
        unsigned status = 0;
        EXPECT_EQ(Request(kParameterRequest, &status), R"({"status":"ERR","message":"request error"})") << c.named;
        EXPECT_EQ(status, 9u);
        EXPECT_TRUE(Out().ReportContains("Error: the request failed with " + c.named)) << c.named;
    }
}

TEST_F(RequestGuardsTest, AReleaseThatThrowsDoesNotEndTheHost)
{
    // The guards release in their destructors: a throwing release there would terminate.
    Sim::GetAttributes().AddStandardAttributes();
    API_Element object{};
    object.header.typeID = API_ObjectID;
    Elements().Select({Elements().Create(object)});
    struct Case {
        const char* release;
        std::string request;
        std::string expected;
    };
    // Each request is paired with the host release function that is made to throw, and the
    // expected reply is the ordinary one. The composite request is a single JSON text joined from
    // three adjacent raw strings.
    const std::vector<Case> cases = {
        {"ACAPI_DisposeAttrDefsHdls", R"({"verb":"IMPORT-BUILDING-MATERIAL","commandParameters":{"name":"Clay"}})",
         R"({"status":"OK"})"},
        {"ACAPI_DisposeAttrDefsHdlsExt",
         R"({"verb":"IMPORT-COMPOSITE","commandParameters":{"name":"Thin","availableTypes":{"forWall":true,)"
         R"("forSlab":true,"forRoof":false,"forShell":false},"layers":[)"
         R"({"buildingMaterial":{"name":"Concrete - Structural"},"function":"Structure","thickness":100}]}})",
         R"({"status":"OK"})"},
        {"ACAPI_DisposeElemMemoHdls", R"({"verb":"GET-CONTENT-VERSION"})", "{ version: 0 }"},
    };
    for (const Case& c : cases) {
        // Runs every release once with a standard exception and once with a GS::GSException. The
        // hook captures kind by value because it runs later, inside the request.
        for (int kind = 0; kind < 2; ++kind) {
            Calls().OnCall(c.release, [kind] {
                if (kind == 0) throw std::runtime_error("release failure");
                throw GS::GSException("release failure");
            });
            {
                // Lives only for this block, so leaks are tolerated for this one request and not
                // for the rest of the test.
                const LeaksIgnored leftWithTheHost;  // the release that threw did not run
                EXPECT_EQ(Request(c.request), c.expected) << c.release;
            }
            Calls().ClearFaults();
        }
    }
}

class SingleSelectedLibPartTest : public AddonFixture {};

TEST_F(SingleSelectedLibPartTest, DemandsExactlyOneWindowDoorOrObject)
{
    struct Case {
        std::vector<API_ElemTypeID> selected;
        GSErrCode expected;
    };
    // Two objects fail by their number, the wall and the lamp by their type, and the empty
    // selection for lack of an element. A lamp is refused although an object is accepted.
    const std::vector<Case> cases = {
        {{}, 11},
        {{API_ObjectID, API_ObjectID}, 11},
        {{API_WallID}, 11},
        {{API_LampID}, 11},
        {{API_WindowID}, NoError},
        {{API_DoorID}, NoError},
        {{API_ObjectID}, NoError},
    };
    for (const Case& c : cases) {
        std::vector<API_Guid> guids;
        for (API_ElemTypeID type : c.selected) guids.push_back(Elements().Create(type));
        Elements().Select(guids);
        API_Element element{};
        EXPECT_EQ(GetSingleSelectedLibPartElement(element), c.expected) << c.selected.size();
        if (c.expected == NoError) {
            // Index 0 is valid here because the cases expecting NoError select exactly one
            // element.
            EXPECT_EQ(element.header.typeID, c.selected[0]);
            EXPECT_EQ(element.header.guid, guids[0]);
        }
    }
}

// The two host calls are treated differently: an error from reading the element is returned as it
// is, while an error from reading the selection becomes 11, as if nothing suitable were selected.
TEST_F(SingleSelectedLibPartTest, HostErrorsOfTheReadPassThrough)
{
    API_Guid object = Elements().Create(API_ObjectID);
    Elements().Select({object});
    Calls().FailForElement("ACAPI_Element_Get", object, APIERR_DELETED);
    API_Element element{};
    EXPECT_EQ(GetSingleSelectedLibPartElement(element), APIERR_DELETED);
    // Removes the failure of the element read, so the second result comes from the selection call
    // alone.
    Calls().ClearFaults();
    Calls().FailOn("ACAPI_Selection_Get", APIERR_GENERAL);
    EXPECT_EQ(GetSingleSelectedLibPartElement(element), 11);
}

}  // namespace
