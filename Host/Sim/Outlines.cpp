/*
 * Turns contours into the 1-based outline lists of an element memo, and takes such lists back out
 * of memo handles. Entry 0 of coords, pends and vertexIDs is a filler slot, and pends[k] is the
 * index of contour k's closing point. MakeOutline builds the lists and OutlineHeader derives the
 * counts from their sizes, while OutlineFromMemo lets CheckOutline compare counts and handles
 * before it copies anything.
 */
#include "Outlines.hpp"

#include "GS/TypedHandles.hpp"

#include <cmath>

namespace Sim {

namespace {

constexpr double kClosingTolerance = 1e-9;
constexpr Int32 kMinContourPoints = 4;  // three corners and the closing point

// Reads exactly the given number of entries, so the caller must first have checked that the handle
// holds them. A null handle or a count of zero gives an empty vector.
template <typename T>
std::vector<T> Copy(T** handle, GSSize entries)
{
    if (handle == nullptr || entries <= 0) return {};
    return std::vector<T>(*handle, *handle + entries);
}

// In 64 bits, so that a count at the integer limit cannot wrap past the check.
bool HoldsItems(GSSize items, Int32 count, Int32 extra)
{
    return static_cast<Int64>(items) >= static_cast<Int64>(count) + extra;
}

bool SamePoint(const API_Coord& a, const API_Coord& b)
{
    return std::fabs(a.x - b.x) <= kClosingTolerance && std::fabs(a.y - b.y) <= kClosingTolerance;
}

}  // namespace

// A closed square, given as 5 points, gives 6 coords, pends {0, 5} and vertexIDs {4, 1, 2, 3, 4,
// 1}: the closing point shares the id of the first, and slot 0 keeps the highest id used.
ElementMemoData MakeOutline(const OutlineContours& contours, const std::vector<API_PolyArc>& arcs)
{
    ElementMemoData data;
    data.coords.push_back(API_Coord{0.0, 0.0});
    data.pends.push_back(0);
    data.vertexIDs.push_back(0);
    UInt32 id = 0;
    for (const auto& contour : contours) {
        const UInt32 first = id + 1;
        for (size_t p = 0; p < contour.size(); ++p) {
            data.coords.push_back(contour[p]);
            // A contour of one point has nothing to close, so that point takes an id of its own.
            const bool closing = p + 1 == contour.size() && contour.size() > 1;
            data.vertexIDs.push_back(closing ? first : ++id);
        }
        data.pends.push_back(static_cast<Int32>(data.coords.size() - 1));
    }
    data.vertexIDs[0] = id;
    data.parcs = arcs;
    return data;
}

API_Polygon OutlineHeader(const ElementMemoData& outline)
{
    // The filler slot is not counted; the test for empty keeps an empty outline at 0 instead of
    // -1.
    return API_Polygon{static_cast<Int32>(outline.coords.empty() ? 0 : outline.coords.size() - 1),
                       static_cast<Int32>(outline.pends.empty() ? 0 : outline.pends.size() - 1),
                       static_cast<Int32>(outline.parcs.size())};
}

void SetOutlineCounts(API_Element& record, const ElementMemoData& outline)
{
    const API_Polygon header = OutlineHeader(outline);
    if (record.header.typeID == API_SlabID) {
        record.slab.nCoords = header.nCoords;
        record.slab.nSubPolys = header.nSubPolys;
        record.slab.nArcs = header.nArcs;
    } else if (record.header.typeID == API_RoofID) {
        record.roof.nCoords = header.nCoords;
        record.roof.nSubPolys = header.nSubPolys;
        record.roof.nArcs = header.nArcs;
    }
}

API_Guid CreateOutlined(API_ElemTypeID type, const OutlineContours& contours, const std::vector<API_PolyArc>& arcs)
{
    ElementMemoData outline = MakeOutline(contours, arcs);
    API_Element record{};
    record.header.typeID = type;
    record.header.layer = ACAPI_MakeAttributeIndex(1);
    // The type must already be in the header, since it decides whether the slab or the roof fields
    // are filled.
    SetOutlineCounts(record, outline);
    return GetElements().Create(record, outline);
}

GSErrCode CheckOutline(const API_Polygon& h, const API_ElementMemo& memo)
{
    // At least one contour of four points is needed, which also makes the later reads of pends[0]
    // and pends[1] meaningful.
    if (h.nSubPolys < 1 || h.nCoords < kMinContourPoints || h.nArcs < 0) return APIERR_IRREGULARPOLY;
    // One item more than the count, for slot 0: 5 points need 6 coords. These sizes are settled
    // before either list is read.
    if (!HoldsItems(GS::HandleItemCount(memo.coords), h.nCoords, 1) ||
        !HoldsItems(GS::HandleItemCount(memo.pends), h.nSubPolys, 1))
        return APIERR_IRREGULARPOLY;
    // Ids are optional, but a list that is given must cover every point.
    if (memo.vertexIDs != nullptr && !HoldsItems(GS::HandleItemCount(memo.vertexIDs), h.nCoords, 1))
        return APIERR_IRREGULARPOLY;
    if (h.nArcs > 0 && !HoldsItems(GS::HandleItemCount(memo.parcs), h.nArcs, 0)) return APIERR_IRREGULARPOLY;

    const Int32* pends = *memo.pends;
    const API_Coord* coords = *memo.coords;
    // The contours together must span the whole point list, from slot 0 to the last coordinate.
    if (pends[0] != 0 || pends[h.nSubPolys] != h.nCoords) return APIERR_IRREGULARPOLY;
    for (Int32 k = 1; k <= h.nSubPolys; ++k) {
        const Int32 first = pends[k - 1] + 1;
        const Int32 last = pends[k];
        // With pends {0, 5, 9} the contours are points 1 to 5 and 6 to 9. The lower limit also
        // refuses ends that do not rise, and the upper one must hold before coords[last] is read.
        if (last - first + 1 < kMinContourPoints || last > h.nCoords) return APIERR_IRREGULARPOLY;
        if (!SamePoint(coords[first], coords[last])) return APIERR_IRREGULARPOLY;
    }
    for (Int32 a = 0; a < h.nArcs; ++a) {
        const API_PolyArc& arc = (*memo.parcs)[a];
        if (arc.begIndex < 1 || arc.endIndex > h.nCoords || arc.begIndex >= arc.endIndex) return APIERR_IRREGULARPOLY;
    }
    return NoError;
}

// When the check fails, its error is returned and out is left untouched.
GSErrCode OutlineFromMemo(const API_Polygon& header, const API_ElementMemo& memo, ElementMemoData& out)
{
    const GSErrCode err = CheckOutline(header, memo);
    if (err != NoError) return err;
    out.coords = Copy(memo.coords, header.nCoords + 1);
    out.pends = Copy(memo.pends, header.nSubPolys + 1);
    out.parcs = Copy(memo.parcs, header.nArcs);
    if (memo.vertexIDs != nullptr) {
        out.vertexIDs = Copy(memo.vertexIDs, header.nCoords + 1);
    } else {
        // Without ids from the caller the host numbers the points itself.
        out.vertexIDs.assign(static_cast<size_t>(header.nCoords) + 1, 0);
        UInt32 id = 0;
        for (size_t k = 1; k < out.pends.size(); ++k) {
            const Int32 first = out.pends[k - 1] + 1;
            // The closing point is skipped here and gets the first point's id below. For pends {0,
            // 5, 9} the ids are 1, 2, 3, 4, 1 and then 5, 6, 7, 5, with 7 in slot 0, the same
            // scheme as in MakeOutline.
            for (Int32 i = first; i < out.pends[k]; ++i) out.vertexIDs[i] = ++id;
            out.vertexIDs[out.pends[k]] = out.vertexIDs[first];
        }
        out.vertexIDs[0] = id;
    }
    return NoError;
}

}  // namespace Sim
