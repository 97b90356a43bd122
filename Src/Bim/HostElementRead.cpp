// Element records read from host elements: which host elements the exchange
// describes, and the values, contours, openings and library parts it takes.
// Lengths stay metres and angles radians, as the host gives them.
#include "Bim/BimElements.hpp"

#include "Pellam/Base/ElementMemoGuard.hpp"
#include "Bim/LibPartRead.hpp"
#include "Bim/OpeningHostFields.hpp"
#include "Bim/PolygonMemo.hpp"
#include "GS/TypedHandles.hpp"
#include "Pellam/Base/Log.hpp"
#include "Pellam/Base/Units.hpp"

#include <cmath>

namespace {

// The index is copied even when the override is off, so a reader has to look at set before using
// index.
MaterialOverride Override(const API_OverriddenAttribute& attribute)
{
    MaterialOverride out;
    out.set = attribute.overridden;
    out.index = attribute.attributeIndex;
    return out;
}

// The structure kind and the index that goes with it; the other stays none.
template <typename Placement, typename HostRecord>
void ReadStructure(const HostRecord& host, Placement& placement)
{
    // The host's number is stored unchanged, so the two Bim::kStructure constants compared below
    // must keep the host's values. For another kind, neither index is written.
    placement.structureType = static_cast<UInt32>(host.modelElemStructureType);
    if (placement.structureType == Bim::kStructureBuildingMaterial) placement.buildingMaterialIndex = host.buildingMaterial;
    if (placement.structureType == Bim::kStructureComposite) placement.compositeIndex = host.composite;
}

// Adds to the end of the list without clearing it, so entries the caller already has stay in
// front.
void AppendGuids(API_Guid** handle, GS::Array<API_Guid>& list)
{
    const GSSize count = GS::HandleItemCount(handle);
    for (GSSize i = 0; i < count; ++i) list.Push((*handle)[i]);
}

}  // namespace

namespace Bim {

bool IsExchangedWall(const API_WallType& wall)
{
    using Units::kWallAngleTolerance;
    return wall.type == APIWtyp_Normal && wall.modelElemStructureType != API_ProfileStructure &&
           std::fabs(wall.angle) <= kWallAngleTolerance &&
           std::fabs(wall.slantAlpha - API_RightAngle) <= kWallAngleTolerance &&
           std::fabs(wall.slantBeta - API_RightAngle) <= kWallAngleTolerance;
}

// RoofPlacement has room for one base line and one angle, which a roof of several planes could not
// be reduced to.
bool IsExchangedRoof(const API_RoofType& roof) { return roof.roofClass == API_PlaneRoofID; }

// A constructor has no result to return, so a wall that is refused shows only in complete not
// being set by ReadPlacement. Callers have to test it before they use the placement. The slab and
// the roof work the same way, while openings and objects return a ReadOutcome.
BimElementWall::BimElementWall(const API_Element& element) : BimPlacedElement(element.header)
{
    ReadPlacement(element);
}

void BimElementWall::ReadPlacement(const API_Element& element)
{
    const API_WallType& wall = element.wall;
    // Leaves before the first assignment, so a refused wall has nothing copied into its placement.
    if (!IsExchangedWall(wall)) return;
    WallPlacement& p = placement;
    ReadStructure(wall, p);
    p.flipped = wall.flipped;
    p.refLineLoc = static_cast<UInt32>(wall.referenceLineLocation);
    p.height = wall.height;
    p.offsetZ = wall.bottomOffset;
    p.thickness = wall.thickness;
    p.refOffset = wall.offset;
    p.refLine[0] = wall.begC;
    p.refLine[1] = wall.endC;
    p.refMat = Override(wall.refMat);
    p.oppMat = Override(wall.oppMat);
    p.sideMat = Override(wall.sidMat);
    // The flags spare walls without openings the memo request.
    if (wall.hasWindow || wall.hasDoor) {
        // A wall whose openings cannot be listed is still exchanged, without them (the line names the cause).
        GS::Array<API_Guid> first;
        GS::Array<API_Guid> second;
        if (GetWallOpeningGuids(element, first, second) == NoError) {
            // Windows go in before doors, each group in the host's order. The second GUID of each
            // pair stays null, since the host's own GUID is all that is known at this point.
            for (const GS::Array<API_Guid>* list : {&first, &second})
                for (const API_Guid& guid : *list) p.openings.Push(BimApiGuid{guid, GS::Guid()});
        }
    }
    complete = true;
}

BimElementSlab::BimElementSlab(const API_Element& element) : BimPlacedElement(element.header)
{
    ReadPlacement(element);
}

void BimElementSlab::ReadPlacement(const API_Element& element)
{
    const API_SlabType& slab = element.slab;
    SlabPlacement& p = placement;
    ReadStructure(slab, p);
    p.thickness = slab.thickness;
    p.offsetZ = slab.level;
    p.extraOffsetZ = slab.offsetFromTop;
    p.topMat = Override(slab.topMat);
    p.sideMat = Override(slab.sideMat);
    p.botMat = Override(slab.botMat);
    // The contour alone decides here, as slabs have no test of their kind. When it cannot be read,
    // the values above are already filled in, so a filled placement does not prove a usable slab.
    complete = MemoToPolygonList(element.header.guid, PolygonHeaderOf(element), p.polygonList) == NoError;
}

BimElementRoof::BimElementRoof(const API_Element& element) : BimPlacedElement(element.header)
{
    ReadPlacement(element);
}

void BimElementRoof::ReadPlacement(const API_Element& element)
{
    const API_RoofType& roof = element.roof;
    // The class is tested before the plane's values and contour are read, so a roof of another
    // class leaves with its placement untouched.
    if (!IsExchangedRoof(roof)) return;
    RoofPlacement& p = placement;
    ReadStructure(roof, p);
    p.thickness = roof.thickness;
    p.offsetZ = roof.level;
    p.angle = roof.angle;
    p.baseLine[0] = roof.baseLineBeg;
    p.baseLine[1] = roof.baseLineEnd;
    p.topMat = Override(roof.topMat);
    p.sideMat = Override(roof.sideMat);
    p.botMat = Override(roof.botMat);
    complete = MemoToPolygonList(element.header.guid, PolygonHeaderOf(element), p.polygonList) == NoError;
}

// The head is taken first and is therefore filled even when the placement then fails. The outcome
// goes back to the caller unchanged.
ReadOutcome BimElementOpening::ReadFromApiElement(const API_Element& element)
{
    ReadFromApiHead(element.header);
    return ReadPlacement(element);
}

ReadOutcome BimElementOpening::ReadPlacement(const API_Element& element)
{
    const API_WindowType& opening = element.window;  // doors share the layout
    OpeningPlacement& p = placement;
    p.width = opening.openingBase.width;
    p.height = opening.openingBase.height;
    p.reflected = opening.openingBase.reflected;
    p.oFlipped = opening.openingBase.oSide;
    p.refSide = opening.openingBase.refSide;
    // The field that creation and update write, so the depth survives a round trip.
    p.revealDepth = RevealDepthField(opening.openingBase);
    p.hostFlag = HostFlagField(opening.openingBase);
    p.hostWall = BimApiGuid{opening.owner, GS::Guid()};
    p.hostLocation = opening.objLoc;
    p.sillHeight = opening.lower;
    if (ReadObjectInfo(element.header.guid, opening.openingBase.libInd, p.objectInfo) != NoError)
        return ReadOutcome::Failed;
    complete = true;
    return ReadOutcome::Complete;
}

ReadOutcome BimElementObject::ReadFromApiElement(const API_Element& element)
{
    ReadFromApiHead(element.header);
    return ReadPlacement(element);
}

ReadOutcome BimElementObject::ReadPlacement(const API_Element& element)
{
    const API_ObjectType& object = element.object;  // lamps share the layout
    ObjectPlacement& p = placement;
    p.location = object.pos;
    p.locationZ = object.level;
    p.rotationZ = object.angle;
    p.reflected = object.reflected;
    if (ReadObjectInfo(element.header.guid, object.libInd, p.objectInfo) != NoError) return ReadOutcome::Failed;
    GSErrCode checkError = NoError;
    if (!IsObjectSubtype(p.objectInfo, &checkError)) {
        if (checkError == NoError) return ReadOutcome::NotExchanged;
        // No answer is no "not a general object": on the update road the object would be made again.
        Log("Error: ACAPI_LibPart_CheckSubtypeOf: %s", GetErrorName(checkError));
        return ReadOutcome::Failed;
    }
    complete = true;
    return ReadOutcome::Complete;
}

}  // namespace Bim

// On an error both lists stay as they were. The GUIDs are copied out while the guard is in scope,
// so the lists hold nothing that points into the memo.
GSErrCode GetWallOpeningGuids(const API_Element& wall, GS::Array<API_Guid>& first, GS::Array<API_Guid>& second)
{
    ElementMemoGuard guard;
    const GSErrCode err =
        ACAPI_Element_GetMemo(&wall.header.guid, &guard.memo, APIMemoMask_WallWindows | APIMemoMask_WallDoors);
    if (err != NoError) {
        Log("Error: Cannot get Memo: #%s", GetErrorName(err));
        return err;
    }
    AppendGuids(guard.memo.wallWindows, first);
    AppendGuids(guard.memo.wallDoors, second);
    return NoError;
}
