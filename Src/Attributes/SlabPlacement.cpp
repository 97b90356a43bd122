// One replacement slab: the slab defaults with its composite and its outline,
// moved by the fit of the captured profile.
#include "AttributeText.hpp"
#include "GS/MemoryHandle.hpp"
#include "Pellam/Base/Log.hpp"
#include "SlabTool.hpp"

#include <cstring>

namespace {

// The outline lists PlaceSlab allocates; the side that allocates them frees them.
struct OwnOutline {
    API_ElementMemo memo;
    // Zeroed handles let the destructor tell a list that was never allocated from a real one when
    // PlaceSlab returns early.
    OwnOutline() { std::memset(&memo, 0, sizeof memo); }
    ~OwnOutline()
    {
        for (GSHandle* h : {reinterpret_cast<GSHandle*>(&memo.coords), reinterpret_cast<GSHandle*>(&memo.pends),
                            reinterpret_cast<GSHandle*>(&memo.parcs)})
            BMKillHandle(h);
    }
    // A copy would hold the same handles, and both destructors would free them.
    OwnOutline(const OwnOutline&) = delete;
    OwnOutline& operator=(const OwnOutline&) = delete;
};

}  // namespace

// The defaults are fetched first because they fill the whole record; the composite and outline
// then overwrite their part. Replace checks each profile with ReplacementIsPlaceable beforehand,
// so at least three points arrive here.
GSErrCode PlaceSlab(const SlabProfile& profile, Int32 compositeIndex, const Geometry::Transformation3D& transformation,
                    API_Element& element)
{
    element = API_Element{};
    element.header.typeID = API_SlabID;
    if (GSErrCode err = ACAPI_Element_GetDefaults(&element, nullptr)) {
        Log("Error: ACAPI_Element_GetDefaults: %s", GetErrorName(err));
        return err;
    }
    element.slab.composite = MakeIndex(compositeIndex);

    const Int32 n = static_cast<Int32>(profile.size());
    OwnOutline outline;
    // The host counts vertices from 1: entry 0 stays zero, entry n + 1 closes the contour.
    outline.memo.coords = reinterpret_cast<API_Coord**>(
        BMAllocateHandle(static_cast<GSSize>((n + 2) * sizeof(API_Coord)), ALLOCATE_CLEAR, 0));
    // Two entries for a single contour: entry 0 stays zero and entry 1 holds the index of its
    // closing vertex.
    outline.memo.pends =
        reinterpret_cast<Int32**>(BMAllocateHandle(static_cast<GSSize>(2 * sizeof(Int32)), ALLOCATE_CLEAR, 0));
    // The edges are all straight, so the arc list is empty, yet its handle must exist: a null one
    // counts as a memory failure below.
    outline.memo.parcs = reinterpret_cast<API_PolyArc**>(BMAllocateHandle(0, ALLOCATE_CLEAR, 0));
    if (outline.memo.coords == nullptr || outline.memo.pends == nullptr || outline.memo.parcs == nullptr) {
        Log("Error: Not enough memory to create polygon data: #%s", GetErrorName(APIERR_MEMFULL));
        return kSlabPolygonMemoryError;
    }
    API_Coord* coords = *outline.memo.coords;
    for (Int32 i = 0; i < n; ++i) {
        const Geometry::Point3D moved = transformation.Apply(Geometry::Point3D{profile[i].x, profile[i].y, 0.0});
        coords[i + 1] = API_Coord{moved.x, moved.y};
    }
    // For a rectangle n is 4: coords has 6 entries, the corners sit at 1 to 4, entry 5 repeats
    // entry 1, and both pends[1] and nCoords are 5.
    coords[n + 1] = coords[1];
    (*outline.memo.pends)[1] = n + 1;
    element.slab.nCoords = n + 1;
    element.slab.nSubPolys = 1;
    element.slab.nArcs = 0;

    if (GSErrCode err = ACAPI_Element_Create(&element, &outline.memo)) {
        Log("Error: ACAPI_Element_Create: %s", GetErrorName(err));
        return err;
    }
    return NoError;
}
