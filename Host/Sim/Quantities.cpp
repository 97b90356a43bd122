/*
 * Hands out quantities that were stored for an element and does not work them out from its
 * geometry. ACAPI_Element_GetQuantities checks its arguments, asks whether this call is to fail
 * for the element, and then requires an existing wall, slab or roof. What the mask asks for is
 * then copied into the records the caller supplied. An element with nothing stored still succeeds,
 * with the values of a default SimQuantities.
 */
#include "Quantities.hpp"

#include "HostFunctions.hpp"

#include <cstring>

namespace Sim {

namespace {

// The fields the mask asks for; the others stay as the caller had them.
void CopyMasked(const API_ElementQuantity& from, const API_ElementQuantity& mask, API_ElementQuantity& to)
{
    // The mask has the same layout as the record, so each of its bytes rules the data byte at the
    // same place. A field is copied whole only if all its mask bytes are non-zero: a double with
    // one such byte would get just that byte.
    const auto* f = reinterpret_cast<const unsigned char*>(&from);
    const auto* m = reinterpret_cast<const unsigned char*>(&mask);
    auto* t = reinterpret_cast<unsigned char*>(&to);
    for (size_t i = 0; i < sizeof(API_ElementQuantity); ++i)
        if (m[i] != 0) t[i] = f[i];
}

}  // namespace

ElementQuantityStore& GetElementQuantities() { return Current().Get<ElementQuantityStore>(); }

const SimQuantities* ElementQuantityStore::Find(const API_Guid& guid) const
{
    auto it = byElement.find(guid);
    return it == byElement.end() ? nullptr : &it->second;
}

GSErrCode Impl::ACAPI_Element_GetQuantities(const API_Guid* elemGuid, const API_QuantityPar* params,
                                            API_Quantities* quantities, const API_QuantitiesMask* mask)
{
    if (elemGuid == nullptr || params == nullptr || quantities == nullptr || mask == nullptr) return APIERR_BADPARS;
    if (auto fault = Current().GetCalls().ElementFault("ACAPI_Element_GetQuantities", *elemGuid)) return *fault;
    const SimElement* element = GetElements().Find(*elemGuid);
    if (element == nullptr) return APIERR_BADID;
    const API_ElemTypeID type = element->record.header.typeID;
    if (type != API_WallID && type != API_SlabID && type != API_RoofID) return APIERR_BADELEMENTTYPE;

    // Must live as long as q, which refers to it when nothing is stored.
    const SimQuantities none;
    const SimQuantities* given = GetElementQuantities().Find(*elemGuid);
    const SimQuantities& q = given != nullptr ? *given : none;
    if (quantities->elements != nullptr) CopyMasked(q.element, mask->elements, *quantities->elements);
    // This mask is a plain on or off for the whole list, not a byte pattern as for the element's
    // quantities.
    if (quantities->composites != nullptr && mask->composites != 0) {
        // Cleared even when there are no layers, so the caller gets an empty list and not old
        // entries.
        quantities->composites->Clear();
        for (const SimLayerQuantity& layer : q.layers) {
            API_CompositeQuantity c{};
            c.buildMatIndices = ACAPI_MakeAttributeIndex(layer.buildingMaterial);
            c.volumes = layer.volume;
            c.projectedArea = layer.projectedArea;
            quantities->composites->Push(c);
        }
    }
    return NoError;
}

}  // namespace Sim
