/*
 * Asks the host for an element's quantities once and spreads them over a flat list of named items.
 * GetQuantitiesJSON reduces the wall, slab or roof result to a common ElementItems and writes its
 * four totals. It then adds four items for each composite layer, mixing the layer's own volume
 * with the element's areas.
 */
#include "ElementQuantities.hpp"

#include "GS/TextHelpers.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace {

// An item name holds at most 255 bytes, cut at a whole UTF-8 character.
constexpr USize kItemNameMaxBytes = 255;
constexpr double kMinOpeningSize = 0.00001;

// Which host quantity feeds each element item.
struct ElementItems {
    double grossVolume;
    double netVolume;
    double grossArea;
    double netArea;
};

ElementItems WallItems(const API_WallQuantity& q)
{
    // The larger of the wall's two sides stands for its area, gross and net chosen separately:
    // sides of 12 and 10 give 12.
    return {q.grossVolume, q.volume, std::max(q.grossSurf1, q.grossSurf2), std::max(q.surface1, q.surface2)};
}

ElementItems SlabItems(const API_SlabQuantity& q)
{
    return {q.grossVolume, q.volume, std::max(q.grossTopSurf, q.grossBotSurf), std::max(q.topSurface, q.bottomSurface)};
}

ElementItems RoofItems(const API_RoofQuantity& q)
{
    return {q.grossVolume, q.volume, std::max(q.grossTopSurf, q.grossBotSurf), std::max(q.topSurface, q.bottomSurface)};
}

void AddItem(Json::Value& items, std::string id, const Json::Value& value)
{
    // The limit applies to the whole name, so a very long material name pushes out the end of its
    // suffix.
    GS::TruncateUtf8(id, kItemNameMaxBytes);
    Json::Value item(Json::objectValue);
    item["id"] = id;
    item["value"] = value;
    items.append(std::move(item));
}

bool BuildingMaterialName(API_AttributeIndex index, std::string& name)
{
    API_Attribute attribute{};
    attribute.header.typeID = API_BuildingMaterialID;
    attribute.header.index = index;
    if (ACAPI_Attribute_Get(&attribute) != NoError) return false;
    name = std::string(attribute.header.name, strnlen(attribute.header.name, sizeof attribute.header.name));
    return true;
}

}  // namespace

Json::Value GetQuantitiesJSON(const API_Element& element)
{
    Json::Value items(Json::arrayValue);
    const API_ElemTypeID type = element.header.typeID;
    if (type != API_WallID && type != API_SlabID && type != API_RoofID) return items;

    API_QuantityPar params;
    std::memset(&params, 0, sizeof params);
    params.minOpeningSize = kMinOpeningSize;
    API_ElementQuantity quantity;
    std::memset(&quantity, 0, sizeof quantity);
    GS::Array<API_CompositeQuantity> layers;
    API_Quantities quantities{&quantity, &layers};
    API_QuantitiesMask mask;
    ACAPI_ELEMENT_QUANTITY_MASK_SETFULL(mask);
    if (ACAPI_Element_GetQuantities(&element.header.guid, &params, &quantities, &mask) != NoError) return items;

    // Only the member matching the element's type is read; the early return above leaves roofs as
    // the last case.
    const ElementItems e = type == API_WallID   ? WallItems(quantity.wall)
                           : type == API_SlabID ? SlabItems(quantity.slab)
                                                : RoofItems(quantity.roof);
    AddItem(items, "GrossVolume", e.grossVolume);
    AddItem(items, "NetVolume", e.netVolume);
    AddItem(items, "GrossArea", e.grossArea);
    AddItem(items, "NetArea", e.netArea);
    for (const API_CompositeQuantity& layer : layers) {
        std::string material;
        // A layer whose material cannot be read loses all four items; layers sharing a material
        // repeat the same ids.
        if (!BuildingMaterialName(layer.buildMatIndices, material)) continue;
        // Only roofs get a number here, and it is the same figure as the net volume below; walls
        // and slabs get the text "N/A".
        AddItem(items, material + " - GrossVolume", type == API_RoofID ? Json::Value(layer.volumes) : Json::Value("N/A"));
        AddItem(items, material + " - NetVolume", layer.volumes);
        AddItem(items, material + " - GrossArea", e.grossArea);
        AddItem(items, material + " - NetArea", e.netArea);
    }
    return items;
}
