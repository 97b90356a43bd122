// The slab tool: the selected slab captured as a document (its GUID, composite
// and outline), and that slab replaced by slabs of other outlines and
// composites, moved with the slab if it was moved or turned in the plan since.
#pragma once
#include "Api/ACAPI.hpp"
#include "Geometry/Transformation3D.hpp"
#include "Pellam/Base/RequestStatus.hpp"

#include <json/json.h>

#include <string>
#include <utility>
#include <vector>

// Plan points in metres, in order, without a closing point.
using SlabProfile = std::vector<API_Coord>;

// PlaceSlab's own result when host memory for the outline cannot be had.
constexpr GSErrCode kSlabPolygonMemoryError = -108;

class SlabToolExporter {
public:
    virtual ~SlabToolExporter() = default;
    // The one selected slab's document, compact with its final line feed.
    // Status::OK; Status::Selection unless exactly one slab is selected;
    // Status::Unknown when the slab or its outline cannot be read.
    AddonResult Export(std::string& text);
};

class SlabToolReplacer {
public:
    // The request is taken over (moved in by the verb), not copied.
    explicit SlabToolReplacer(Json::Value request) : request(std::move(request)) {}
    virtual ~SlabToolReplacer() = default;
    // Everything is read and checked before the slab is touched; then the slab is
    // deleted and the replacements placed in one undoable command, "Replace Slab".
    // Status::OK; Status::JsonFormat for a malformed document or replacement
    // (nothing deleted); Status::ElementDatabase when the slab is gone, its outline
    // unreadable or no longer the captured one; Status::Unknown when the host
    // refuses the slab defaults, the deletion or a placement.
    AddonResult Replace();

private:
    const Json::Value request;  // only read
};

// One struct object: "CompositeIndex" (a JSON integer, 32-bit) and "Profile" (the
// "p" of each edge, millimetres to metres). 0 or APIERR_GENERAL.
GSErrCode ReadSlabStruct(const Json::Value& value, SlabProfile& profile, Int32& compositeIndex);
// The first contour of the slab's outline without its closing vertex; 0, the
// memo read's error, or APIERR_GENERAL when the memo holds no contour.
GSErrCode GetSlabOutline(const API_Element& slab, SlabProfile& outline);
// The rigid plan motion that takes the captured profile onto the outline, point
// by point, found from the first edges; false when there is none within the tolerance.
bool FitProfileTransformation(const SlabProfile& outline, const SlabProfile& captured,
                              Geometry::Transformation3D& transformation);
// A replacement outline whose last point lies on its first (within the tolerance)
// means the closed outline: that last point is dropped.
void CloseProfile(SlabProfile& profile);
// Whether a replacement outline can be placed: at least three points and no two
// neighbours, the last and the first included, within the tolerance.
bool ReplacementIsPlaceable(const SlabProfile& profile, std::string& why);
// Whether a struct's index fits the slab's composite field (signed 16 bits).
bool IsSlabCompositeIndex(Int32 compositeIndex);
// Whether the host has a composite of that index.
bool CompositeExists(Int32 compositeIndex);
// Creates one slab from the slab defaults with the composite and the moved
// profile; opens no undoable command of its own. The record is worked in.
// 0, a host error, or kSlabPolygonMemoryError.
GSErrCode PlaceSlab(const SlabProfile& profile, Int32 compositeIndex, const Geometry::Transformation3D& transformation,
                    API_Element& element);
