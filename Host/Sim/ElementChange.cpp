// Reading heads, changing and deleting elements, element lists and type names.
#include "ElementRules.hpp"
#include "HostFunctions.hpp"
#include "LayerState.hpp"
#include "Outlines.hpp"
#include "ParamLists.hpp"
#include "Stories.hpp"

namespace Sim {

namespace {

// An empty result lets the calling function go on; a held code is returned as that function's own
// result. The call name is passed as text, so it has to be the name of the function that asks.
std::optional<GSErrCode> FaultFor(const char* call, const API_Guid& guid)
{
    return Current().GetCalls().ElementFault(call, guid);
}

// The layer a changed element moves to must exist and take changes.
GSErrCode CheckTargetLayer(API_AttributeIndex layer)
{
    if (!GetLayerState(layer).exists) return APIERR_BADINDEX;
    return CheckLayerEditable(layer);
}

// Each of the three bits is a separate condition, and the element must meet every one that is set.
// Other bits are ignored, so with none of the three set the answer is true.
bool PassesFilter(const SimElement& element, UInt32 filterBits)
{
    const LayerState layer = GetLayerState(element.record.header.layer);
    if ((filterBits & APIFilt_OnVisLayer) && layer.hidden) return false;
    // Editable means visible and unlocked together: an unlocked layer that is hidden fails here
    // even when the visibility bit is not set.
    if ((filterBits & APIFilt_IsEditable) && (layer.hidden || layer.locked)) return false;
    if ((filterBits & APIFilt_OnActFloor) && element.record.header.floorInd != GetStories().Current()) return false;
    return true;
}

}  // namespace

GSErrCode Impl::ACAPI_Element_GetHeader(API_Elem_Head* elementHead, UInt32)
{
    if (elementHead == nullptr) return APIERR_BADPARS;
    // Asked before the lookup, so a fault can be returned even for a GUID that is not in the
    // store.
    if (auto fault = FaultFor("ACAPI_Element_GetHeader", elementHead->guid)) return *fault;
    const SimElement* found = GetElements().Find(elementHead->guid);
    if (found == nullptr) return APIERR_BADID;
    *elementHead = found->record.header;
    return NoError;
}

// The edit is built on copies of the stored record and memo, and the store is written only after
// the last check. A refusal at any step therefore leaves the element, and the caller's record, as
// they were.
GSErrCode Impl::ACAPI_Element_Change(API_Element* element, const API_Element* mask, API_ElementMemo* memo,
                                     UInt64 memoMask, bool)
{
    if (element == nullptr || mask == nullptr) return APIERR_BADPARS;
    const API_Guid guid = element->header.guid;
    if (auto fault = FaultFor("ACAPI_Element_Change", guid)) return *fault;
    ElementStore& store = GetElements();
    const SimElement* found = store.Find(guid);
    if (found == nullptr) return APIERR_BADID;
    const API_ElemTypeID type = found->record.header.typeID;
    // The mask is applied byte by byte, so a record of another type would put its bytes into
    // unrelated fields.
    if (element->header.typeID != type) return APIERR_BADELEMENTTYPE;
    // This is the layer the element is on now; the layer it may move to is checked separately once
    // the mask has been applied.
    if (GSErrCode err = CheckLayerEditable(found->record.header.layer)) return err;

    API_Element changed = found->record;
    // Fields without a mark keep their stored values, because the target starts as the stored
    // record.
    ApplyMask(*element, *mask, changed);
    if (changed.header.layer != found->record.header.layer)
        if (GSErrCode err = CheckTargetLayer(changed.header.layer)) return err;
    // Checked on the merged record, so a new story or owner is judged together with the fields
    // that stay.
    if (GSErrCode err = CheckPlacement(changed)) return err;

    ElementMemoData data = found->memo;
    if (HasOutline(type)) {
        // The memo is read against the merged counts. A caller that sends an outline with a
        // different number of points must also mark the new counts, or the old ones are used.
        if (memo != nullptr && (memoMask & APIMemoMask_Polygon)) {
            ElementMemoData outline;
            if (GSErrCode err = OutlineFromMemo(PolygonOf(changed), *memo, outline)) return err;
            // Only the outline members are taken over; assigning the whole struct would drop the
            // parameters already copied into data.
            data.coords = outline.coords;
            data.pends = outline.pends;
            data.parcs = outline.parcs;
            data.vertexIDs = outline.vertexIDs;
        } else {
            // Counts changed without the outline would no longer describe it.
            const API_Polygon now = PolygonOf(changed);
            const API_Polygon kept = OutlineHeader(found->memo);
            // With a stored nCoords of 5, marking nCoords as 7 without sending a polygon ends
            // here, while an edit of the thickness alone leaves all three counts equal and passes.
            if (now.nCoords != kept.nCoords || now.nSubPolys != kept.nSubPolys || now.nArcs != kept.nArcs)
                return APIERR_IRREGULARPOLY;
        }
    }
    // A null handle keeps the stored parameters even when the mask bit is set.
    if (memo != nullptr && (memoMask & APIMemoMask_AddPars) && memo->params != nullptr)
        if (!ParamsFromMemo(*memo, data)) return APIERR_BADPARS;
    // The element is looked up again afterwards, so the caller receives the full stored record,
    // including the fields its mask left out.
    store.Replace(guid, changed, data);
    *element = store.Find(guid)->record;
    return NoError;
}

// The error returned is that of the first failing element in list order. An empty list succeeds
// and deletes nothing.
GSErrCode Impl::ACAPI_Element_Delete(const GS::Array<API_Guid>& elemGuids)
{
    ElementStore& store = GetElements();
    // Every element is checked first, so a refusal deletes none.
    for (UIndex i = 0; i < elemGuids.GetSize(); ++i) {
        if (auto fault = FaultFor("ACAPI_Element_Delete", elemGuids[i])) return *fault;
        const SimElement* found = store.Find(elemGuids[i]);
        if (found == nullptr) return APIERR_BADID;
        if (GSErrCode err = CheckLayerEditable(found->record.header.layer)) return err;
    }
    for (UIndex i = 0; i < elemGuids.GetSize(); ++i) store.Delete(elemGuids[i]);
    return NoError;
}

// API_ZombieElemID stands for elements of every type here. The caller's list is cleared only after
// the arguments pass, so a refused call leaves its contents alone.
GSErrCode Impl::ACAPI_Element_GetElemList(const API_ElemType* type, GS::Array<API_Guid>* elemList, UInt32 filterBits,
                                          const API_Guid*)
{
    if (type == nullptr || elemList == nullptr) return APIERR_BADPARS;
    if (type->typeID != API_ZombieElemID && !IsKnownElementType(type->typeID)) return APIERR_BADELEMENTTYPE;
    const ElementStore& store = GetElements();
    const std::vector<API_Guid> guids = type->typeID == API_ZombieElemID ? store.All() : store.AllOfType(type->typeID);
    elemList->Clear();
    elemList->Reserve(static_cast<UIndex>(guids.size()));
    // An element is looked at only when a filter asks about it: a model's list is
    // otherwise one pass over its GUIDs.
    const bool filtered = (filterBits & (APIFilt_OnVisLayer | APIFilt_IsEditable | APIFilt_OnActFloor)) != 0;
    // Find is dereferenced without a null test because each GUID came from this same store a few
    // lines above.
    for (const API_Guid& guid : guids)
        if (!filtered || PassesFilter(*store.Find(guid), filterBits)) elemList->Push(guid);
    return NoError;
}

GSErrCode Impl::ACAPI_Element_GetElemTypeName(API_ElemTypeID typeID, GS::UniString* name)
{
    if (name == nullptr) return APIERR_BADPARS;
    if (!IsKnownElementType(typeID)) return APIERR_BADELEMENTTYPE;
    *name = GS::UniString(ElementTypeName(typeID));
    return NoError;
}

}  // namespace Sim
