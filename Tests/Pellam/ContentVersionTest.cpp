/*
 * Checks how the version of the one selected library part is read from its parameters and worded
 * as a reply. The fixture builds an element with chosen parameters in the simulated host, selects
 * it and sends the request, so each test sees the reply text, the status and the alerts together.
 * Failures give an empty response with a status of their own, and the memo taken from the host has
 * to be released on success and on failure. The last test covers the text comparison by itself,
 * with its lengths and case rule.
 */
#include "Api/APIErrors.hpp"
#include "GS/CharCompare.hpp"
#include "GS/MemoryHandle.hpp"
#include "Support/AddonFixture.hpp"

#include <cstring>

namespace {

class ContentVersionTest : public AddonFixture {
protected:
    // Creates the element with its parameters in the given order and makes it the whole selection,
    // replacing the one before. A test can therefore call it repeatedly and still have exactly one
    // element selected.
    API_Guid SelectObjectWith(const std::vector<std::pair<const char*, double>>& params,
                              API_ElemTypeID type = API_ObjectID)
    {
        API_Element record{};
        record.header.typeID = type;
        Sim::ElementMemoData memo;
        for (const auto& p : params) {
            API_AddParType par{};
            par.typeID = APIParT_RealNum;
            // The record starts zeroed and the last byte is never written, so the name is
            // terminated even when it fills the field.
            std::strncpy(par.name, p.first, sizeof par.name - 1);
            par.value.real = p.second;
            memo.params.push_back(par);
        }
        API_Guid guid = Elements().Create(record, memo);
        Elements().Select({guid});
        return guid;
    }
    std::string Ask(unsigned* status) { return Request(R"({"verb":"GET-CONTENT-VERSION"})", status); }
};

TEST_F(ContentVersionTest, ReplyTextOfTheVersionParameter)
{
    // The name is compared without regard to case but in full, so "versions" and "versio" do not
    // match. With two matching parameters the last one wins, here -4.25. Values are written with
    // six decimals, while no match gives "{ version: 0 }", spaced differently and still a success.
    struct {
        std::vector<std::pair<const char*, double>> params;
        API_ElemTypeID type;
        const char* reply;
    } cases[] = {
        {{{"A", 1}, {"version", 1.5}, {"B", 2}}, API_ObjectID, "{version: 1.500000}"},
        {{{"version", 2}}, API_WindowID, "{version: 2.000000}"},
        {{{"Version", 3}}, API_DoorID, "{version: 3.000000}"},
        {{{"version", 1}, {"version", -4.25}}, API_ObjectID, "{version: -4.250000}"},
        {{{"versions", 1}, {"versio", 1}}, API_ObjectID, "{ version: 0 }"},
        {{}, API_ObjectID, "{ version: 0 }"},
    };
    for (const auto& c : cases) {
        SelectObjectWith(c.params, c.type);
        // Starts at 9 so that the 0 expected below has to be written by the request.
        unsigned status = 9;
        EXPECT_EQ(Ask(&status), c.reply);
        EXPECT_EQ(status, 0u) << c.reply;
    }
    EXPECT_TRUE(Out().alerts.empty());
    EXPECT_FALSE(Out().ReportContains("Request type:"));  // this verb has no verbose line
}

TEST_F(ContentVersionTest, NoUsableSelectionGivesTheAlertAndAnEmptyResponse)
{
    const API_Guid wall = Elements().Create(API_WallID);
    const API_Guid a = Elements().Create(API_ObjectID);
    const API_Guid b = Elements().Create(API_ObjectID);
    // Three selections fail alike: one element of an unsuitable type, two suitable ones and none
    // at all. Windows and doors are accepted above, but a wall is not.
    for (const std::vector<API_Guid>& selection : {std::vector<API_Guid>{wall}, {a, b}, {}}) {
        Out().Clear();
        Elements().Select(selection);
        unsigned status = 0;
        EXPECT_EQ(Ask(&status), "");
        EXPECT_EQ(status, 11u);
        ASSERT_EQ(Out().alerts.size(), 1u);
        EXPECT_EQ(Out().alerts[0], "Exactly one object need to be selected!");
    }
}

TEST_F(ContentVersionTest, UnreadableMemoGivesAnEmptyResponse)
{
    const API_Guid guid = SelectObjectWith({{"version", 1.5}});
    // The selection is valid and only the memo read fails, which sets status 10 apart from the 11
    // for a bad selection. No alert is shown for it.
    Calls().FailForElement("ACAPI_Element_GetMemo", guid, APIERR_MEMFULL);
    unsigned status = 0;
    EXPECT_EQ(Ask(&status), "");
    EXPECT_EQ(status, 10u);
    EXPECT_TRUE(Out().alerts.empty());
    // The release is expected once even though the read failed.
    EXPECT_EQ(Calls().Count("ACAPI_DisposeElemMemoHdls"), 1);
}

TEST_F(ContentVersionTest, MemoIsReleasedAfterTheRead)
{
    SelectObjectWith({{"version", 1.5}});
    // Counted after the element has been created, so that only handles taken by the request itself
    // can make a difference.
    const Int64 liveBefore = BMGetLiveHandleCount();
    Ask(nullptr);
    EXPECT_EQ(Calls().Count("ACAPI_Element_GetMemo"), 1);
    EXPECT_EQ(Calls().Count("ACAPI_DisposeElemMemoHdls"), 1);
    EXPECT_EQ(BMGetLiveHandleCount(), liveBefore);
}

TEST(CharCompareTest, ComparesWithLengthsAndCaseType)
{
    EXPECT_EQ(CHCompareTexts("version", 7, "version", 7, CHCaseSensitive, GS::CC_Default), 0);
    EXPECT_NE(CHCompareTexts("Version", 7, "version", 7, CHCaseSensitive, GS::CC_Default), 0);
    EXPECT_EQ(CHCompareTexts("VERSION", 7, "version", 7, CHCaseInsensitive, GS::CC_Default), 0);
    // The length given is 7, so the X in eighth place is not looked at and the texts are equal.
    EXPECT_EQ(CHCompareTexts("versionX", 7, "version", 7, CHCaseInsensitive, GS::CC_Default), 0);
    // When one text is the beginning of the other, the shorter sorts first: six characters against
    // seven give a negative result, eight against seven a positive one.
    EXPECT_LT(CHCompareTexts("versio", 6, "version", 7, CHCaseInsensitive, GS::CC_Default), 0);
    EXPECT_GT(CHCompareTexts("versions", 8, "version", 7, CHCaseInsensitive, GS::CC_Default), 0);
}

}  // namespace
