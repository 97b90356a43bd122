/*
 * Checks and conversions shared by creating and changing elements and by changing tool defaults.
 * They merge marked fields into a record, judge its type and placement, and turn memo parameters
 * into stored form. They read the stories and the element store but write only to the arguments
 * they are given, so callers can run them on copies and commit afterwards.
 */
#include "ElementRules.hpp"

#include "ParamLists.hpp"

#include "GS/MemoryHandle.hpp"
#include "Stories.hpp"

#include <cstddef>

namespace Sim {

// Any nonzero mask byte copies the source byte at the same offset, so a field must be marked over
// its full width: marking 4 of a double's 8 bytes would mix old and new halves. Type, GUID and
// modification stamp are put back afterwards, even if marked.
void ApplyMask(const API_Element& source, const API_Element& mask, API_Element& target)
{
    const API_Elem_Head kept = target.header;
    const unsigned char* from = reinterpret_cast<const unsigned char*>(&source);
    const unsigned char* marks = reinterpret_cast<const unsigned char*>(&mask);
    unsigned char* to = reinterpret_cast<unsigned char*>(&target);
    for (size_t i = 0; i < sizeof(API_Element); ++i)
        if (marks[i] != 0) to[i] = from[i];
    target.header.typeID = kept.typeID;
    target.header.guid = kept.guid;
    target.header.modiStamp = kept.modiStamp;
}

bool HasOutline(API_ElemTypeID type) { return type == API_SlabID || type == API_RoofID; }

// Meaningful only where HasOutline is true; every type but a slab is read as a roof.
API_Polygon PolygonOf(const API_Element& e)
{
    if (e.header.typeID == API_SlabID) return API_Polygon{e.slab.nCoords, e.slab.nSubPolys, e.slab.nArcs};
    return API_Polygon{e.roof.nCoords, e.roof.nSubPolys, e.roof.nArcs};
}

const char* ElementTypeName(API_ElemTypeID type)
{
    switch (type) {
        case API_WallID: return "Wall";
        case API_ColumnID: return "Column";
        case API_BeamID: return "Beam";
        case API_WindowID: return "Window";
        case API_DoorID: return "Door";
        case API_ObjectID: return "Object";
        case API_LampID: return "Lamp";
        case API_SlabID: return "Slab";
        case API_RoofID: return "Roof";
        case API_MeshID: return "Mesh";
        case API_ZoneID: return "Zone";
        case API_ShellID: return "Shell";
        default: return "";
    }
}

// A type counts as known when it has a name, so supporting another one starts with a case in
// ElementTypeName.
bool IsKnownElementType(API_ElemTypeID type) { return ElementTypeName(type)[0] != '\0'; }

GSErrCode CheckPlacement(const API_Element& record)
{
    if (!GetStories().Has(record.header.floorInd)) return APIERR_INVALFLOOR;
    const API_ElemTypeID type = record.header.typeID;
    if (type == API_WindowID || type == API_DoorID) {
        // Doors are read through the window member too; their owner must be an existing wall.
        const SimElement* wall = GetElements().Find(record.window.owner);
        if (wall == nullptr || wall->record.header.typeID != API_WallID) return APIERR_BADID;
    }
    return NoError;
}

bool ParamsFromMemo(const API_ElementMemo& memo, ElementMemoData& data)
{
    ParamList list;
    // A null handle gives an empty list that replaces the parameters in data, so callers that want
    // to keep them test for null first. On failure data is untouched.
    if (memo.params != nullptr && !ParamsFromHandle(memo.params, list)) return false;
    data.SetParams(std::move(list));
    return true;
}

}  // namespace Sim
