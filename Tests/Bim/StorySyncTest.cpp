// Bringing the host's stories in line with a document's levels: what each plan
// does to the host, the lines it logs, the plans refused before any change, and
// host failures on the way.
#include "Bim/StoryTestSupport.hpp"
#include "Support/AddonFixture.hpp"

#include "Bim/StorySync.hpp"
#include "Pellam/Base/RequestStatus.hpp"

namespace {

using StoryTest::HostStories;
using StoryTest::HostStory;
using StoryTest::LogLines;
using StoryTest::SetHostStories;
using Stories = std::vector<HostStory>;
using Lines = std::vector<std::string>;

// Cases fill this by position, as in {1, "First", 3.5}, so the order of the fields matters to
// every table below.
struct Level {
    Int16 uniqueId;
    const char* name;
    double level;  // metres
};

// Order and duplicates pass through untouched, and some cases depend on that: one plan lists level
// 4 before level 3, another gives uniqueId 1 twice. Sorting or merging here would hide how
// UpdateStories itself deals with such plans.
GS::Array<Bim::BimStory> Levels(const std::vector<Level>& levels)
{
    GS::Array<Bim::BimStory> out;
    for (const Level& l : levels) {
        Bim::BimStory s;
        s.SetUniqueId(l.uniqueId);
        s.SetName(l.name, false);
        // The value is handed over in metres as it stands. The conversion from a document's
        // millimetres happens in BimProject::ReadLevels and is tested separately below.
        s.SetLevel(l.level);
        out.Push(s);
    }
    return out;
}

class StorySyncTest : public AddonFixture {};

// One host state, one plan and everything that must follow from it. The host list may not be
// empty, because SetHostStories takes the base index from its first entry, and its indices must
// run without gaps. The lists after and log are compared in full and in order, so an extra log
// line fails a case just as a missing one does.
struct Case {
    const char* what;
    Stories host;
    std::vector<Level> levels;
    GSErrCode result;
    Stories after;
    Lines log;
};

// Each case sets up its own host stories and empties the log, so cases can be added or reordered
// freely. The record of host calls is not cleared here, which lets a test count calls over its
// whole table afterwards.
void RunCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetHostStories(c.host);
        State().commandLog.Clear();
        EXPECT_EQ(UpdateStories(Levels(c.levels)), c.result);
        // HostStory compares levels with ==, not within a margin, so a level that should have been
        // left alone must still be the identical double.
        EXPECT_EQ(HostStories(), c.after);
        EXPECT_EQ(LogLines(), c.log);
    }
}

// The log fixes the order of work: level and name changes first, then deletions, then insertions.
// Deletions start at the index furthest from 0 on each side (-3, -2, then 2, 1), so no story that
// still has to be handled gets a new index meanwhile. Insertions run the other way, outwards from
// the kept stories (3, 4, then -1, -2), so each new one touches an existing one.
TEST_F(StorySyncTest, PlansThatKeepEveryIndexAreApplied)
{
    // Log lines quote the name the story had in the host before the change, hence 'F' #1 in the
    // line about renaming it to 'First'. The name with percent signs must come out unchanged in
    // both the host and the log, which would fail if it were ever used as a format string.
    RunCases({
        {"delete away from 0, re-level and rename the kept",
         {{-1, "B", -3.0}, {0, "G", 0.0}, {1, "F", 3.0}, {2, "S", 6.0}, {3, "R", 9.0}},
         {{0, "G", 0.0}, {1, "First", 3.5}},
         NoError,
         {{0, "G", 0.0}, {1, "First", 3.5}},
         {"Info: Story change level success: 'F' #1", "Info: Story change name to 'First' success: 'F' #1",
          "Info: Story delete success: 'B' #-1", "Info: Story delete success: 'R' #3",
          "Info: Story delete success: 'S' #2"}},
        {"delete several on each side",
         {{-3, "B3", -9.0}, {-2, "B2", -6.0}, {-1, "B1", -3.0}, {0, "G", 0.0}, {1, "F1", 3.0}, {2, "F2", 6.0}},
         {{-1, "B1", -3.0}, {0, "G", 0.0}},
         NoError,
         {{-1, "B1", -3.0}, {0, "G", 0.0}},
         {"Info: Story delete success: 'B3' #-3", "Info: Story delete success: 'B2' #-2",
          "Info: Story delete success: 'F2' #2", "Info: Story delete success: 'F1' #1"}},
        {"insert above and below",
         {{0, "G", 0.0}, {1, "F", 3.0}, {2, "S", 6.0}},
         {{-2, "B2", -6.0}, {-1, "B1", -3.0}, {0, "G", 0.0}, {1, "F", 3.0}, {2, "S", 6.0}, {4, "R", 12.0},
          {3, "T", 9.0}},
         NoError,
         {{-2, "B2", -6.0}, {-1, "B1", -3.0}, {0, "G", 0.0}, {1, "F", 3.0}, {2, "S", 6.0}, {3, "T", 9.0},
          {4, "R", 12.0}},
         {"Info: Story create success: 'T' #3", "Info: Story create success: 'R' #4",
          "Info: Story create success: 'B1' #-1", "Info: Story create success: 'B2' #-2"}},
        {"delete on top, insert below",
         {{-1, "B1", -3.0}, {0, "G", 0.0}, {1, "F", 3.0}},
         {{-2, "B2", -6.0}, {-1, "B1", -3.0}, {0, "G", 0.0}},
         NoError,
         {{-2, "B2", -6.0}, {-1, "B1", -3.0}, {0, "G", 0.0}},
         {"Info: Story delete success: 'F' #1", "Info: Story create success: 'B2' #-2"}},
        {"a repeated uniqueId keeps its first level",
         {{0, "G", 0.0}},
         {{0, "G", 0.0}, {1, "F", 3.0}, {1, "Other", 4.0}, {0, "Other", 1.0}},
         NoError,
         {{0, "G", 0.0}, {1, "F", 3.0}},
         {"Info: Story create success: 'F' #1"}},
        {"names are taken as they stand",
         {{0, "G", 0.0}},
         {{0, "100% %s %d", 0.0}},
         NoError,
         {{0, "100% %s %d", 0.0}},
         {"Info: Story change name to '100% %s %d' success: 'G' #0"}},
    });
}

TEST_F(StorySyncTest, StoriesThatElementsStandOnAreKept)
{
    struct OccupiedCase {
        const char* what;
        Stories host;
        std::vector<std::pair<API_ElemTypeID, Int16>> elements;  // type, story
        std::vector<Level> levels;
        GSErrCode result;
        Stories after;
        Lines log;
    };
    const OccupiedCase cases[] = {
        {"a wall and a roof on the top story",
         {{0, "G", 0.0}, {1, "F", 3.0}, {2, "R", 6.0}},
         {{API_WallID, 2}, {API_RoofID, 2}, {API_SlabID, 0}},
         {{0, "G", 0.0}, {1, "F", 3.0}},
         NoError,
         {{0, "G", 0.0}, {1, "F", 3.0}, {2, "R", 6.0}},
         {"Warning: Story kept, 2 elements stand on it: 'R' #2"}},
        {"an empty story beyond an occupied one still goes",
         {{-1, "B", -3.0}, {0, "G", 0.0}, {1, "F", 3.0}, {2, "R", 6.0}},
         {{API_ObjectID, 1}, {API_ObjectID, 1}, {API_DoorID, 1}},
         {{0, "G", 0.0}},
         NoError,
         {{0, "G", 0.0}, {1, "F", 3.0}},
         {"Warning: Story kept, 3 elements stand on it: 'F' #1", "Info: Story delete success: 'B' #-1",
          "Info: Story delete success: 'R' #2"}},
        {"a kept story that a deletion would renumber refuses the plan",
         {{0, "G", 0.0}, {1, "F", 3.0}, {2, "R", 6.0}},
         {{API_WallID, 2}},
         {{0, "G", 0.0}},
         StatusCode(Status::Attribute),
         {{0, "G", 0.0}, {1, "F", 3.0}, {2, "R", 6.0}},
         {"Warning: Story kept, 1 elements stand on it: 'R' #2",
          "Error: Story synchronisation refused: deleting 'F' #1 would move story 'R' #2"}},
        {"a new level continues the stories kept for their elements",
         {{0, "G", 0.0}, {1, "F", 3.0}},
         {{API_WallID, 1}},
         {{0, "G", 0.0}, {2, "T", 6.0}},
         NoError,
         {{0, "G", 0.0}, {1, "F", 3.0}, {2, "T", 6.0}},
         {"Warning: Story kept, 1 elements stand on it: 'F' #1", "Info: Story create success: 'T' #2"}},
    };
    for (const OccupiedCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (const API_Guid& guid : Elements().All())
            if (Elements().Find(guid) != nullptr) Elements().Delete(guid);
        SetHostStories(c.host);
        for (const auto& [type, story] : c.elements)
            Elements().Find(Elements().Create(type))->record.header.floorInd = story;
        State().commandLog.Clear();
        EXPECT_EQ(UpdateStories(Levels(c.levels)), c.result);
        EXPECT_EQ(HostStories(), c.after);
        EXPECT_EQ(LogLines(), c.log);
        EXPECT_EQ(Elements().All().size(), c.elements.size());
    }

    // Without the elements' stories nothing is deleted.
    SetHostStories({{0, "G", 0.0}, {1, "F", 3.0}});
    Calls().FailOn("ACAPI_Element_GetElemList", APIERR_GENERAL, 1);
    State().commandLog.Clear();
    EXPECT_EQ(UpdateStories(Levels({{0, "G", 0.0}})), APIERR_GENERAL);
    EXPECT_EQ(HostStories(), (Stories{{0, "G", 0.0}, {1, "F", 3.0}}));
    EXPECT_EQ(LogLines(), Lines{"Error: Cannot read the elements of the stories: ACAPI_Element_GetElemList: APIERR_GENERAL"});
}

// A level is rewritten when it differs by more than 1e-5 m, in either direction; a difference of
// exactly 1e-5 counts as unchanged and logs nothing. The host level is 0.0 in all three cases, so
// the difference is the literal itself and no rounding from a subtraction blurs the limit.
TEST_F(StorySyncTest, ElevationsChangeBeyondTheTolerance)
{
    RunCases({
        {"exactly 1e-5 m", {{0, "G", 0.0}}, {{0, "G", 1e-5}}, NoError, {{0, "G", 0.0}}, {}},
        {"1.1e-5 m",
         {{0, "G", 0.0}},
         {{0, "G", 1.1e-5}},
         NoError,
         {{0, "G", 1.1e-5}},
         {"Info: Story change level success: 'G' #0"}},
        {"1.1e-5 m below",
         {{0, "G", 0.0}},
         {{0, "G", -1.1e-5}},
         NoError,
         {{0, "G", -1.1e-5}},
         {"Info: Story change level success: 'G' #0"}},
    });
}

// A host story without a name is compared as if it were called "1. Story", built from its index. A
// plan that uses this made name therefore changes nothing, while a plan with an empty name does
// differ from it: the write takes place and is logged, although the host's name was empty before
// and stays so.
TEST_F(StorySyncTest, UnnamedStoriesCompareUnderTheirMadeName)
{
    RunCases({
        {"the made name leaves it unnamed", {{0, "G", 0.0}, {1, "", 3.0}}, {{0, "G", 0.0}, {1, "1. Story", 3.0}},
         NoError, {{0, "G", 0.0}, {1, "", 3.0}}, {}},
        {"an empty name is written",
         {{0, "G", 0.0}, {1, "", 3.0}},
         {{0, "G", 0.0}, {1, "", 3.0}},
         NoError,
         {{0, "G", 0.0}, {1, "", 3.0}},
         {"Info: Story change name to '' success: '1. Story' #1"}},
    });
}

TEST_F(StorySyncTest, PlansThatWouldMoveAStoryOrANewLevelAreRefusedBeforeAnyChange)
{
    // Each plan also re-levels story 0 and names a new story, which must not happen.
    RunCases({
        {"a gap above the top",
         {{0, "G", 0.0}, {1, "F", 3.0}, {2, "S", 6.0}},
         {{0, "G", 0.5}, {1, "F", 3.0}, {2, "S", 6.0}, {5, "R", 15.0}},
         StatusCode(Status::Attribute),
         {{0, "G", 0.0}, {1, "F", 3.0}, {2, "S", 6.0}},
         {"Error: Story synchronisation refused: level 'R' #5 does not continue the kept stories"}},
        {"a gap below the lowest",
         {{0, "G", 0.0}, {1, "F", 3.0}},
         {{-2, "B2", -6.0}, {0, "G", 0.5}, {1, "F", 3.0}},
         StatusCode(Status::Attribute),
         {{0, "G", 0.0}, {1, "F", 3.0}},
         {"Error: Story synchronisation refused: level 'B2' #-2 does not continue the kept stories"}},
        {"a deleted story under a kept one",
         {{0, "G", 0.0}, {1, "F", 3.0}, {2, "S", 6.0}, {3, "R", 9.0}},
         {{0, "G", 0.5}, {1, "F", 3.0}, {3, "R", 9.0}},
         StatusCode(Status::Attribute),
         {{0, "G", 0.0}, {1, "F", 3.0}, {2, "S", 6.0}, {3, "R", 9.0}},
         {"Error: Story synchronisation refused: deleting 'S' #2 would move story 'R' #3"}},
        {"a deleted story above a kept one below 0",
         {{-2, "B2", -6.0}, {-1, "B1", -3.0}, {0, "G", 0.0}},
         {{-2, "B2", -6.0}, {0, "G", 0.5}},
         StatusCode(Status::Attribute),
         {{-2, "B2", -6.0}, {-1, "B1", -3.0}, {0, "G", 0.0}},
         {"Error: Story synchronisation refused: deleting 'B1' #-1 would move story 'B2' #-2"}},
        {"story 0 deleted under kept ones",
         {{0, "G", 0.0}, {1, "F", 3.0}, {2, "S", 6.0}},
         {{1, "F", 3.5}, {2, "S", 6.0}},
         StatusCode(Status::Attribute),
         {{0, "G", 0.0}, {1, "F", 3.0}, {2, "S", 6.0}},
         {"Error: Story synchronisation refused: deleting 'G' #0 would move story 'S' #2"}},
        {"a new level above deleted top stories",
         {{0, "G", 0.0}, {1, "F", 3.0}, {2, "S", 6.0}, {3, "R", 9.0}},
         {{0, "G", 0.5}, {1, "F", 3.0}, {4, "N", 12.0}},
         StatusCode(Status::Attribute),
         {{0, "G", 0.0}, {1, "F", 3.0}, {2, "S", 6.0}, {3, "R", 9.0}},
         {"Error: Story synchronisation refused: level 'N' #4 does not continue the kept stories"}},
        {"new levels and no kept story",
         {{0, "G", 0.0}, {1, "F", 3.0}},
         {{2, "N", 6.0}},
         StatusCode(Status::Attribute),
         {{0, "G", 0.0}, {1, "F", 3.0}},
         {"Error: Story synchronisation refused: level 'N' #2 does not continue the kept stories"}},
        {"a level inside the range that no story holds",
         {{1, "F", 3.0}, {2, "S", 6.0}},
         {{0, "G", 0.0}, {1, "F", 3.5}, {2, "S", 6.0}},
         StatusCode(Status::Attribute),
         {{1, "F", 3.0}, {2, "S", 6.0}},
         {"Error: Story synchronisation refused: level 'G' #0 does not continue the kept stories"}},
        {"inserting above stories that are all below 0",
         {{-2, "B2", -6.0}, {-1, "B1", -3.0}},
         {{-2, "B2", -6.5}, {-1, "B1", -3.0}, {0, "G", 0.0}},
         StatusCode(Status::Attribute),
         {{-2, "B2", -6.0}, {-1, "B1", -3.0}},
         {"Error: Story synchronisation refused: level 'G' #0 does not continue the kept stories"}},
    });
    EXPECT_EQ(Calls().Count("ACAPI_Environment/CSTO"), 0);
}

// An empty plan is not refused, unlike one that has new levels but keeps no story. The stories go
// from the outside in until the host refuses to delete #0, the last one left. That failure is
// logged twice, once with the host's error and once with the story, and the result is still
// NoError.
TEST_F(StorySyncTest, WithoutLevelsEveryStoryIsDeletedAndTheHostsRefusalIsOnlyLogged)
{
    RunCases({
        {"no levels",
         {{-1, "B", -3.0}, {0, "G", 0.0}, {1, "F", 3.0}},
         {},
         NoError,
         {{0, "G", 0.0}},
         {"Info: Story delete success: 'B' #-1", "Info: Story delete success: 'F' #1",
          "Error: Cannot delete story: APIERR_REFUSEDCMD", "Error: Story delete failed: 'G' #0 #APIERR_REFUSEDCMD"}},
    });
}

TEST_F(StorySyncTest, TheDocumentsLevelsAreUsedInMillimetres)
{
    SetHostStories({{0, "G", 0.0}});
    Json::Value levels(Json::arrayValue);
    levels[0]["name"] = "G";
    levels[0]["uniqueId"] = 0;
    levels[0]["level"] = 0.0;
    levels[1]["name"] = "F";
    levels[1]["uniqueId"] = 1;
    levels[1]["level"] = 3200.0;
    Bim::BimProject document;
    ASSERT_EQ(document.ReadLevels(levels), Status::OK);
    EXPECT_EQ(UpdateStories(document), NoError);
    EXPECT_EQ(HostStories(), (Stories{{0, "G", 0.0}, {1, "F", 3.2}}));
}

// Host -1..1; the plan re-levels 0, renames 1, deletes -1 and inserts 2: the
// calls are GSTO (read), CSTO (level, name, delete), GSTO and CSTO (insert).
TEST_F(StorySyncTest, EachFailingStoryCallIsLoggedAndStopsWhereItMust)
{
    const Stories host = {{-1, "B", -3.0}, {0, "G", 0.0}, {1, "T", 3.0}};
    const std::vector<Level> levels = {{0, "G", 0.5}, {1, "Top", 3.0}, {2, "Roof", 6.0}};
    // The fault hits the nth use of the named call within one run. For CSTO, 1 is the elevation, 2
    // the name, 3 the deletion and 4 the insertion; for GSTO, 1 is the first read and 2 the read
    // before inserting. A change in the number or order of host calls shifts these numbers.
    const struct {
        const char* what;
        const char* call;
        int nth;
        GSErrCode error;
        GSErrCode result;
        Stories after;
        Lines log;
    } cases[] = {
        {"no failure", "none", 1, NoError, NoError,
         {{0, "G", 0.5}, {1, "Top", 3.0}, {2, "Roof", 6.0}},
         {"Info: Story change level success: 'G' #0", "Info: Story change name to 'Top' success: 'T' #1",
          "Info: Story delete success: 'B' #-1", "Info: Story create success: 'Roof' #2"}},
        {"reading the stories", "ACAPI_Environment/GSTO", 1, APIERR_MEMFULL, APIERR_MEMFULL, host,
         {"Error: Cannot get storys information: APIERR_MEMFULL"}},
        {"the elevation", "ACAPI_Environment/CSTO", 1, APIERR_BADINDEX, APIERR_BADINDEX, host,
         {"Error: Cannot change story level: APIERR_BADINDEX", "Error: Story change level failed: 'G' #0"}},
        {"the name", "ACAPI_Environment/CSTO", 2, APIERR_READONLY, APIERR_READONLY,
         {{-1, "B", -3.0}, {0, "G", 0.5}, {1, "T", 3.0}},
         {"Info: Story change level success: 'G' #0", "Error: Cannot change story name: APIERR_READONLY",
          "Error: Story change name failed: 'T' #1"}},
        {"the deletion", "ACAPI_Environment/CSTO", 3, APIERR_NOTEDITABLE, NoError,
         {{-1, "B", -3.0}, {0, "G", 0.5}, {1, "Top", 3.0}, {2, "Roof", 6.0}},
         {"Info: Story change level success: 'G' #0", "Info: Story change name to 'Top' success: 'T' #1",
          "Error: Cannot delete story: APIERR_NOTEDITABLE", "Error: Story delete failed: 'B' #-1",
          "Info: Story create success: 'Roof' #2"}},
        {"the settings of the insertion", "ACAPI_Environment/GSTO", 2, APIERR_GENERAL, APIERR_GENERAL,
         {{0, "G", 0.5}, {1, "Top", 3.0}},
         {"Info: Story change level success: 'G' #0", "Info: Story change name to 'Top' success: 'T' #1",
          "Info: Story delete success: 'B' #-1", "Error: Cannot get storys information: APIERR_GENERAL",
          "Error: Story create failed: 'Roof' #2"}},
        {"the insertion", "ACAPI_Environment/CSTO", 4, APIERR_REFUSEDCMD, APIERR_REFUSEDCMD,
         {{0, "G", 0.5}, {1, "Top", 3.0}},
         {"Info: Story change level success: 'G' #0", "Info: Story change name to 'Top' success: 'T' #1",
          "Info: Story delete success: 'B' #-1", "Error: Cannot change story: APIERR_REFUSEDCMD",
          "Error: Story create failed: 'Roof' #2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetHostStories(host);
        State().commandLog.Clear();
        // A fault left over from one case would otherwise be able to strike in the next one and
        // fail a different step from the one named.
        Calls().ClearFaults();
        // NoError marks the case without a fault, so its call name "none" and its count are never
        // used.
        if (c.error != NoError) Calls().FailOn(c.call, c.error, c.nth);
        EXPECT_EQ(UpdateStories(Levels(levels)), c.result);
        // Nothing is rolled back: after a failed rename, story 0 keeps its new level 0.5, and
        // after a failed insertion, story -1 stays deleted. A failed deletion is the one write
        // error that does not stop the run; 'Roof' is still inserted and the result is NoError.
        EXPECT_EQ(HostStories(), c.after);
        EXPECT_EQ(LogLines(), c.log);
    }
}

}  // namespace
