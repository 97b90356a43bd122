// Reading the host's stories as levels, the database offset, and the single story
// commands with their failures.
#include "Bim/StoryTestSupport.hpp"
#include "Support/AddonFixture.hpp"

#include "Bim/Stories.hpp"
#include "GS/MemoryHandle.hpp"

#include <functional>

namespace {

using StoryTest::HostStories;
using StoryTest::HostStory;
using StoryTest::LogLines;
using StoryTest::SetHostStories;
using Lines = std::vector<std::string>;

// Adds nothing to the fixture but a suite name; each test puts the host's stories in place itself.
class StoryReadingTest : public AddonFixture {};

TEST_F(StoryReadingTest, StoriesReadLowestFirstAndUnnamedOnesGetAMadeName)
{
    // Each entry is index, name and level. The names include a percent sign, which would suffer if
    // a name were used as a format string, and a letter outside ASCII written as UTF-8 bytes.
    SetHostStories({{-1, "", -3.0}, {0, "Ground 100%", 0.0}, {1, "", 3.0}, {2, "\xC3\x84ttika", 6.5}});
    GS::Array<Bim::BimStory> stories;
    stories.Push(Bim::BimStory{});  // what was there goes
    // The host hands over story data in memory handles, so an equal count afterwards shows that
    // the reading released what it was given.
    const Int64 handles = BMGetLiveHandleCount();

    ASSERT_EQ(GetStories(stories), NoError);
    EXPECT_EQ(BMGetLiveHandleCount(), handles);
    // A story without a name gets one made from its index, such as "-1. Story", while HasName()
    // stays false so that callers can tell it from a real name.
    const struct {
        const char* name;
        bool hasName;
        Int16 uniqueId;
        double level;
    } expected[] = {
        {"-1. Story", false, -1, -3.0},
        {"Ground 100%", true, 0, 0.0},
        {"1. Story", false, 1, 3.0},
        {"\xC3\x84ttika", true, 2, 6.5},
    };
    ASSERT_EQ(stories.GetSize(), 4u);
    for (UIndex i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stories[i].GetName().ToCStr(GS::CC_UTF8), expected[i].name);
        EXPECT_EQ(stories[i].HasName(), expected[i].hasName);
        EXPECT_EQ(stories[i].GetUniqueId(), expected[i].uniqueId);
        EXPECT_EQ(stories[i].GetLevel(), expected[i].level);
    }
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(StoryReadingTest, DatabaseOffsetIsReadFromTheHost)
{
    Sim::GetStories().databaseOffset = API_Coord{12.5, -3.25};
    // Starting from 1.0 makes an offset that was never written fail the comparison.
    API_Coord offset{1.0, 1.0};
    ASSERT_EQ(GetDbOffset(offset), NoError);
    EXPECT_EQ(offset.x, 12.5);
    EXPECT_EQ(offset.y, -3.25);
}

TEST_F(StoryReadingTest, StoryCommandsChangeTheHostsStories)
{
    SetHostStories({{-1, "B", -3.0}, {0, "G", 0.0}, {1, "T", 3.0}});
    ASSERT_EQ(SetStoryLevel(0, 0.25), NoError);
    ASSERT_EQ(RenameStory(1, GS::UniString("50% roof", GS::CC_UTF8)), NoError);
    // Both indices are set by InsertStory. Above the top story 1 the new one gets 2, and below the
    // lowest story -1 it gets -2.
    Int16 above = 0, below = 0;
    ASSERT_EQ(InsertStory(6.0, GS::UniString("Attic", GS::CC_UTF8), APIStory_InsAbove, above), NoError);
    ASSERT_EQ(InsertStory(-6.0, GS::UniString(), APIStory_InsBelow, below), NoError);
    EXPECT_EQ(above, 2);
    EXPECT_EQ(below, -2);
    EXPECT_EQ(HostStories(), (std::vector<HostStory>{{-2, "", -6.0},
                                                     {-1, "B", -3.0},
                                                     {0, "G", 0.25},
                                                     {1, "50% roof", 3.0},
                                                     {2, "Attic", 6.0}}));
    // The two outermost stories are removed, so the ones between keep their indices.
    ASSERT_EQ(DeleteStory(-2), NoError);
    ASSERT_EQ(DeleteStory(2), NoError);
    EXPECT_EQ(HostStories(), (std::vector<HostStory>{{-1, "B", -3.0}, {0, "G", 0.25}, {1, "50% roof", 3.0}}));
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(StoryReadingTest, NamesKeepTheirFirst255Units)
{
    SetHostStories({{0, "G", 0.0}});
    // The name is plain ASCII, one unit per character, so 300 units are cut to 255. Renaming and
    // inserting must both cut, and neither reports an error for it.
    const std::string longName(300, 'n');
    ASSERT_EQ(RenameStory(0, GS::UniString(longName.c_str(), GS::CC_UTF8)), NoError);
    EXPECT_EQ(HostStories()[0].name, std::string(255, 'n'));
    Int16 index = 0;
    ASSERT_EQ(InsertStory(3.0, GS::UniString(longName.c_str(), GS::CC_UTF8), APIStory_InsAbove, index), NoError);
    EXPECT_EQ(HostStories()[1].name, std::string(255, 'n'));
}

// Each case makes one host call fail and expects the same error back, exactly one log line, and
// unchanged stories.
TEST_F(StoryReadingTest, EachFailingHostCallIsLoggedByNameAndReturned)
{
    const struct {
        const char* what;
        const char* call;
        int nth;
        GSErrCode error;
        std::function<GSErrCode()> run;
        Lines log;
    } cases[] = {
        {"stories", "ACAPI_Environment/GSTO", 1, APIERR_MEMFULL,
         [] {
             // The list starts with one entry to show that it is emptied even when the reading
             // fails.
             GS::Array<Bim::BimStory> stories;
             stories.Push(Bim::BimStory{});
             GSErrCode err = GetStories(stories);
             EXPECT_EQ(stories.GetSize(), 0u);
             return err;
         },
         {"Error: Cannot get storys information: APIERR_MEMFULL"}},
        {"offset", "ACAPI_Database/GOFF", 1, APIERR_BADDATABASE,
         [] {
             API_Coord offset{};
             return GetDbOffset(offset);
         },
         {"Error: APIDb_GetOffsetID: APIERR_BADDATABASE"}},
        {"level", "ACAPI_Environment/CSTO", 1, APIERR_BADINDEX, [] { return SetStoryLevel(0, 1.0); },
         {"Error: Cannot change story level: APIERR_BADINDEX"}},
        {"rename", "ACAPI_Environment/CSTO", 1, APIERR_READONLY,
         [] { return RenameStory(0, GS::UniString("X", GS::CC_UTF8)); },
         {"Error: Cannot change story name: APIERR_READONLY"}},
        {"insert: settings", "ACAPI_Environment/GSTO", 1, APIERR_GENERAL,
         [] {
             // Inserting first reads the story settings and then sends the change. This case fails
             // the reading, the next one the change, and each has its own message.
             Int16 index = 0;
             return InsertStory(3.0, GS::UniString("X", GS::CC_UTF8), APIStory_InsAbove, index);
         },
         {"Error: Cannot get storys information: APIERR_GENERAL"}},
        {"insert: command", "ACAPI_Environment/CSTO", 1, APIERR_REFUSEDCMD,
         [] {
             Int16 index = 0;
             return InsertStory(-3.0, GS::UniString("X", GS::CC_UTF8), APIStory_InsBelow, index);
         },
         {"Error: Cannot change story: APIERR_REFUSEDCMD"}},
        {"delete", "ACAPI_Environment/CSTO", 1, APIERR_NOTEDITABLE, [] { return DeleteStory(1); },
         {"Error: Cannot delete story: APIERR_NOTEDITABLE"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Stories, log and injected faults are all reset, as the cases share one host and a
        // leftover fault could hit the next call.
        SetHostStories({{0, "G", 0.0}, {1, "T", 3.0}});
        State().commandLog.Clear();
        Calls().ClearFaults();
        Calls().FailOn(c.call, c.error, c.nth);
        EXPECT_EQ(c.run(), c.error);
        EXPECT_EQ(LogLines(), c.log);
        // A failed command must leave no partial change behind, neither a new level or name nor an
        // added or missing story.
        EXPECT_EQ(HostStories(), (std::vector<HostStory>{{0, "G", 0.0}, {1, "T", 3.0}}));
    }
}

}  // namespace
