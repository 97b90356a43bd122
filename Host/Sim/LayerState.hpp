// The hidden and locked state of layers as element calls see it.
#pragma once
#include "Host.hpp"

namespace Sim {

struct LayerState {
    bool exists = false;  // a live layer of that index
    bool hidden = false;
    bool locked = false;
};

LayerState GetLayerState(API_AttributeIndex layer);
// Sets both flags of a live layer directly, the first layer included (tests and
// fixtures; no journal entry). False when there is no such layer.
bool SetLayerFlags(Int32 index, bool hidden, bool locked);
// APIERR_HIDDENLAY or APIERR_LOCKEDLAY for an element on such a layer; 0 otherwise.
// An index that names no layer does not stop a change of the element.
GSErrCode CheckLayerEditable(API_AttributeIndex layer);

}  // namespace Sim
