// The command log by its former name, for code that has not moved to State() yet.
#pragma once
#include "AddonState.hpp"

extern GS::Array<GS::UniString>& commandLog;
