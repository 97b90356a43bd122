// What element creation, change and the tool defaults share: change masks, the
// outline counts of a record, element type names, and the checks of a new or
// changed record against the model (story, layer, owner wall).
#pragma once
#include "Elements.hpp"

namespace Sim {

// Copies the bytes that the mask marks (non-zero) from source into target; the
// head's type, GUID and modification stamp are never taken.
void ApplyMask(const API_Element& source, const API_Element& mask, API_Element& target);

// Slabs and roofs carry an outline in their memo.
bool HasOutline(API_ElemTypeID type);
API_Polygon PolygonOf(const API_Element& record);

// "Wall", "Slab", ...; empty for a type the host does not know.
const char* ElementTypeName(API_ElemTypeID type);
bool IsKnownElementType(API_ElemTypeID type);

// 0, or why the model cannot hold the record: a story that does not exist
// (APIERR_INVALFLOOR), a door or window whose owner is no wall (APIERR_BADID).
GSErrCode CheckPlacement(const API_Element& record);

// The parameter records of a memo with their array values, into data's parameter
// lists; false (data unchanged) when a record's array block is shorter than its
// dimensions need.
bool ParamsFromMemo(const API_ElementMemo& memo, ElementMemoData& data);

}  // namespace Sim
