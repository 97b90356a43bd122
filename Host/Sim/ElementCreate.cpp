// Element creation from a record and its memo; slab and roof outlines are checked first.
#include "ElementRules.hpp"
#include "Elements.hpp"
#include "GS/MemoryHandle.hpp"
#include "HostFunctions.hpp"
#include "Outlines.hpp"
#include "ParamLists.hpp"

namespace Sim {

namespace {

// Every type other than a slab is read through the roof member, so the caller must first make sure
// the type is a slab or a roof.
API_Polygon HeaderOf(const API_Element& e)
{
    if (e.header.typeID == API_SlabID) return API_Polygon{e.slab.nCoords, e.slab.nSubPolys, e.slab.nArcs};
    return API_Polygon{e.roof.nCoords, e.roof.nSubPolys, e.roof.nArcs};
}

}  // namespace

// The store and the caller's GUID are touched only at the end, so a failed check creates nothing.
GSErrCode Impl::ACAPI_Element_Create(API_Element* element, API_ElementMemo* memo)
{
    if (element == nullptr) return APIERR_BADPARS;
    ElementMemoData data;
    const API_ElemTypeID type = element->header.typeID;
    if (!IsKnownElementType(type)) return APIERR_BADELEMENTTYPE;
    if (GSErrCode err = CheckPlacement(*element)) return err;
    if (type == API_SlabID || type == API_RoofID) {
        if (memo == nullptr) return APIERR_IRREGULARPOLY;
        const GSErrCode err = OutlineFromMemo(HeaderOf(*element), *memo, data);
        if (err != NoError) return err;
    }
    // Parameters are taken for any type whose memo carries them; without a handle the new element
    // starts with the empty set in data.
    if (memo != nullptr && memo->params != nullptr) {
        ParamList params;
        if (!ParamsFromHandle(memo->params, params)) return APIERR_BADPARS;
        data.SetParams(std::move(params));
    }
    // A GUID filled in by the caller is cleared in a copy, so it never becomes the new element's;
    // the GUID that Create returns is written back instead.
    API_Element record = *element;
    record.header.guid = APINULLGuid;
    element->header.guid = GetElements().Create(record, data);
    return NoError;
}

}  // namespace Sim
