#include "PolygonMemo.hpp"

#include "Pellam/Base/ElementMemoGuard.hpp"
#include "GS/MemoryHandle.hpp"
#include "Pellam/Base/Log.hpp"

#include <algorithm>
#include "GS/TypedHandles.hpp"

#include <cstring>

namespace {

// Leaves in handle a zeroed or resized block for the given number of entries, or null on failure.
// The caller checks for null once after all its requests.
template <typename T>
void Obtain(T**& handle, GSSize entries, bool reuse)
{
    const GSSize bytes = entries * static_cast<GSSize>(sizeof(T));
    if (reuse) {
        GSHandle resized = BMReallocHandle(reinterpret_cast<GSHandle>(handle), bytes, ALLOCATE_CLEAR, 0);
        if (resized != nullptr) handle = reinterpret_cast<T**>(resized);
        else if (handle != nullptr) {
            // A failed resize leaves the old block behind: free it now, so the list reads as missing.
            GSHandle old = reinterpret_cast<GSHandle>(handle);
            BMKillHandle(&old);
            // BMKillHandle clears just the local copy. Without this line the memo would keep a
            // dangling handle, and disposing of the memo would free it a second time.
            handle = nullptr;
        }
    } else {
        handle = reinterpret_cast<T**>(BMAllocateHandle(bytes, ALLOCATE_CLEAR, 0));
    }
}

}  // namespace

API_Polygon PolygonHeaderOf(const API_Element& element)
{
    switch (element.header.typeID) {
    case API_SlabID: return API_Polygon{element.slab.nCoords, element.slab.nSubPolys, element.slab.nArcs};
    case API_RoofID: return API_Polygon{element.roof.nCoords, element.roof.nSubPolys, element.roof.nArcs};
    // Zero contours make MemoToPolygonList return an empty list for other element kinds.
    default: return API_Polygon{0, 0, 0};
    }
}

void SetPolygonHeader(API_Element& element, const API_Polygon& header)
{
    if (element.header.typeID == API_SlabID) {
        element.slab.nCoords = header.nCoords;
        element.slab.nSubPolys = header.nSubPolys;
        element.slab.nArcs = header.nArcs;
    } else if (element.header.typeID == API_RoofID) {
        element.roof.nCoords = header.nCoords;
        element.roof.nSubPolys = header.nSubPolys;
        element.roof.nArcs = header.nArcs;
    }
}

GSErrCode MemoToPolygonList(const API_Guid& guid, const API_Polygon& header, Bim::PolygonList& contours)
{
    // Cleared before anything can fail, so an error does not leave the outline of an earlier
    // element.
    contours.Clear();
    ElementMemoGuard guard;
    const GSErrCode err = ACAPI_Element_GetMemo(&guid, &guard.memo, APIMemoMask_Polygon);
    if (err != NoError) {
        Log("Error: ACAPI_Element_GetMemo: %s", GetErrorName(err));
        return err;
    }
    const API_ElementMemo& memo = guard.memo;
    // An element without an outline is no error: the list stays empty and the result is NoError.
    if (memo.coords == nullptr || memo.pends == nullptr || header.nSubPolys < 1) return NoError;

    // The lists' own sizes bound every index, so a short memo cannot be overread.
    const GSSize coordCount = GS::HandleItemCount(memo.coords);
    const GSSize pendCount = GS::HandleItemCount(memo.pends);
    GSSize arcCount = 0;
    if (memo.parcs != nullptr && header.nArcs > 0) arcCount = std::min<GSSize>(header.nArcs, GS::HandleItemCount(memo.parcs));

    // Not reset between contours, since all share one point list. For a closed square and a closed
    // triangle pends is 0, 5, 9: the first contour takes points 1 to 5 and the second 6 to 9,
    // closing points included.
    Int32 i = 1;
    for (Int32 k = 1; k <= header.nSubPolys && k < pendCount; ++k) {
        GS::Array<Bim::BimPolySegment> contour;
        for (; i <= (*memo.pends)[k] && i < coordCount; ++i) {
            Bim::BimPolySegment segment;
            segment.x = (*memo.coords)[i].x;
            segment.y = (*memo.coords)[i].y;
            for (GSSize a = 0; a < arcCount; ++a) {
                const API_PolyArc& arc = (*memo.parcs)[a];
                // An arc is kept on the segment of its starting point, and it has to end at the
                // very next point to count.
                if (arc.begIndex == i && arc.endIndex == i + 1) {
                    segment.isArc = true;
                    segment.arcAngle = arc.arcAngle;
                    break;
                }
            }
            contour.Push(segment);
        }
        contours.Push(contour);
    }
    return NoError;
}

GSErrCode PolygonListToMemo(const Bim::PolygonList& contours, Int32* nCoords, Int32* nArcs, Int32* nSubPolys,
                            API_ElementMemo* memo, bool reuse)
{
    Int32 points = 0;
    Int32 arcs = 0;
    for (const auto& contour : contours) {
        points += static_cast<Int32>(contour.GetSize());
        for (const auto& segment : contour)
            if (segment.isArc) ++arcs;
    }
    const Int32 contourCount = static_cast<Int32>(contours.GetSize());
    *nCoords = points;
    *nArcs = arcs;
    *nSubPolys = contourCount;

    // Fresh mode overwrites the handles without freeing them, so the memo must not own any. With
    // reuse the memo's other lists stay as they are.
    if (!reuse) std::memset(memo, 0, sizeof *memo);
    // One entry more than there are points, because index 0 is not a point. The arc list below
    // counts from 0 and needs no extra entry.
    Obtain(memo->coords, points + 1, reuse);
    Obtain(memo->pends, contourCount + 1, reuse);
    Obtain(memo->parcs, arcs, reuse);
    Obtain(memo->vertexIDs, points + 1, reuse);
    if (memo->coords == nullptr || memo->pends == nullptr || memo->parcs == nullptr || memo->vertexIDs == nullptr) {
        Log("Error: Not enough memory to create polygon data: #%s", GetErrorName(APIERR_MEMFULL));
        // Frees the memo's handles, also those that came in with reuse. The three counts have
        // already been given out by then, so the caller must go by the result.
        ACAPI_DisposeElemMemoHdls(memo);
        return APIERR_MEMFULL;
    }

    // Taken after the last allocation, because resizing a handle can move its block.
    API_Coord* coords = *memo->coords;
    Int32* pends = *memo->pends;
    API_PolyArc* parcs = *memo->parcs;
    UInt32* vertexIDs = *memo->vertexIDs;
    coords[0] = API_Coord{0.0, 0.0};
    pends[0] = 0;

    Int32 i = 0;
    UInt32 v = 0;
    Int32 arc = 0;
    Int32 k = 0;
    for (const auto& contour : contours) {
        ++k;
        // For a closed square followed by a closed triangle the ids are 1, 2, 3, 4, 1 and then 5,
        // 6, 7, 5. Stepping v back at the closing point lets the next contour go on without a gap.
        const UInt32 first = v + 1;
        for (const auto& segment : contour) {
            ++i;
            ++v;
            vertexIDs[i] = v;
            coords[i] = API_Coord{segment.x, segment.y};
            if (segment.isArc) parcs[arc++] = API_PolyArc{i, i + 1, segment.arcAngle};
        }
        // The closing point shares the first point's id (an empty contour changes nothing).
        if (!contour.IsEmpty()) {
            --v;
            vertexIDs[i] = first;
        }
        // The index of the contour's last point, counted over all contours. An empty contour
        // repeats the previous value, which the reader turns back into an empty contour.
        pends[k] = i;
    }
    // Entry 0 holds the highest id given out, 7 in the example above.
    vertexIDs[0] = v;
    return NoError;
}
