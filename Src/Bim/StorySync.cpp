#include "StorySync.hpp"

#include "Bim/Stories.hpp"
#include "Api/ACAPI.hpp"
#include "GS/HashTable.hpp"
#include "Pellam/Base/Log.hpp"
#include "Pellam/Base/RequestStatus.hpp"
#include "Pellam/Base/Units.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

std::string Text(const GS::UniString& name) { return name.ToCStr(GS::CC_Default); }

// What the synchronisation will do, worked out from the host's stories and the
// document's levels before anything changes.
struct StoryPlan {
    std::vector<UIndex> kept;                    // host story positions with a level
    std::vector<UIndex> levelOfKept;             // the matching level positions
    std::vector<UIndex> occupied;                // host story positions without a level that elements stand on
    std::vector<UIndex> deleteNegative;          // host story positions, lowest first
    std::vector<UIndex> deleteNonNegative;       // host story positions, lowest first
    std::vector<UIndex> insertAbove;             // level positions, by ascending uniqueId
    std::vector<UIndex> insertBelow;             // level positions, by ascending uniqueId
    std::vector<UIndex> unplaceable;             // new levels inside the host's range
};

StoryPlan MakePlan(const GS::Array<Bim::BimStory>& host, const GS::Array<Bim::BimStory>& levels)
{
    // A repeated uniqueId keeps its first level.
    GS::HashTable<Int16, UIndex> levelById;
    for (UIndex i = 0; i < levels.GetSize(); ++i) levelById.Add(levels[i].GetUniqueId(), i);

    StoryPlan plan;
    GS::HashTable<Int16, UIndex> hostById;
    Int16 lowest = 0, highest = 0;
    for (UIndex p = 0; p < host.GetSize(); ++p) {
        const Int16 index = host[p].GetUniqueId();
        hostById.Add(index, p);
        lowest = std::min(lowest, index);
        highest = std::max(highest, index);
        if (const UIndex* level = levelById.GetPtr(index)) {
            plan.kept.push_back(p);
            plan.levelOfKept.push_back(*level);
        } else {
            (index < 0 ? plan.deleteNegative : plan.deleteNonNegative).push_back(p);
        }
    }
    const auto byIndex = [&](UIndex a, UIndex b) { return host[a].GetUniqueId() < host[b].GetUniqueId(); };
    std::sort(plan.deleteNegative.begin(), plan.deleteNegative.end(), byIndex);
    std::sort(plan.deleteNonNegative.begin(), plan.deleteNonNegative.end(), byIndex);

    for (UIndex i = 0; i < levels.GetSize(); ++i) {
        const Int16 id = levels[i].GetUniqueId();
        if (levelById.Get(id) != i || hostById.ContainsKey(id)) continue;
        if (id < lowest) plan.insertBelow.push_back(i);
        else if (id > highest) plan.insertAbove.push_back(i);
        else plan.unplaceable.push_back(i);
    }
    const auto byId = [&](UIndex a, UIndex b) { return levels[a].GetUniqueId() < levels[b].GetUniqueId(); };
    std::sort(plan.insertAbove.begin(), plan.insertAbove.end(), byId);
    std::sort(plan.insertBelow.begin(), plan.insertBelow.end(), byId);
    return plan;
}

// The number of host elements, of any type, on each story. Read only when a story
// is to go: one list and one head per element.
GSErrCode CountElementsByStory(GS::HashTable<Int16, UInt32>& counts)
{
    API_ElemType all{};
    all.typeID = API_ZombieElemID;
    all.variationID = APIVarId_Generic;
    all.classificationID = APINULLGuid;
    GS::Array<API_Guid> guids;
    if (GSErrCode err = ACAPI_Element_GetElemList(&all, &guids, 0, nullptr)) {
        Log("Error: Cannot read the elements of the stories: ACAPI_Element_GetElemList: %s", GetErrorName(err));
        return err;
    }
    for (const API_Guid& guid : guids) {
        API_Elem_Head head{};
        head.guid = guid;
        if (GSErrCode err = ACAPI_Element_GetHeader(&head, 0)) {
            Log("Error: Cannot read the elements of the stories: ACAPI_Element_GetHeader: %s", GetErrorName(err));
            return err;
        }
        if (UInt32* count = counts.GetPtr(head.floorInd)) ++*count;
        else counts.Add(head.floorInd, 1);
    }
    return NoError;
}

// A story without a level that elements still stand on is kept: deleting it would
// take them with it, outside the undo step of the elements.
GSErrCode KeepOccupiedStories(StoryPlan& plan, const GS::Array<Bim::BimStory>& host)
{
    if (plan.deleteNegative.empty() && plan.deleteNonNegative.empty()) return NoError;
    GS::HashTable<Int16, UInt32> counts;
    if (GSErrCode err = CountElementsByStory(counts)) return err;
    for (std::vector<UIndex>* list : {&plan.deleteNegative, &plan.deleteNonNegative}) {
        std::vector<UIndex> free;
        for (UIndex p : *list) {
            const UInt32* count = counts.GetPtr(host[p].GetUniqueId());
            if (count == nullptr) {
                free.push_back(p);
                continue;
            }
            Log("Warning: Story kept, %u elements stand on it: '%s' #%d", static_cast<unsigned>(*count),
                Text(host[p].GetName()).c_str(), host[p].GetUniqueId());
            plan.occupied.push_back(p);
        }
        list->swap(free);
    }
    return NoError;
}

void LogRefusedLevel(const Bim::BimStory& level)
{
    Log("Error: Story synchronisation refused: level '%s' #%d does not continue the kept stories",
        Text(level.GetName()).c_str(), level.GetUniqueId());
}

// The host closes the gap of a deleted story by moving the stories beyond it, away
// from story 0, one step towards it (for story 0 itself, those of one side), and
// puts a new story next to the one it is inserted at, moving those beyond it away
// from story 0. So every kept story keeps its index only when the deletions lie
// beyond the kept range on each side and do not take story 0 from under it; and a
// new level gets its uniqueId only when it continues the kept range one by one,
// on a side that reaches story 0.
bool PlanKeepsEveryIndex(const StoryPlan& plan, const GS::Array<Bim::BimStory>& host,
                         const GS::Array<Bim::BimStory>& levels)
{
    // The stories that stay: those with a level and those elements stand on.
    const bool anyKept = !plan.kept.empty() || !plan.occupied.empty();
    Int32 keptLow = 0, keptHigh = 0;
    UIndex lowPosition = 0, highPosition = 0;
    bool first = true;
    for (const std::vector<UIndex>* list : {&plan.kept, &plan.occupied}) {
        for (UIndex p : *list) {
            const Int32 index = host[p].GetUniqueId();
            if (first || index < keptLow) {
                keptLow = index;
                lowPosition = p;
            }
            if (first || index > keptHigh) {
                keptHigh = index;
                highPosition = p;
            }
            first = false;
        }
    }

    const auto deletionsKeepIndices = [&](const std::vector<UIndex>& list) {
        if (!anyKept) return true;
        for (UIndex p : list) {
            const Int32 d = host[p].GetUniqueId();
            const bool moves = (d > 0 && keptHigh > d) || (d < 0 && keptLow < d) || d == 0;
            if (!moves) continue;
            const Bim::BimStory& kept = host[d < 0 ? lowPosition : highPosition];
            Log("Error: Story synchronisation refused: deleting '%s' #%d would move story '%s' #%d",
                Text(host[p].GetName()).c_str(), d, Text(kept.GetName()).c_str(), kept.GetUniqueId());
            return false;
        }
        return true;
    };
    if (!deletionsKeepIndices(plan.deleteNegative) || !deletionsKeepIndices(plan.deleteNonNegative)) return false;

    if (!plan.unplaceable.empty()) {
        LogRefusedLevel(levels[plan.unplaceable.front()]);
        return false;
    }
    Int32 next = keptHigh + 1;
    for (UIndex i : plan.insertAbove) {
        if (!anyKept || keptHigh < 0 || levels[i].GetUniqueId() != next++) {
            LogRefusedLevel(levels[i]);
            return false;
        }
    }
    next = keptLow - 1;
    for (auto it = plan.insertBelow.rbegin(); it != plan.insertBelow.rend(); ++it) {
        if (!anyKept || keptLow > 0 || levels[*it].GetUniqueId() != next--) {
            LogRefusedLevel(levels[*it]);
            return false;
        }
    }
    return true;
}

GSErrCode ApplyLevelAndName(const Bim::BimStory& story, const Bim::BimStory& level)
{
    const std::string name = Text(story.GetName());
    const int index = story.GetUniqueId();
    if (std::fabs(level.GetLevel() - story.GetLevel()) > Units::kValueTolerance) {
        if (GSErrCode err = SetStoryLevel(story.GetUniqueId(), level.GetLevel())) {
            Log("Error: Story change level failed: '%s' #%d", name.c_str(), index);
            return err;
        }
        Log("Info: Story change level success: '%s' #%d", name.c_str(), index);
    }
    if (!(level.GetName() == story.GetName())) {
        if (GSErrCode err = RenameStory(story.GetUniqueId(), level.GetName())) {
            Log("Error: Story change name failed: '%s' #%d", name.c_str(), index);
            return err;
        }
        Log("Info: Story change name to '%s' success: '%s' #%d", Text(level.GetName()).c_str(), name.c_str(),
            index);
    }
    return NoError;
}

void DeleteUnmatched(const Bim::BimStory& story, bool negative)
{
    const std::string name = Text(story.GetName());
    const int index = story.GetUniqueId();
    GSErrCode err = DeleteStory(story.GetUniqueId());
    if (err == NoError) Log("Info: Story delete success: '%s' #%d", name.c_str(), index);
    else if (negative) Log("Error: Story delete failed: '%s' #%d", name.c_str(), index);
    else Log("Error: Story delete failed: '%s' #%d #%s", name.c_str(), index, GetErrorName(err));
}

GSErrCode CreateLevel(const Bim::BimStory& level, API_StoryCmdID action)
{
    const std::string name = Text(level.GetName());
    Int16 made = 0;
    if (GSErrCode err = InsertStory(level.GetLevel(), level.GetName(), action, made)) {
        Log("Error: Story create failed: '%s' #%d", name.c_str(), level.GetUniqueId());
        return err;
    }
    if (made != level.GetUniqueId()) return APIERR_GENERAL;
    Log("Info: Story create success: '%s' #%d", name.c_str(), level.GetUniqueId());
    return NoError;
}

}  // namespace

GSErrCode UpdateStories(const Bim::BimProject& document) { return UpdateStories(document.levels); }

GSErrCode UpdateStories(const GS::Array<Bim::BimStory>& levels)
{
    GS::Array<Bim::BimStory> host;
    if (GSErrCode err = GetStories(host)) return err;

    StoryPlan plan = MakePlan(host, levels);
    if (GSErrCode err = KeepOccupiedStories(plan, host)) return err;
    if (!PlanKeepsEveryIndex(plan, host, levels)) return StatusCode(Status::Attribute);

    for (size_t k = 0; k < plan.kept.size(); ++k)
        if (GSErrCode err = ApplyLevelAndName(host[plan.kept[k]], levels[plan.levelOfKept[k]])) return err;

    // Away from story 0: the lowest first below it, the highest first above.
    for (UIndex p : plan.deleteNegative) DeleteUnmatched(host[p], true);
    for (auto it = plan.deleteNonNegative.rbegin(); it != plan.deleteNonNegative.rend(); ++it)
        DeleteUnmatched(host[*it], false);

    for (UIndex i : plan.insertAbove)
        if (GSErrCode err = CreateLevel(levels[i], APIStory_InsAbove)) return err;
    for (auto it = plan.insertBelow.rbegin(); it != plan.insertBelow.rend(); ++it)
        if (GSErrCode err = CreateLevel(levels[*it], APIStory_InsBelow)) return err;
    return NoError;
}
