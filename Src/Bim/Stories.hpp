// The host's stories: reading them as document levels, the single story
// commands, and the check read of the database offset. Every operation gives 0 or
// the host error, which it has logged by name.
#pragma once
#include "Api/ACAPI.hpp"
#include "Bim/BimStory.hpp"
#include "GS/Array.hpp"

// The stories from the lowest to the highest; an unnamed one gets "<index>. Story"
// with hasName false.
GSErrCode GetStories(GS::Array<Bim::BimStory>& stories);
GSErrCode GetDbOffset(API_Coord& offset);

// Elevations in metres; names keep their first 255 UTF-16 units.
GSErrCode SetStoryLevel(Int16 index, double elevation);
GSErrCode RenameStory(Int16 index, const GS::UniString& name);
// A new story above the highest (APIStory_InsAbove) or below the lowest (any other
// action); index becomes the new story's index (highest + 1 or lowest - 1).
GSErrCode InsertStory(double elevation, const GS::UniString& name, API_StoryCmdID action, Int16& index);
GSErrCode DeleteStory(Int16 index);
