#include "Elements.hpp"

#include "GS/TypedHandles.hpp"
#include "HostFunctions.hpp"
#include "Interface.hpp"
#include "Undo.hpp"

#include <algorithm>
#include <cstring>

namespace Sim {

namespace {

std::string Key(const API_Guid& g) { return APIGuid2GSGuid(g).ToString(); }

}  // namespace

ElementStore& GetElements() { return Current().Get<ElementStore>(); }

API_Guid ElementStore::Create(const API_Element& record, const ElementMemoData& memo)
{
    SimElement element;
    element.record = record;
    element.memo = memo;
    if (APIGuid2GSGuid(record.header.guid).IsNull() || Find(record.header.guid) != nullptr)
        element.record.header.guid = GSGuid2APIGuid(GS::Guid::Generate());
    API_Guid guid = element.record.header.guid;
    elements.emplace(Key(guid), element);
    order.push_back(guid);
    RecordChange("create element " + Key(guid));
    GetInterface().NotifyElement(APINotifyElement_New, elements[Key(guid)].record.header);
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
    copy.record.header.guid = GSGuid2APIGuid(GS::Guid::Generate());
    API_Guid guid = copy.record.header.guid;
    elements.emplace(Key(guid), copy);
    order.push_back(guid);
    RecordChange("copy element " + Key(original) + " to " + Key(guid));
    GetInterface().NotifyElement(APINotifyElement_Copy, elements[Key(guid)].record.header);
    return guid;
}

bool ElementStore::Delete(const API_Guid& guid)
{
    if (elements.erase(Key(guid)) == 0) return false;
    order.erase(std::remove(order.begin(), order.end(), guid), order.end());
    selection.erase(std::remove(selection.begin(), selection.end(), guid), selection.end());
    RecordChange("delete element " + Key(guid));
    return true;
}

SimElement* ElementStore::Find(const API_Guid& guid)
{
    auto it = elements.find(Key(guid));
    return it == elements.end() ? nullptr : &it->second;
}

const SimElement* ElementStore::Find(const API_Guid& guid) const
{
    return const_cast<ElementStore*>(this)->Find(guid);
}

std::vector<API_Guid> ElementStore::AllOfType(API_ElemTypeID type) const
{
    std::vector<API_Guid> out;
    for (const auto& g : order)
        if (Find(g)->record.header.typeID == type) out.push_back(g);
    return out;
}

GSErrCode FillMemo(const ElementMemoData& data, API_ElementMemo& memo, UInt64 mask)
{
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
        std::vector<API_AddParType> params = data.params;
        for (size_t i = 0; i < params.size(); ++i) {
            params[i].arrayValue = nullptr;
            if (i < data.paramArrays.size() && !data.paramArrays[i].empty()) {
                params[i].arrayValue = reinterpret_cast<GSHandle>(GS::HandleFromItems(data.paramArrays[i]));
                if (params[i].arrayValue == nullptr) shortOfMemory = true;
            } else if (i < data.paramTexts.size() && !data.paramTexts[i].empty()) {
                std::vector<char16_t> joined;
                for (const auto& t : data.paramTexts[i]) {
                    joined.insert(joined.end(), t.begin(), t.end());
                    joined.push_back(u'\0');
                }
                params[i].arrayValue = reinterpret_cast<GSHandle>(GS::HandleFromItems(joined));
                if (params[i].arrayValue == nullptr) shortOfMemory = true;
            }
        }
        memo.params = GS::HandleFromItems(params);
        if (memo.params == nullptr) {
            shortOfMemory = true;
            for (API_AddParType& par : params) BMKillHandle(&par.arrayValue);  // reachable only through the list
        }
    }
    if (shortOfMemory) {
        ReleaseMemo(memo);
        return APIERR_MEMFULL;
    }
    return NoError;
}

void ReleaseMemo(API_ElementMemo& memo)
{
    if (memo.params != nullptr) {
        GSSize n = BMGetHandleSize(reinterpret_cast<GSHandle>(memo.params)) / static_cast<GSSize>(sizeof(API_AddParType));
        for (GSSize i = 0; i < n; ++i) BMKillHandle(&(*memo.params)[i].arrayValue);
    }
    GS::KillTypedHandle(memo.coords);
    GS::KillTypedHandle(memo.pends);
    GS::KillTypedHandle(memo.parcs);
    GS::KillTypedHandle(memo.vertexIDs);
    GS::KillTypedHandle(memo.params);
    delete[] memo.wallWindows;
    delete[] memo.wallDoors;
    memo.wallWindows = nullptr;
    memo.wallDoors = nullptr;
}

GSErrCode Impl::ACAPI_Element_Get(API_Element* element, UInt32)
{
    if (element == nullptr) return APIERR_BADPARS;
    if (auto fault = Current().GetCalls().ElementFault("ACAPI_Element_Get", element->header.guid)) return *fault;
    const SimElement* found = GetElements().Find(element->header.guid);
    if (found == nullptr) return APIERR_BADID;
    *element = found->record;
    return NoError;
}

GSErrCode Impl::ACAPI_Element_GetTypeID(const API_Guid* guid, API_ElemTypeID* typeID)
{
    if (guid == nullptr || typeID == nullptr) return APIERR_BADPARS;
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
    return FillMemo(found->memo, *memo, mask);
}

GSErrCode Impl::ACAPI_DisposeElemMemoHdls(API_ElementMemo* memo)
{
    if (memo == nullptr) return APIERR_BADPARS;
    ReleaseMemo(*memo);
    return NoError;
}

GSErrCode Impl::ACAPI_Selection_Get(API_SelectionInfo* selectionInfo, GS::Array<API_Neig>* selNeigs, bool, bool, Int32)
{
    if (selectionInfo == nullptr) return APIERR_BADPARS;
    const auto& selection = GetElements().Selection();
    *selectionInfo = API_SelectionInfo{};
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
