// The host's stories and the command log as plain values, for the story tests.
#pragma once
#include "Pellam/Base/AddonState.hpp"
#include "Sim/Stories.hpp"
#include "Support/LogText.hpp"

#include <ostream>
#include <string>
#include <vector>

namespace StoryTest {

struct HostStory {
    Int16 index;
    std::string name;  // UTF-8
    double level;
    bool operator==(const HostStory& o) const { return index == o.index && name == o.name && level == o.level; }
};
inline std::ostream& operator<<(std::ostream& os, const HostStory& s)
{
    return os << "{" << s.index << ", \"" << s.name << "\", " << s.level << "}";
}

inline std::vector<HostStory> HostStories()
{
    std::vector<HostStory> out;
    for (const Sim::SimStory& s : Sim::GetStories().All())
        out.push_back({s.index, GS::UniString(s.name).ToCStr(GS::CC_UTF8), s.level});
    return out;
}

// Replaces the host's stories by these (their indices must run one by one).
inline void SetHostStories(const std::vector<HostStory>& stories)
{
    std::vector<Sim::SimStory> sim;
    for (const HostStory& s : stories)
        sim.push_back(Sim::SimStory{s.index, s.level, GS::UniString(s.name.c_str(), GS::CC_UTF8).Units()});
    Sim::GetStories().Reset(stories.front().index, sim);
}

inline std::vector<std::string> LogLines() { return LogText::Lines(GS::CC_UTF8); }

}  // namespace StoryTest
