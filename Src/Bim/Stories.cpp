#include "Stories.hpp"

#include "GS/TypedHandles.hpp"
#include "Pellam/Base/Log.hpp"

#include <cstdio>

namespace {

// One less than the 256 units of the name buffer, which leaves room for the terminator.
constexpr size_t kStoryNameUnits = 255;

// The story settings; the handle is freed when this goes.
class StorySettings {
public:
    // Zeroing info gives the destructor a null handle, not a stray pointer, when Read has not
    // filled it.
    StorySettings() : info{} {}
    ~StorySettings() { GS::KillTypedHandle(info.data); }
    // A copy would hold the same handle and free it a second time.
    StorySettings(const StorySettings&) = delete;
    StorySettings& operator=(const StorySettings&) = delete;

    GSErrCode Read()
    {
        GSErrCode err = ACAPI_Environment(APIEnv_GetStorySettingsID, &info, nullptr, nullptr);
        if (err != NoError) Log("Error: Cannot get storys information: %s", GetErrorName(err));
        return err;
    }
    Int16 Lowest() const { return info.firstStory; }
    Int16 Highest() const { return info.lastStory; }
    // The entries of the range that the handle really holds.
    GSSize Count() const
    {
        // Stories -2 to 5 give 5 + 2 + 1 = 8 entries; if the handle holds only 6, the count is 6.
        // A reversed range counts as 0.
        const GSSize range = static_cast<GSSize>(info.lastStory) - info.firstStory + 1;
        const GSSize held = GS::HandleItemCount(info.data);
        return range < 0 ? 0 : (held < range ? held : range);
    }
    // Takes a position counted from 0, not a story index, and does no check: it must be below
    // Count().
    const API_StoryType& Entry(GSSize position) const { return (*info.data)[position]; }

private:
    API_StoryInfo info;
};

GS::UniString EntryName(const API_StoryType& entry)
{
    // The array size bounds the scan, so a name that fills the buffer without a terminator is
    // still read correctly.
    size_t n = 0;
    while (n < sizeof(entry.uName) / sizeof(entry.uName[0]) && entry.uName[n] != u'\0') ++n;
    return GS::UniString(std::u16string(entry.uName, n));
}

void CopyName(const GS::UniString& name, char16_t (&target)[256])
{
    const std::u16string& units = name.Units();
    const size_t n = units.size() < kStoryNameUnits ? units.size() : kStoryNameUnits;
    units.copy(target, n);
    target[n] = u'\0';
}

GSErrCode RunStoryCommand(const API_StoryCmdType& cmd)
{
    // The environment call takes a non-const pointer, hence the cast.
    return ACAPI_Environment(APIEnv_ChangeStorySettingsID, const_cast<API_StoryCmdType*>(&cmd), nullptr, nullptr);
}

}  // namespace

GSErrCode GetStories(GS::Array<Bim::BimStory>& stories)
{
    // Cleared before the read, so a failure leaves an empty list and no old stories.
    stories.Clear();
    StorySettings settings;
    if (GSErrCode err = settings.Read()) return err;
    for (GSSize p = 0; p < settings.Count(); ++p) {
        const API_StoryType& entry = settings.Entry(p);
        Bim::BimStory story;
        GS::UniString name = EntryName(entry);
        if (name.GetLength() != 0) {
            story.SetName(name, true);
        } else {
            char made[32];
            // The number is made from the position: with the lowest story at -1, position 0 gives
            // "-1. Story" and position 2 gives "1. Story".
            std::snprintf(made, sizeof(made), "%d. Story", static_cast<int>(settings.Lowest() + p));
            story.SetName(GS::UniString(made), false);
        }
        story.SetLevel(entry.level);
        // The host's story index serves as the uniqueId, which is what the synchronisation matches
        // levels by.
        story.SetUniqueId(entry.index);
        stories.Push(story);
    }
    return NoError;
}

GSErrCode GetDbOffset(API_Coord& offset)
{
    GSErrCode err = ACAPI_Database(APIDb_GetOffsetID, &offset, nullptr, nullptr);
    if (err != NoError) Log("Error: APIDb_GetOffsetID: %s", GetErrorName(err));
    return err;
}

GSErrCode SetStoryLevel(Int16 index, double elevation)
{
    API_StoryCmdType cmd{};
    cmd.action = APIStory_SetElevation;
    cmd.index = index;
    cmd.elevation = elevation;
    GSErrCode err = RunStoryCommand(cmd);
    if (err != NoError) Log("Error: Cannot change story level: %s", GetErrorName(err));
    return err;
}

GSErrCode RenameStory(Int16 index, const GS::UniString& name)
{
    API_StoryCmdType cmd{};
    cmd.action = APIStory_Rename;
    cmd.index = index;
    CopyName(name, cmd.uName);
    GSErrCode err = RunStoryCommand(cmd);
    if (err != NoError) Log("Error: Cannot change story name: %s", GetErrorName(err));
    return err;
}

GSErrCode InsertStory(double elevation, const GS::UniString& name, API_StoryCmdID action, Int16& index)
{
    double neighbourLevel = 0.0;
    double height = 0.0;
    Int16 step = 0;
    {
        // The inner block frees the settings handle before the command below changes the stories.
        StorySettings settings;
        if (GSErrCode err = settings.Read()) return err;
        const bool above = action == APIStory_InsAbove;
        index = above ? settings.Highest() : settings.Lowest();
        const GSSize count = settings.Count();
        for (GSSize i = 0; i < count; ++i) {
            // The search starts at the end that is being extended, so the neighbour is normally
            // the first entry tried. If no entry carries the index, the neighbour's level stays
            // 0.0.
            const API_StoryType& entry = settings.Entry(above ? count - 1 - i : i);
            if (entry.index == index) {
                neighbourLevel = entry.level;
                break;
            }
        }
        // The distance to the neighbour, positive on either side: 9.0 above a highest story at 6.0
        // gives 3.0, and -3.0 below a lowest at 0.0 also gives 3.0.
        height = above ? elevation - neighbourLevel : neighbourLevel - elevation;
        step = above ? 1 : -1;
    }
    API_StoryCmdType cmd{};
    cmd.action = action;
    // The command names the existing neighbour, not the story to be made.
    cmd.index = index;
    cmd.height = height;
    cmd.elevation = elevation;
    if (name.GetLength() != 0) CopyName(name, cmd.uName);
    GSErrCode err = RunStoryCommand(cmd);
    if (err != NoError) {
        Log("Error: Cannot change story: %s", GetErrorName(err));
        return err;
    }
    // Moved on only after success: 4 becomes 5 above, -1 becomes -2 below. After a failed command
    // index still holds the neighbour's.
    index = static_cast<Int16>(index + step);
    return NoError;
}

GSErrCode DeleteStory(Int16 index)
{
    API_StoryCmdType cmd{};
    cmd.action = APIStory_Delete;
    cmd.index = index;
    GSErrCode err = RunStoryCommand(cmd);
    if (err != NoError) Log("Error: Cannot delete story: %s", GetErrorName(err));
    return err;
}
