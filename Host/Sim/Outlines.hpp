// Slab and roof outlines: building consistent memo lists, and refusing
// inconsistent ones as the host does (APIERR_IRREGULARPOLY).
#pragma once
#include "Elements.hpp"

#include <vector>

namespace Sim {

// Points of each contour in order, the closing point (equal to the first) included.
using OutlineContours = std::vector<std::vector<API_Coord>>;

// Consistent 1-based memo lists for the contours; arcs as given.
ElementMemoData MakeOutline(const OutlineContours& contours, const std::vector<API_PolyArc>& arcs = {});
// The counts of an outline held in memo data.
API_Polygon OutlineHeader(const ElementMemoData& outline);
// Those counts into a slab's or roof's record, as the host keeps them; any other record stays as it is.
void SetOutlineCounts(API_Element& record, const ElementMemoData& outline);
// A slab or roof with the outline and its counts in the record.
API_Guid CreateOutlined(API_ElemTypeID type, const OutlineContours& contours,
                        const std::vector<API_PolyArc>& arcs = {});

// 0 when the memo's outline lists agree with the counts and every contour closes;
// APIERR_IRREGULARPOLY otherwise.
GSErrCode CheckOutline(const API_Polygon& header, const API_ElementMemo& memo);
// Checks, then copies the outline lists out of the memo handles.
GSErrCode OutlineFromMemo(const API_Polygon& header, const API_ElementMemo& memo, ElementMemoData& out);

}  // namespace Sim
