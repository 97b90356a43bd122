#include "AddonState.hpp"

namespace {

AddonState state;

}  // namespace

AddonState& State() { return state; }

void ResetAddonState() { state = AddonState(); }
