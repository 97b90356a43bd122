// Stories: the settings read, the story commands, and the renumbering that
// inserting and deleting make, away from story 0.
#include "Support/ModelFixture.hpp"

#include "GS/TypedHandles.hpp"
#include "Sim/HostFunctions.hpp"
#include "Sim/Stories.hpp"
#include "Sim/Undo.hpp"

#include <gtest/gtest.h>

namespace {

// Sends story commands through the simulated host's ACAPI_Environment call and reads the settings
// back by the same route. ReadStories turns the returned handle into plain vectors and Command
// fills one command record, so the tests compare simple values. Both helpers use Sim::Current(),
// which means a Sim::Host must be alive before they are called. A typical test lays out stories
// with ModelFixture::SetStories, issues a command and checks the numbering, the names or the story
// index kept in the elements.
struct Read {
    Int16 first = 0, last = 0;
    std::vector<std::pair<Int16, std::string>> stories;  // index, UTF-8 name
    std::vector<double> levels;
};

// Copies everything out before the handle is freed. It uses EXPECT because gtest's ASSERT macros
// return without a value and don't compile in a function that returns one.
Read ReadStories()
{
    API_StoryInfo info{};
    Read out;
    EXPECT_EQ(Sim::Current().Table().ACAPI_Environment(APIEnv_GetStorySettingsID, &info, nullptr, nullptr), NoError);
    out.first = info.firstStory;
    out.last = info.lastStory;
    for (GSSize i = 0; i < GS::HandleItemCount(info.data); ++i) {
        const API_StoryType& s = (*info.data)[i];
        out.stories.emplace_back(s.index, GS::UniString(s.uName).ToCStr(GS::CC_UTF8));
        out.levels.push_back(s.level);
    }
    // The handle belongs to the caller once the call has filled it in, so each read has to free
    // it.
    GS::KillTypedHandle(info.data);
    return out;
}

GSErrCode Command(API_StoryCmdID action, Int16 index, double elevation = 0.0, const char16_t* name = u"")
{
    API_StoryCmdType cmd{};
    cmd.action = action;
    cmd.index = index;
    cmd.elevation = elevation;
    // At most 255 units are copied into the zeroed record, so the last of its 256 units stays zero
    // and ends the name.
    for (size_t i = 0; name[i] != u'\0' && i < 255; ++i) cmd.uName[i] = name[i];
    return Sim::Current().Table().ACAPI_Environment(APIEnv_ChangeStorySettingsID, &cmd, nullptr, nullptr);
}

TEST(Stories, ANewProjectHasItsGroundFloorAndTheSettingsListEveryStoryLowestFirst)
{
    Sim::Host host(27);
    Read fresh = ReadStories();
    EXPECT_EQ(fresh.first, 0);
    EXPECT_EQ(fresh.last, 0);
    EXPECT_EQ(fresh.stories, (std::vector<std::pair<Int16, std::string>>{{0, "Ground Floor"}}));

    // The first argument is the index of the lowest story; the three entries become -1, 0 and 1,
    // and an empty name is kept as it is.
    ModelFixture::SetStories(-1, {{u"Basement", -3.0}, {u"", 0.0}, {u"Top", 3.5}});
    Read r = ReadStories();
    EXPECT_EQ(r.first, -1);
    EXPECT_EQ(r.last, 1);
    EXPECT_EQ(r.stories, (std::vector<std::pair<Int16, std::string>>{{-1, "Basement"}, {0, ""}, {1, "Top"}}));
    EXPECT_EQ(r.levels, (std::vector<double>{-3.0, 0.0, 3.5}));
    EXPECT_EQ(host.Table().ACAPI_Environment(APIEnv_GetStorySettingsID, nullptr, nullptr, nullptr), APIERR_BADPARS);
}

// Story 0 stays in place and the others shift away from it or towards it. Inserting above 0 makes
// the new story 1 and turns s1 into 2; inserting above -2 gives the new one -2 and pushes the old
// one to -3. Deleting 1 of 0..3 lowers s2 to 1, while deleting -1 of -3..0 raises s-2 to -1. When
// 0 itself goes, the story above takes its number, or the one below if nothing lies above.
TEST(Stories, InsertingAndDeletingRenumberAwayFromStoryZero)
{
    // Stories are named after their index before the command; "new" is the inserted one.
    const struct {
        const char* what;
        // first and count span the starting stories: -2 and 3 give -2, -1 and 0.
        Int16 first;
        int count;
        API_StoryCmdID action;
        Int16 index;
        std::vector<std::pair<Int16, std::string>> expected;
    } cases[] = {
        {"above the top", 0, 3, APIStory_InsAbove, 2, {{0, "s0"}, {1, "s1"}, {2, "s2"}, {3, "new"}}},
        {"above story 0", 0, 3, APIStory_InsAbove, 0, {{0, "s0"}, {1, "new"}, {2, "s1"}, {3, "s2"}}},
        {"below story 0", 0, 2, APIStory_InsBelow, 0, {{-1, "new"}, {0, "s0"}, {1, "s1"}}},
        {"below story 2", 0, 3, APIStory_InsBelow, 2, {{0, "s0"}, {1, "s1"}, {2, "new"}, {3, "s2"}}},
        {"above story -2", -2, 3, APIStory_InsAbove, -2, {{-3, "s-2"}, {-2, "new"}, {-1, "s-1"}, {0, "s0"}}},
        {"below the lowest", -1, 2, APIStory_InsBelow, -1, {{-2, "new"}, {-1, "s-1"}, {0, "s0"}}},
        {"delete story 1 of 0..3", 0, 4, APIStory_Delete, 1, {{0, "s0"}, {1, "s2"}, {2, "s3"}}},
        {"delete the top", 0, 3, APIStory_Delete, 2, {{0, "s0"}, {1, "s1"}}},
        {"delete story -1 of -3..0", -3, 4, APIStory_Delete, -1, {{-2, "s-3"}, {-1, "s-2"}, {0, "s0"}}},
        {"delete story 0 with stories above", -1, 3, APIStory_Delete, 0, {{-1, "s-1"}, {0, "s1"}}},
        {"delete story 0 as the top", -2, 3, APIStory_Delete, 0, {{-1, "s-2"}, {0, "s-1"}}},
    };
    for (const auto& c : cases) {
        // A fresh host for each case, so no numbering carries over from the case before.
        Sim::Host host(27);
        std::vector<std::pair<std::u16string, double>> levels;
        for (int i = 0; i < c.count; ++i) {
            const std::string name = "s" + std::to_string(c.first + i);
            // The names are plain ASCII, so widening them character by character gives valid
            // UTF-16.
            levels.emplace_back(std::u16string(name.begin(), name.end()), 3.0 * (c.first + i));
        }
        ModelFixture::SetStories(c.first, levels);
        ASSERT_EQ(Command(c.action, c.index, 42.0, u"new"), NoError) << c.what;
        Read r = ReadStories();
        EXPECT_EQ(r.stories, c.expected) << c.what;
        // The reported range must agree with the ends of the list, which is sorted lowest first.
        EXPECT_EQ(r.first, c.expected.front().first) << c.what;
        EXPECT_EQ(r.last, c.expected.back().first) << c.what;
    }
}

TEST(Stories, ElementsMoveWithTheirStoryAndGoWithADeletedOne)
{
    Sim::Host host(27);
    ModelFixture::SetStories(0, {{u"G", 0.0}, {u"1", 3.0}, {u"2", 6.0}});
    const API_Guid onGround = ModelFixture::AddWall({0, 0}, {1, 0}, 0);
    const API_Guid onFirst = ModelFixture::AddWall({0, 0}, {1, 0}, 1);
    // The door sits in the wall on story 1 and has to disappear with it, though the command names
    // only the story.
    const API_Guid door = ModelFixture::AddOpening(API_DoorID, onFirst, 0.5);
    const API_Guid onSecond = ModelFixture::AddObject(API_ObjectID, {0, 0}, 2);

    ASSERT_EQ(Command(APIStory_Delete, 1), NoError);
    Sim::ElementStore& elements = Sim::GetElements();
    EXPECT_EQ(elements.Find(onFirst), nullptr);
    EXPECT_EQ(elements.Find(door), nullptr);
    EXPECT_EQ(elements.Find(onGround)->record.header.floorInd, 0);
    // Story 2 became story 1, and its object followed.
    EXPECT_EQ(elements.Find(onSecond)->record.header.floorInd, 1);

    // The new story takes number 1 and pushes the one that held it back to 2, together with the
    // object.
    ASSERT_EQ(Command(APIStory_InsBelow, 1, 2.0, u"Mezzanine"), NoError);
    EXPECT_EQ(elements.Find(onSecond)->record.header.floorInd, 2);
    EXPECT_EQ(ReadStories().stories[1], (std::pair<Int16, std::string>{1, "Mezzanine"}));
}

TEST(Stories, RenameAndElevationAndTheirRefusals)
{
    Sim::Host host(27);
    ModelFixture::SetStories(0, {{u"G", 0.0}, {u"1", 3.0}});
    // The percent sign must survive as ordinary text, which it wouldn't if the name were used as a
    // format string.
    ASSERT_EQ(Command(APIStory_Rename, 1, 0.0, u"100% roof"), NoError);
    ASSERT_EQ(Command(APIStory_SetElevation, 1, 3.25), NoError);
    Read r = ReadStories();
    EXPECT_EQ(r.stories[1].second, "100% roof");
    EXPECT_DOUBLE_EQ(r.levels[1], 3.25);

    // A name that fills the whole record keeps its first 255 units.
    API_StoryCmdType cmd{};
    cmd.action = APIStory_Rename;
    cmd.index = 0;
    for (int i = 0; i < 256; ++i) cmd.uName[i] = u'x';  // no terminator within the record
    ASSERT_EQ(host.Table().ACAPI_Environment(APIEnv_ChangeStorySettingsID, &cmd, nullptr, nullptr), NoError);
    EXPECT_EQ(Sim::GetStories().Find(0)->name.size(), 255u);

    // Only stories 0 and 1 exist here, so 5, -1 and 2 are refused, one for each kind of command.
    EXPECT_EQ(Command(APIStory_Rename, 5, 0.0, u"x"), APIERR_BADINDEX);
    EXPECT_EQ(Command(APIStory_SetElevation, -1, 1.0), APIERR_BADINDEX);
    EXPECT_EQ(Command(APIStory_Delete, 2), APIERR_BADINDEX);
    // Index 0 is valid, so this refusal is about the unknown action.
    EXPECT_EQ(Command(static_cast<API_StoryCmdID>(9), 0), APIERR_BADPARS);
    ASSERT_EQ(Command(APIStory_Delete, 1), NoError);
    EXPECT_EQ(Command(APIStory_Delete, 0), APIERR_REFUSEDCMD);  // the last story stays
    // The part after the slash limits the fault to the story-changing selector, and 1 makes it hit
    // the next such call.
    host.GetCalls().FailOn("ACAPI_Environment/CSTO", APIERR_NOTMINE, 1);
    EXPECT_EQ(Command(APIStory_Rename, 0, 0.0, u"y"), APIERR_NOTMINE);
    // Still 255 units: with the injected fault the rename to "y" was never carried out.
    EXPECT_EQ(Sim::GetStories().Find(0)->name.size(), 255u);
}

TEST(Stories, TheDatabaseOffsetIsReadByItsSelector)
{
    Sim::Host host(24);
    // Set directly in the store, so the values read into the zeroed record below can only have
    // come through the call.
    Sim::GetStories().databaseOffset = API_Coord{12.5, -3.0};
    API_Coord offset{};
    ASSERT_EQ(host.Table().ACAPI_Database(APIDb_GetOffsetID, &offset, nullptr, nullptr), NoError);
    EXPECT_DOUBLE_EQ(offset.x, 12.5);
    EXPECT_DOUBLE_EQ(offset.y, -3.0);
}

}  // namespace
