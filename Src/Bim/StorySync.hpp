// Bringing the host's stories in line with the levels of an incoming document,
// matched by uniqueId (the host story index): stories without a level are
// deleted unless an element stands on them (those are kept with a warning and
// count as kept below), matched ones get the level's elevation and name, and levels beyond the
// host's range are inserted. The whole plan is checked against the host's
// renumbering before any change; a plan that would leave a story or a new level
// on another index than its uniqueId is refused with 12 and changes nothing.
#pragma once
#include "Bim/BimProject.hpp"
#include "Bim/BimStory.hpp"
#include "GS/Array.hpp"

// 0, a host error of a story command (stories changed before it stay changed) or
// of reading the elements on the stories to delete,
// APIERR_GENERAL for a new story that the host put on another index, or 12 for a
// refused plan.
GSErrCode UpdateStories(const Bim::BimProject& document);
GSErrCode UpdateStories(const GS::Array<Bim::BimStory>& levels);
