/*
 * Reads and sets the hidden and locked flags of layers, treating a deleted layer as missing, and
 * turns the flags into the error for an edit.
 */
#include "LayerState.hpp"

#include "Attributes.hpp"

namespace Sim {

LayerState GetLayerState(API_AttributeIndex layer)
{
    LayerState state;
    const SimAttribute* a = GetAttributes().Layers().At(ACAPI_AttributeIndexValue(layer));
    if (a == nullptr || a->deleted) return state;
    state.exists = true;
    state.hidden = (a->record.header.flags & APILay_Hidden) != 0;
    state.locked = (a->record.header.flags & APILay_Locked) != 0;
    return state;
}

bool SetLayerFlags(Int32 index, bool hidden, bool locked)
{
    SimAttribute* a = GetAttributes().Layers().At(index);
    if (a == nullptr || a->deleted) return false;
    UInt32& flags = a->record.header.flags;
    // Both bits are cleared first, so that false switches a flag off while the other flags stay.
    flags &= ~static_cast<UInt32>(APILay_Hidden | APILay_Locked);
    if (hidden) flags |= APILay_Hidden;
    if (locked) flags |= APILay_Locked;
    return true;
}

GSErrCode CheckLayerEditable(API_AttributeIndex layer)
{
    const LayerState state = GetLayerState(layer);
    // Hidden is tested first: a layer both hidden and locked answers APIERR_HIDDENLAY.
    if (state.hidden) return APIERR_HIDDENLAY;
    if (state.locked) return APIERR_LOCKEDLAY;
    return NoError;
}

}  // namespace Sim
