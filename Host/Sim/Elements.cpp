#include "Elements.hpp"

#include "GS/MemoryHandle.hpp"
#include "GS/TypedHandles.hpp"
#include "HostFunctions.hpp"
#include "Interface.hpp"
#include "LayerState.hpp"
#include "ParamLists.hpp"
#include "Undo.hpp"

#include <algorithm>
#include <cstring>

namespace Sim {

namespace {

std::string Key(const API_Guid& g) { return APIGuid2GSGuid(g).ToString(); }

bool IsOpening(const API_Element& record)
{
    return record.header.typeID == API_WindowID || record.header.typeID == API_DoorID;
}

std::vector<API_Guid> Values(const std::map<UInt64, API_Guid>& byOrder)
{
    std::vector<API_Guid> out;
    out.reserve(byOrder.size());
    for (const auto& entry : byOrder) out.push_back(entry.second);
    return out;
}

}  // namespace

ElementStore& GetElements() { return Current().Get<ElementStore>(); }

// A zero seq takes the next number and so goes last; a non-zero one puts the element back in its
// old place. With elements 1, 2 and 3, Replace on the second inserts it as 2 again, so All() keeps
// its order.
void ElementStore::Insert(SimElement element)
{
    if (element.seq == 0) element.seq = nextSeq++;
    const API_Guid guid = element.record.header.guid;
    order[element.seq] = guid;
    byType[element.record.header.typeID][element.seq] = guid;
    // The kind and owner are read here because the element is moved from below.
    const bool opening = IsOpening(element.record);
    const API_Guid owner = element.record.window.owner;
    const bool wall = element.record.header.typeID == API_WallID;
    if (opening) openingsByWall[owner][element.seq] = guid;
    elements[guid] = std::move(element);
    // The flags wait until the element is in the map, because OpeningsOf looks up each listed
    // opening and dereferences the result. A window loaded before its wall finds no wall here; the
    // wall's own insert then sets the flags.
    if (opening) UpdateWallFlags(owner);
    if (wall) UpdateWallFlags(guid);
}

// Erasing a wall leaves the index entries of its openings, so Replace can take a wall out and put
// it back with its openings still attached.
void ElementStore::Erase(const API_Guid& guid)
{
    auto it = elements.find(guid);
    if (it == elements.end()) return;
    const SimElement& element = it->second;
    order.erase(element.seq);
    byType[element.record.header.typeID].erase(element.seq);
    // Copied out because the element reference dies with elements.erase, before the flags are
    // updated.
    const bool opening = IsOpening(element.record);
    const API_Guid owner = element.record.window.owner;
    if (opening) {
        auto list = openingsByWall.find(owner);
        if (list != openingsByWall.end()) {
            list->second.erase(element.seq);
            if (list->second.empty()) openingsByWall.erase(list);
        }
    }
    elements.erase(it);
    if (opening) UpdateWallFlags(owner);
}

void ElementStore::UpdateWallFlags(const API_Guid& wall)
{
    auto it = elements.find(wall);
    if (it == elements.end() || it->second.record.header.typeID != API_WallID) return;
    it->second.record.wall.hasWindow = !OpeningsOf(wall, API_WindowID).empty();
    it->second.record.wall.hasDoor = !OpeningsOf(wall, API_DoorID).empty();
}

void ElementStore::Keep(const API_Guid& guid)
{
    UndoJournal& undo = GetUndo();
    if (!undo.InCommand() || undo.steps.empty()) return;
    // RestoreStep uses the same index: with three steps in the journal, the images go under 2, the
    // newest step.
    auto& images = undoImages[undo.steps.size() - 1];
    // Only the first change in a step saves an image, so undo returns to the state before the
    // whole step. An element not found is kept with existed false, which makes RestoreStep remove
    // it.
    if (images.count(guid) != 0) return;
    Image image;
    if (const SimElement* found = Find(guid)) {
        image.existed = true;
        image.before = *found;
    }
    images.emplace(guid, std::move(image));
}

void ElementStore::WillChange(const API_Guid& guid) { Keep(guid); }

void ElementStore::Load(SimElement element)
{
    element.seq = 0;
    Insert(std::move(element));
}

API_Guid ElementStore::Create(const API_Element& record, const ElementMemoData& memo)
{
    SimElement element;
    element.record = record;
    element.memo = memo;
    // A GUID already in the store is replaced too, since inserting it again would overwrite the
    // other element. Callers must therefore use the returned GUID.
    if (APIGuid2GSGuid(record.header.guid).IsNull() || Find(record.header.guid) != nullptr)
        element.record.header.guid = GSGuid2APIGuid(GS::Guid::Generate());
    API_Guid guid = element.record.header.guid;
    Keep(guid);
    Insert(std::move(element));
    RecordChange("create element " + Key(guid));
    // Notified after the insert, so that a handler looking up the GUID finds the element.
    GetInterface().NotifyElement(APINotifyElement_New, Find(guid)->record.header);
    return guid;
}

API_Guid ElementStore::Create(API_ElemTypeID type)
{
    API_Element record{};
    record.header.typeID = type;
    record.header.layer = ACAPI_MakeAttributeIndex(1);
    return Create(record);
}

API_Guid ElementStore::UserCopy(const API_Guid& original)
{
    SimElement* source = Find(original);
    if (source == nullptr) return APINULLGuid;
    SimElement copy = *source;
    // Zero asks Insert for a new number; the original's would overwrite its entries in the
    // indexes. A copied wall gets no openings, and Insert clears its flags to match, as no opening
    // names the new GUID.
    copy.seq = 0;
    copy.record.header.guid = GSGuid2APIGuid(GS::Guid::Generate());
    API_Guid guid = copy.record.header.guid;
    Keep(guid);
    Insert(std::move(copy));
    RecordChange("copy element " + Key(original) + " to " + Key(guid));
    GetInterface().NotifyElement(APINotifyElement_Copy, Find(guid)->record.header);
    return guid;
}

bool ElementStore::Delete(const API_Guid& guid)
{
    const SimElement* found = Find(guid);
    if (found == nullptr) return false;
    // The openings go first, each through its own Delete, so each has its own undo image and
    // change record. OpeningsOf returns a copy, which the loop needs because Delete alters the
    // index.
    if (found->record.header.typeID == API_WallID) {
        for (API_ElemTypeID type : {API_WindowID, API_DoorID})
            for (const API_Guid& opening : OpeningsOf(guid, type)) Delete(opening);
    }
    Keep(guid);
    Erase(guid);
    selection.erase(std::remove(selection.begin(), selection.end(), guid), selection.end());
    RecordChange("delete element " + Key(guid));
    return true;
}

bool ElementStore::Replace(const API_Guid& guid, const API_Element& record, const ElementMemoData& memo)
{
    SimElement* found = Find(guid);
    if (found == nullptr) return false;
    Keep(guid);
    // Starting from a copy keeps the seq and user data. It must be complete before Erase, which
    // leaves found dangling. Erasing and inserting also moves an opening whose owner changes, and
    // updates the flags of both the old and the new wall.
    SimElement changed = *found;
    changed.record = record;
    changed.record.header.guid = guid;
    changed.record.header.typeID = found->record.header.typeID;
    changed.record.header.modiStamp = found->record.header.modiStamp + 1;
    changed.memo = memo;
    Erase(guid);
    Insert(std::move(changed));
    RecordChange("change element " + Key(guid));
    return true;
}

void ElementStore::RestoreStep(size_t step)
{
    auto it = undoImages.find(step);
    if (it == undoImages.end()) return;
    // Each touched element is taken out as it is now and put back from its image with its old seq;
    // one that the step created just goes, from the selection too. The images come in no fixed
    // order, which does not matter because Insert updates the flags from either side, wall or
    // opening.
    for (auto& entry : it->second) {
        Erase(entry.first);
        if (entry.second.existed) Insert(entry.second.before);
        else selection.erase(std::remove(selection.begin(), selection.end(), entry.first), selection.end());
    }
    undoImages.erase(it);
}

SimElement* ElementStore::Find(const API_Guid& guid)
{
    auto it = elements.find(guid);
    return it == elements.end() ? nullptr : &it->second;
}

const SimElement* ElementStore::Find(const API_Guid& guid) const
{
    return const_cast<ElementStore*>(this)->Find(guid);
}

std::vector<API_Guid> ElementStore::AllOfType(API_ElemTypeID type) const
{
    auto it = byType.find(type);
    return it == byType.end() ? std::vector<API_Guid>{} : Values(it->second);
}

std::vector<API_Guid> ElementStore::All() const { return Values(order); }

std::vector<API_Guid> ElementStore::OpeningsOf(const API_Guid& wall, API_ElemTypeID type) const
{
    std::vector<API_Guid> out;
    auto it = openingsByWall.find(wall);
    if (it == openingsByWall.end()) return out;
    for (const auto& entry : it->second)
        if (Find(entry.second)->record.header.typeID == type) out.push_back(entry.second);
    return out;
}

GSErrCode FillMemo(const ElementMemoData& data, API_ElementMemo& memo, UInt64 mask)
{
    // Zeroing first leaves a null handle for each part that is empty or not asked for, and lets
    // ReleaseMemo run on a half-filled memo. Handles already in the memo are overwritten, not
    // freed, so it should hold none on entry.
    std::memset(&memo, 0, sizeof memo);
    // Memory short for any part: the host hands back nothing and says so.
    bool shortOfMemory = false;
    auto fill = [&shortOfMemory](auto& handle, const auto& items) {
        if (items.empty()) return;
        handle = GS::HandleFromItems(items);
        if (handle == nullptr) shortOfMemory = true;
    };
    if (mask & APIMemoMask_Polygon) {
        fill(memo.coords, data.coords);
        fill(memo.pends, data.pends);
        fill(memo.parcs, data.parcs);
        fill(memo.vertexIDs, data.vertexIDs);
    }
    if ((mask & APIMemoMask_AddPars) && !data.params.empty()) {
        memo.params = ParamsToHandle(data.Params());
        if (memo.params == nullptr) shortOfMemory = true;
    }
    if (shortOfMemory) {
        ReleaseMemo(memo);
        return APIERR_MEMFULL;
    }
    return NoError;
}

// Runs after FillMemo on the same memo and does not zero it. When memory runs out, the whole memo
// is released, polygon and parameters included.
GSErrCode FillWallOpenings(const API_Guid& wall, API_ElementMemo& memo, UInt64 mask)
{
    const ElementStore& store = GetElements();
    if (mask & APIMemoMask_WallWindows) {
        const std::vector<API_Guid> windows = store.OpeningsOf(wall, API_WindowID);
        if (!windows.empty() && (memo.wallWindows = GS::HandleFromItems(windows)) == nullptr) {
            ReleaseMemo(memo);
            return APIERR_MEMFULL;
        }
    }
    if (mask & APIMemoMask_WallDoors) {
        const std::vector<API_Guid> doors = store.OpeningsOf(wall, API_DoorID);
        if (!doors.empty() && (memo.wallDoors = GS::HandleFromItems(doors)) == nullptr) {
            ReleaseMemo(memo);
            return APIERR_MEMFULL;
        }
    }
    return NoError;
}

void ReleaseMemo(API_ElementMemo& memo)
{
    if (memo.params != nullptr) {
        // Each parameter record can hold an array handle of its own, so those are freed before the
        // block that contains them. The record count comes from the block's size in bytes.
        GSSize n = BMGetHandleSize(reinterpret_cast<GSHandle>(memo.params)) / static_cast<GSSize>(sizeof(API_AddParType));
        for (GSSize i = 0; i < n; ++i) BMKillHandle(&(*memo.params)[i].arrayValue);
    }
    GS::KillTypedHandle(memo.coords);
    GS::KillTypedHandle(memo.pends);
    GS::KillTypedHandle(memo.parcs);
    GS::KillTypedHandle(memo.vertexIDs);
    GS::KillTypedHandle(memo.params);
    GS::KillTypedHandle(memo.wallWindows);
    GS::KillTypedHandle(memo.wallDoors);
}

GSErrCode Impl::ACAPI_Element_Get(API_Element* element, UInt32)
{
    if (element == nullptr) return APIERR_BADPARS;
    // The GUID inside the caller's record is the input; the rest is overwritten only on success.
    if (auto fault = Current().GetCalls().ElementFault("ACAPI_Element_Get", element->header.guid)) return *fault;
    const SimElement* found = GetElements().Find(element->header.guid);
    if (found == nullptr) return APIERR_BADID;
    *element = found->record;
    return NoError;
}

GSErrCode Impl::ACAPI_Element_GetTypeID(const API_Guid* guid, API_ElemTypeID* typeID)
{
    if (guid == nullptr || typeID == nullptr) return APIERR_BADPARS;
    if (auto fault = Current().GetCalls().ElementFault("ACAPI_Element_GetTypeID", *guid)) return *fault;
    const SimElement* found = GetElements().Find(*guid);
    if (found == nullptr) return APIERR_BADID;
    *typeID = found->record.header.typeID;
    return NoError;
}

GSErrCode Impl::ACAPI_Element_GetMemo(const API_Guid* guid, API_ElementMemo* memo, UInt64 mask)
{
    if (guid == nullptr || memo == nullptr) return APIERR_BADPARS;
    if (auto fault = Current().GetCalls().ElementFault("ACAPI_Element_GetMemo", *guid)) return *fault;
    const SimElement* found = GetElements().Find(*guid);
    if (found == nullptr) return APIERR_BADID;
    const GSErrCode err = FillMemo(found->memo, *memo, mask);
    if (err != NoError || found->record.header.typeID != API_WallID) return err;
    return FillWallOpenings(*guid, *memo, mask);
}

GSErrCode Impl::ACAPI_DisposeElemMemoHdls(API_ElementMemo* memo)
{
    if (memo == nullptr) return APIERR_BADPARS;
    ReleaseMemo(*memo);
    return NoError;
}

// As the host: with onlyEditable, elements on hidden or locked layers are left out.
GSErrCode Impl::ACAPI_Selection_Get(API_SelectionInfo* selectionInfo, GS::Array<API_Neig>* selNeigs,
                                    bool onlyEditable, bool, Int32)
{
    if (selectionInfo == nullptr) return APIERR_BADPARS;
    std::vector<API_Guid> selection;
    for (const API_Guid& g : GetElements().Selection()) {
        const SimElement* element = GetElements().Find(g);
        if (onlyEditable && element != nullptr && CheckLayerEditable(element->record.header.layer) != NoError) continue;
        selection.push_back(g);
    }
    *selectionInfo = API_SelectionInfo{};
    const std::vector<API_Coord>& marquee = GetElements().Marquee();
    if (!marquee.empty()) {
        GSHandle points = BMAllocateHandle(static_cast<GSSize>(marquee.size() * sizeof(API_Coord)), 0, 0);
        if (points == nullptr) return APIERR_MEMFULL;
        std::memcpy(*points, marquee.data(), marquee.size() * sizeof(API_Coord));
        selectionInfo->marquee.coords = reinterpret_cast<API_Coord**>(points);
        selectionInfo->marquee.nCoords = static_cast<Int32>(marquee.size());
    }
    selectionInfo->typeID = selection.empty() ? API_SelEmpty : API_SelElems;
    selectionInfo->sel_nElem = static_cast<Int32>(selection.size());
    if (selNeigs != nullptr) {
        selNeigs->Clear();
        for (const auto& g : selection) {
            API_Neig neig{};
            neig.neigID = APINeig_Elem;
            neig.guid = g;
            selNeigs->Push(neig);
        }
    }
    return selection.empty() ? APIERR_NOSEL : NoError;
}

}  // namespace Sim
