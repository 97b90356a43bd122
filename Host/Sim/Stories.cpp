/*
 * Keeps the list of stories and carries out the story commands that arrive through the environment
 * service. ChangeStorySettings picks a StoryStore method by the action; inserting and removing use
 * Shift to renumber the stories, their elements and the current story, and then Renumber to sort
 * the list. Indices must stay ascending and without gaps, since a story's position in the list is
 * its index minus the lowest one. Each command except GoTo records a change when it succeeds.
 */
#include "Stories.hpp"

#include "Elements.hpp"
#include "GS/TypedHandles.hpp"
#include "Services.hpp"
#include "Undo.hpp"

#include <algorithm>

namespace Sim {

namespace {

constexpr size_t kNameUnits = 255;  // a story name holds at most this many UTF-16 units

// Stops at the first null or after 255 units, so a buffer without a null is not read past its end.
std::u16string NameOf(const char16_t (&units)[256])
{
    size_t n = 0;
    while (n < kNameUnits && units[n] != u'\0') ++n;
    return std::u16string(units, n);
}

std::string Describe(Int16 index) { return "story " + std::to_string(index); }

}  // namespace

StoryStore& GetStories() { return Current().Get<StoryStore>(); }

StoryStore::StoryStore() { stories.push_back(SimStory{0, 0.0, u"Ground Floor"}); }

SimStory* StoryStore::Find(Int32 index)
{
    if (!Has(index)) return nullptr;
    // With stories -1 to 2, index 0 lies at position 0 - (-1) = 1.
    return &stories[static_cast<size_t>(index - Lowest())];
}

void StoryStore::Reset(Int16 first, const std::vector<SimStory>& levels)
{
    // An empty list is ignored, because Lowest and Highest read the first and last story and need
    // at least one.
    if (levels.empty()) return;
    stories = levels;
    // Overwrites whatever indices the levels came with: first = -1 and three levels give -1, 0 and
    // 1.
    for (size_t i = 0; i < stories.size(); ++i) stories[i].index = static_cast<Int16>(first + static_cast<Int16>(i));
    if (!Has(current)) current = Lowest();
}

void StoryStore::Renumber()
{
    // Inserting puts the new story at the end of the list; sorting makes the first and last
    // entries the lowest and highest again.
    std::sort(stories.begin(), stories.end(), [](const SimStory& a, const SimStory& b) { return a.index < b.index; });
}

void StoryStore::Shift(Int16 from, bool upward, Int16 step)
{
    // The story at from moves too: upward from 2 takes 2, 3 and so on, downward from -1 takes -1,
    // -2 and so on.
    const auto beyond = [&](Int32 index) { return upward ? index >= from : index <= from; };
    for (SimStory& s : stories)
        if (beyond(s.index)) s.index = static_cast<Int16>(s.index + step);
    ElementStore& elements = GetElements();
    for (const API_Guid& guid : elements.All()) {
        SimElement* e = elements.Find(guid);
        if (!beyond(e->record.header.floorInd)) continue;
        // Has to come before the write, while the record still holds the old floor.
        elements.WillChange(guid);
        e->record.header.floorInd = static_cast<Int16>(e->record.header.floorInd + step);
    }
    // The current index moves with its story, so the same story stays current.
    if (beyond(current)) current = static_cast<Int16>(current + step);
}

GSErrCode StoryStore::InsertAbove(Int16 index, double elevation, const std::u16string& name, Int16& newIndex)
{
    if (!Has(index)) return APIERR_BADINDEX;
    // Above a story at or over 0 the new one takes the next index up; above a
    // story below 0 it takes that story's index and pushes it (and those under it) down.
    newIndex = index >= 0 ? static_cast<Int16>(index + 1) : index;
    // With stories -2 to 2, inserting above 1 makes the new story 2 and the old 2 becomes 3.
    // Inserting above -1 makes the new story -1, and the old -1 and -2 become -2 and -3.
    if (index >= 0) Shift(newIndex, true, +1);
    else Shift(newIndex, false, -1);
    // Added only after the shift, which would otherwise move the new story as well.
    stories.push_back(SimStory{newIndex, elevation, name.substr(0, kNameUnits)});
    Renumber();
    RecordChange("insert " + Describe(newIndex));
    return NoError;
}

GSErrCode StoryStore::InsertBelow(Int16 index, double elevation, const std::u16string& name, Int16& newIndex)
{
    if (!Has(index)) return APIERR_BADINDEX;
    // Mirrors InsertAbove: below a story at or under 0 the new one takes the next index down,
    // while below a story over 0 it takes that story's index and pushes it and those over it up.
    // Below 2, the new story is 2 and the old 2 becomes 3.
    newIndex = index <= 0 ? static_cast<Int16>(index - 1) : index;
    if (index <= 0) Shift(newIndex, false, -1);
    else Shift(newIndex, true, +1);
    stories.push_back(SimStory{newIndex, elevation, name.substr(0, kNameUnits)});
    Renumber();
    RecordChange("insert " + Describe(newIndex));
    return NoError;
}

GSErrCode StoryStore::Remove(Int16 index)
{
    if (!Has(index)) return APIERR_BADINDEX;
    if (stories.size() == 1) return APIERR_REFUSEDCMD;  // a project keeps one story
    // The elements go before any renumbering, while floorInd still names the story being removed;
    // after the shift a neighbour may carry the same index.
    ElementStore& elements = GetElements();
    for (const API_Guid& guid : elements.All()) {
        const SimElement* e = elements.Find(guid);
        if (e != nullptr && e->record.header.floorInd == index) elements.Delete(guid);
    }
    stories.erase(stories.begin() + (index - Lowest()));
    RecordChange("delete " + Describe(index));
    // The stories beyond it close the gap, towards story 0; for story 0 those
    // above it, or those below when it was the highest.
    const bool above = index > 0 || (index == 0 && Highest() > 0);
    if (above) Shift(static_cast<Int16>(index + 1), true, -1);
    else Shift(static_cast<Int16>(index - 1), false, +1);
    Renumber();
    // Needed when the current story was removed at an end of the range: deleting 2 from 0..2 while
    // on it leaves 0..1, so story 0 becomes current.
    if (!Has(current)) current = Lowest();
    return NoError;
}

GSErrCode StoryStore::Rename(Int16 index, const std::u16string& name)
{
    SimStory* s = Find(index);
    if (s == nullptr) return APIERR_BADINDEX;
    s->name = name.substr(0, kNameUnits);
    RecordChange("rename " + Describe(index));
    return NoError;
}

GSErrCode StoryStore::SetElevation(Int16 index, double elevation)
{
    SimStory* s = Find(index);
    if (s == nullptr) return APIERR_BADINDEX;
    s->level = elevation;
    RecordChange("set elevation of " + Describe(index));
    return NoError;
}

GSErrCode StoryStore::GoTo(Int16 index)
{
    if (!Has(index)) return APIERR_BADINDEX;
    current = index;
    return NoError;
}

namespace {

GSErrCode GetStorySettings(void* p1, void*, void*)
{
    if (p1 == nullptr) return APIERR_BADPARS;
    const StoryStore& store = GetStories();
    std::vector<API_StoryType> entries;
    entries.reserve(store.All().size());
    for (const SimStory& s : store.All()) {
        API_StoryType entry{};
        entry.index = s.index;
        entry.level = s.level;
        // The entry starts zeroed, so a name shorter than the buffer is followed by a null. Names
        // set by the commands have at most 255 units.
        std::copy(s.name.begin(), s.name.end(), entry.uName);
        entries.push_back(entry);
    }
    // Built before the caller's struct is touched, so running out of memory leaves that struct as
    // it was. On success the handle goes out through info->data.
    API_StoryType** data = GS::HandleFromItems(entries);
    if (data == nullptr) return APIERR_MEMFULL;
    API_StoryInfo* info = static_cast<API_StoryInfo*>(p1);
    *info = API_StoryInfo{};
    info->firstStory = store.Lowest();
    info->lastStory = store.Highest();
    info->actStory = store.Current();
    info->data = data;
    return NoError;
}

GSErrCode ChangeStorySettings(void* p1, void*, void*)
{
    if (p1 == nullptr) return APIERR_BADPARS;
    const API_StoryCmdType& cmd = *static_cast<const API_StoryCmdType*>(p1);
    StoryStore& store = GetStories();
    // Receives the new story's index, which this service does not pass back to the caller.
    Int16 made = 0;
    switch (cmd.action) {
        case APIStory_Delete: return store.Remove(cmd.index);
        case APIStory_InsAbove: return store.InsertAbove(cmd.index, cmd.elevation, NameOf(cmd.uName), made);
        case APIStory_InsBelow: return store.InsertBelow(cmd.index, cmd.elevation, NameOf(cmd.uName), made);
        case APIStory_GoTo: return store.GoTo(cmd.index);
        case APIStory_Rename: return store.Rename(cmd.index, NameOf(cmd.uName));
        case APIStory_SetElevation: return store.SetElevation(cmd.index, cmd.elevation);
    }
    // Reached for an action that is none of the commands above.
    return APIERR_BADPARS;
}

// These objects exist for their constructors, which register the handlers when the program starts.
ServiceRegistration getStories(ServiceGroup::Environment, APIEnv_GetStorySettingsID, &GetStorySettings);
ServiceRegistration changeStories(ServiceGroup::Environment, APIEnv_ChangeStorySettingsID, &ChangeStorySettings);
ServiceRegistration getOffset(ServiceGroup::Database, APIDb_GetOffsetID, [](void* p1, void*, void*) {
    if (p1 == nullptr) return APIERR_BADPARS;
    *static_cast<API_Coord*>(p1) = GetStories().databaseOffset;
    return NoError;
});

}  // namespace

}  // namespace Sim
