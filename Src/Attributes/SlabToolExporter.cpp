// GET-SELECTED-SLAB: the one selected slab as the slab-tool document.
#include "AttributeText.hpp"
#include "Pellam/Base/ElementMemoGuard.hpp"
#include "CurrentSelection.hpp"
#include "Pellam/Base/SelectionReader.hpp"
#include "GS/TypedHandles.hpp"
#include "Pellam/Base/JsonIO.hpp"
#include "Pellam/Base/RequestStatus.hpp"
#include "Pellam/Base/Units.hpp"
#include "SlabTool.hpp"

namespace {

// The web application reads these two texts as they have always been written.
constexpr const char* kSlabToolTimestamp = "2018 - 06 - 22T08:24 : 15.5651185 + 02 : 00";
// SlabToolReplacer::Replace looks the slab up under exactly this spelling, so the two must change
// together.
constexpr const char* kSlabGuidKey = "UniqeId";

Json::Value PlanPoint(const API_Coord& c)
{
    Json::Value point(Json::objectValue);
    point["X"] = c.x * Units::kMillimetresPerMetre;
    point["Y"] = c.y * Units::kMillimetresPerMetre;
    return point;
}

// One edge per pair of neighbouring vertices of the first contour, its closing
// vertex included; empty when the memo holds no usable contour.
Json::Value ProfileOfMemo(const API_Element& slab, const API_ElementMemo& memo)
{
    Json::Value edges(Json::arrayValue);
    const GSSize coordCount = GS::HandleItemCount(memo.coords);
    if (slab.slab.nSubPolys < 1 || coordCount < 2 || GS::HandleItemCount(memo.pends) < 2) return edges;
    const Int32 end = (*memo.pends)[1];
    // The closing vertex must lie inside the list, because the loop reads up to and including it.
    if (end <= 1 || end >= coordCount) return edges;
    // With the closing vertex at 5, a rectangle gives four edges, and the "q" of the last one is
    // vertex 5, which repeats vertex 1.
    for (Int32 i = 1; i < end; ++i) {
        Json::Value edge(Json::objectValue);
        edge["p"] = PlanPoint((*memo.coords)[i]);
        edge["q"] = PlanPoint((*memo.coords)[i + 1]);
        edges.append(edge);
    }
    return edges;
}

}  // namespace

AddonResult SlabToolExporter::Export(std::string& text)
{
    const SelectionRead read = ReadSelection();
    const GSErrCode selection = read.error;
    const GS::Array<API_Neig>& selected = read.items;
    if (selection != NoError || selected.GetSize() != 1) return Status::Selection;
    if (SelectedElementType(selected[0].guid) != API_SlabID) return Status::Selection;

    API_Element slab{};
    slab.header.guid = selected[0].guid;
    if (GSErrCode err = ACAPI_Element_Get(&slab, 0)) {
        Log("Error: ACAPI_Element_Get: the selected slab %s #%s", GuidText(slab.header.guid).c_str(), GetErrorName(err));
        return Status::Unknown;
    }
    ElementMemoGuard memo;
    if (GSErrCode err = ACAPI_Element_GetMemo(&slab.header.guid, &memo.memo,
                                              APIMemoMask_Polygon | APIMemoMask_SideMaterials)) {
        Log("Error: ACAPI_Element_GetMemo: the selected slab %s #%s", GuidText(slab.header.guid).c_str(),
            GetErrorName(err));
        return Status::Unknown;
    }

    Json::Value captured(Json::objectValue);
    captured["CompositeIndex"] = IndexValue(slab.slab.composite);
    captured["Profile"] = ProfileOfMemo(slab, memo.memo);
    Json::Value selectedSlab(Json::objectValue);
    selectedSlab[kSlabGuidKey] = GuidText(slab.header.guid);
    selectedSlab["CapturedStruct"] = captured;
    Json::Value document(Json::objectValue);
    document["SelectedSlab"] = selectedSlab;
    document["ReplacementStructs"] = Json::Value(Json::arrayValue);
    document["verb"] = "GET-SELECTED-SLAB";
    document["timestamp"] = kSlabToolTimestamp;
    text = WriteJson(document);
    return Status::OK;
}
