// UPDATE-PROJECT over the dispatcher when the host cannot tell whether an object's
// part is a general object: the object is not taken for one that is missing from
// the model (to be made again, or passed over as a bimId in use while the answer
// says success); the update fails and changes nothing.
#include "ImportFixture.hpp"

#include "Pellam/Base/AddonState.hpp"
#include "Pellam/Base/Log.hpp"
#include "Pellam/Base/JsonIO.hpp"
#include "Pellam/Base/RequestStatus.hpp"
#include "Support/AddonFixture.hpp"
#include "Support/SmallProject.hpp"
#include "Support/TempFolder.hpp"
#include "Win/StandIn.hpp"

#include <stdlib.h>

#include <filesystem>

namespace {

class UpdateFamilyCheckTest : public AddonFixture {
protected:
    void SetUp() override
    {
        root = temp.Path();
        Win::SetRootFolder(root);
        AddonFixture::SetUp();
        SmallAttributes();
        ElementsOfEveryKind(1);
    }
    void TearDown() override
    {
        AddonFixture::TearDown();
        Win::SetRootFolder("");
    }
    std::vector<API_Coord> Positions(API_ElemTypeID type)
    {
        std::vector<API_Coord> positions;
        for (const API_Guid& guid : Elements().AllOfType(type)) positions.push_back(Elements().Find(guid)->record.object.pos);
        return positions;
    }
    TempFolder temp{"tolvane-family"};
    std::string root;
};

TEST_F(UpdateFamilyCheckTest, AFailedCheckIsNoAnswer)
{
    // The chair and the lamp moved by 1 m in x.
    Json::Value doc = ImportFixture::Document();
    doc["verb"] = "UPDATE-PROJECT";
    doc["Levels"][1]["name"] = "First Floor";
    doc["Levels"][1]["uniqueId"] = 1;
    doc["Levels"][1]["level"] = 3000.0;
    // A new chair beside them, so the chair's part is looked up for the creation.
    doc["ElementsToCreate"]["Objects"].append(
        ImportFixture::Object(SmallBimId('O', 9), SmallPartGuid('O').c_str(), {3.0, 8.0}));
    // As a peer sends an exported element back: whole, so that one taken for missing is made anew.
    for (char kind : {'O', 'L'}) {
        Json::Value object = ImportFixture::Object(SmallBimId(kind, 1), SmallPartGuid(kind).c_str(),
                                                   {kind == 'O' ? 2.0 : 5.0, 2.0});
        object["type"] = kind == 'O' ? "Object" : "Lamp";
        doc["ElementsToModify"]["Objects"].append(object);
    }
    const std::string request = WriteJsonWithoutLineEnd(doc);
    const std::vector<API_Coord> chairs = Positions(API_ObjectID), lamps = Positions(API_LampID);
    ASSERT_EQ(chairs.size(), 1u);
    ASSERT_EQ(lamps.size(), 1u);

    struct Case {
        const char* what;
        GSErrCode answer;  // of the host's family check
        int nth;
    };
    const Case cases[] = {
        {"the chair's check fails", APIERR_GENERAL, 1},
        {"the lamp's check fails", APIERR_GENERAL, 2},
        {"the check fails for lack of memory", APIERR_MEMFULL, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Calls().FailOn("ACAPI_LibPart_CheckSubtypeOf", c.answer, c.nth);
        unsigned status = 0;
        const std::string response = Request(request, &status);
        Calls().ClearFaults();
        EXPECT_NE(status, StatusCode(Status::OK)) << response;
        ASSERT_EQ(Positions(API_ObjectID).size(), 1u) << "the update went on without the chair";
        ASSERT_EQ(Positions(API_LampID).size(), 1u) << "the update went on without the lamp";
        EXPECT_EQ(Positions(API_ObjectID)[0].x, chairs[0].x);
        EXPECT_EQ(Positions(API_LampID)[0].x, lamps[0].x);
        ASSERT_FALSE(Out().textWindows.empty());
        const std::string line = std::string("Error: ACAPI_LibPart_CheckSubtypeOf: ") + GetErrorName(c.answer);
        EXPECT_NE(Out().textWindows.back().content.find(line), std::string::npos) << Out().textWindows.back().content;
    }
    // Answered, the check lets the update move both and make the new chair.
    unsigned status = 0;
    const std::string response = Request(request, &status);
    EXPECT_EQ(status, StatusCode(Status::OK)) << response;
    ASSERT_EQ(Positions(API_ObjectID).size(), 2u);
    ASSERT_EQ(Positions(API_LampID).size(), 1u);
    EXPECT_DOUBLE_EQ(Positions(API_ObjectID)[0].x, 2.0);
    EXPECT_DOUBLE_EQ(Positions(API_ObjectID)[1].x, 3.0);
    EXPECT_DOUBLE_EQ(Positions(API_LampID)[0].x, 5.0);
}

}  // namespace
