#include "Globals.hpp"

namespace {

AddonState state;

}  // namespace

AddonState& State() { return state; }

void ResetAddonState() { state = AddonState(); }

GS::Array<GS::UniString>& commandLog = state.commandLog;
