// Slab and roof outlines between the host's memo lists and the contour list.
#pragma once
#include "Api/ACAPI.hpp"
#include "Pellam/Base/BimPolySegment.hpp"

// The outline counts of a slab or roof record (zero for other kinds).
API_Polygon PolygonHeaderOf(const API_Element& element);
// Puts the counts into a slab or roof record.
void SetPolygonHeader(API_Element& element, const API_Polygon& header);

// Reads the element's outline from its memo; 0 or the host's error (logged).
GSErrCode MemoToPolygonList(const API_Guid& guid, const API_Polygon& header, Bim::PolygonList& contours);

// Builds the four outline lists of the memo (fresh handles, or with reuse the
// memo's own handles resized) and gives the counts for the record; 0 or APIERR_MEMFULL.
GSErrCode PolygonListToMemo(const Bim::PolygonList& contours, Int32* nCoords, Int32* nArcs, Int32* nSubPolys,
                            API_ElementMemo* memo, bool reuse);
