// The project's stories: a contiguous range of indices around story 0, each with
// an elevation and a name. Inserting or deleting a story renumbers the stories
// beyond it, away from story 0, and moves the elements on them with their story;
// the elements of a deleted story go with it. Also the plan's database offset.
#pragma once
#include "Host.hpp"

#include <string>
#include <vector>

namespace Sim {

struct SimStory {
    Int16 index = 0;
    double level = 0.0;    // elevation, metres
    std::u16string name;   // empty: unnamed
};

class StoryStore : public CopyableComponent<StoryStore> {
public:
    // A new project holds story 0, "Ground Floor", at elevation 0.
    StoryStore();

    // Lowest first.
    const std::vector<SimStory>& All() const { return stories; }
    Int16 Lowest() const { return stories.front().index; }
    Int16 Highest() const { return stories.back().index; }
    bool Has(Int32 index) const { return index >= Lowest() && index <= Highest(); }
    SimStory* Find(Int32 index);
    Int16 Current() const { return current; }

    // Replaces all stories by indices first..first+levels-1 (tests and fixtures; no journal entry).
    void Reset(Int16 first, const std::vector<SimStory>& levels);

    // The story commands. Each gives 0 or a host error; the story index of a new
    // story comes back in newIndex.
    GSErrCode InsertAbove(Int16 index, double elevation, const std::u16string& name, Int16& newIndex);
    GSErrCode InsertBelow(Int16 index, double elevation, const std::u16string& name, Int16& newIndex);
    GSErrCode Remove(Int16 index);
    GSErrCode Rename(Int16 index, const std::u16string& name);
    GSErrCode SetElevation(Int16 index, double elevation);
    GSErrCode GoTo(Int16 index);

    API_Coord databaseOffset{0.0, 0.0};

private:
    // The stories from the index on, upward (or downward), move by step, with their elements.
    void Shift(Int16 from, bool upward, Int16 step);
    void Renumber();

    std::vector<SimStory> stories;
    Int16 current = 0;
};

StoryStore& GetStories();

}  // namespace Sim
