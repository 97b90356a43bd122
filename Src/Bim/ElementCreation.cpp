#include "ElementCreation.hpp"

#include "Pellam/Base/ElementMemoGuard.hpp"
#include "Bim/GdlParamImport.hpp"
#include "Bim/OpeningHostFields.hpp"
#include "Bim/PolygonMemo.hpp"

#include "Attributes/AttributeHandler.hpp"
#include "Pellam/Base/Log.hpp"
#include "Pellam/Base/Units.hpp"

#include "Api/Selectors.hpp"

#include <cstring>

namespace {

// Fields that neither this function nor the creator sets stay zero. The record's layer is the
// document's number, so it is looked up in the layer map and not used as it stands.
API_Element ZeroedElement(API_ElemTypeID type, const Bim::BimElement& record, const AttributeHandler& attributes)
{
    API_Element element{};
    element.header.typeID = type;
    element.header.floorInd = record.head.floorInd;
    element.header.layer = attributes.GetLayerIndex(ACAPI_AttributeIndexValue(record.head.layer));
    return element;
}

// The building material only for a structure of one material, the composite only
// for a composite; the other index stays 0.
template <typename HostRecord, typename Placement>
void FillStructure(HostRecord& target, const Placement& placement, const AttributeHandler& attributes)
{
    // The record's number is cast as it stands, so it must match the host's enumeration.
    target.modelElemStructureType = static_cast<API_ModelElemStructureType>(placement.structureType);
    if (placement.structureType == Bim::kStructureBuildingMaterial)
        target.buildingMaterial =
            attributes.GetBuildingMaterialIndex(ACAPI_AttributeIndexValue(placement.buildingMaterialIndex));
    if (placement.structureType == Bim::kStructureComposite)
        target.composite = attributes.GetCompositeIndex(ACAPI_AttributeIndexValue(placement.compositeIndex));
}

// The steps every creator ends with: create, run the parameter script of library
// part elements, store the bimId, write the meta information.
GSErrCode CreateAndIdentify(Bim::BimElement& record, API_Element& element, API_ElementMemo* memo, bool libPartElement)
{
    // The host fills in the new element's guid here, which the script run and the bimId need.
    if (GSErrCode err = ACAPI_Element_Create(&element, memo)) {
        Log("Error: ACAPI_Element_Create: #%s", GetErrorName(err));
        return err;
    }
    // Comes after creation because the script works on an element that exists; its outcome does
    // not stop the steps below.
    if (libPartElement) RunParamScript(element);
    // The bimId goes before the meta information: an error here ends with the record not complete,
    // while an error from WriteMetaInfo leaves an element that is already identified.
    if (GSErrCode err = record.AssignBimId(element.header)) return err;
    return record.WriteMetaInfo();
}

// The library part's parameter list into the memo, with the record's values written over it.
GSErrCode LibPartParams(const Bim::ObjectInfo& info, const AttributeHandler& attributes, const API_LibPart& libPart,
                        API_ElementMemo& memo, double& a, double& b)
{
    Int32 count = 0;
    // Sets a and b to the library part's default sizes and puts its parameter list in memo.params;
    // count is the length the import needs to walk that list.
    if (GSErrCode err = ACAPI_LibPart_GetParams(libPart.index, &a, &b, &count, &memo.params)) {
        Log("Error: ACAPI_LibPart_GetParams: #%s", GetErrorName(err));
        return err;
    }
    return ImportGdlParameters(memo.params, count, info, attributes);
}

}  // namespace

API_OverriddenAttribute HostSurfaceOverride(const MaterialOverride& incoming, const AttributeHandler& attributes)
{
    if (!incoming.set) return API_OverriddenAttribute{false, ACAPI_MakeAttributeIndex(0)};
    return API_OverriddenAttribute{true, attributes.GetSurfaceIndex(ACAPI_AttributeIndexValue(incoming.index))};
}

GSErrCode OutlineMemo(const Bim::PolygonList& contours, API_ElementMemo& memo, Int32& nCoords, Int32& nSubPolys,
                      Int32& nArcs)
{
    // Tested before the memo is filled, so a refused outline leaves the memo and the three counts
    // as they were.
    if (!PolygonListCanFormOutline(contours)) {
        Log("Error: The outline cannot be formed: #%s", GetErrorName(APIERR_IRREGULARPOLY));
        return APIERR_IRREGULARPOLY;
    }
    // The callee takes arcs before subpolygons, the reverse of this function's own parameters; as
    // these are Int32 alike, a swap would compile unnoticed.
    return PolygonListToMemo(contours, &nCoords, &nArcs, &nSubPolys, &memo, false);
}

void RunParamScript(const API_Element& element)
{
    const UInt32 flags = kParamScriptFlags;
    ACAPI_Environment(APIAny_RunParamScriptID, const_cast<API_Element*>(&element), const_cast<UInt32*>(&flags),
                      nullptr);
}

// Makes a straight wall: the two points of the reference line become its ends, so no memo is
// passed, and the one thickness of the record fills both thickness fields.
GSErrCode CreateWallElement(Bim::BimElementWall& record, const AttributeHandler& attributes)
{
    const Bim::WallPlacement& p = record.placement;
    API_Element element = ZeroedElement(API_WallID, record, attributes);
    API_WallType& wall = element.wall;
    FillStructure(wall, p, attributes);
    wall.refMat = HostSurfaceOverride(p.refMat, attributes);
    wall.oppMat = HostSurfaceOverride(p.oppMat, attributes);
    wall.sidMat = HostSurfaceOverride(p.sideMat, attributes);
    wall.flipped = p.flipped;
    wall.referenceLineLocation = static_cast<API_WallReferenceLineLocationID>(p.refLineLoc);
    wall.height = p.height;
    wall.bottomOffset = p.offsetZ;
    wall.thickness = p.thickness;
    wall.thickness1 = p.thickness;
    wall.offset = p.refOffset;
    wall.begC = p.refLine[0];
    wall.endC = p.refLine[1];
    wall.type = APIWtyp_Normal;
    // Right angles make the wall stand upright; the zero left by ZeroedElement would not mean
    // that.
    wall.slantAlpha = API_RightAngle;
    wall.slantBeta = API_RightAngle;
    wall.isAutoOnStoryVisibility = true;

    if (GSErrCode err = ACAPI_Element_Create(&element, nullptr)) {
        Log("Error: ACAPI_Element_Create: #%s", GetErrorName(err));
        return err;
    }
    // The height and the base offset once more, as a change of the wall just made.
    API_Element mask{};
    element.wall.height = p.height;
    element.wall.bottomOffset = p.offsetZ;
    ACAPI_ELEMENT_MASK_SET(mask, wall, height);
    ACAPI_ELEMENT_MASK_SET(mask, wall, bottomOffset);
    if (GSErrCode err = ACAPI_Element_Change(&element, &mask, nullptr, 0, true)) {
        Log("Error: ACAPI_Element_Change: #%s", GetErrorName(err));
        return err;
    }
    // Reached only when both host calls succeeded, so a failed change returns before a bimId is
    // stored.
    if (GSErrCode err = record.AssignBimId(element.header)) return err;
    return record.WriteMetaInfo();
}

GSErrCode CreateSlabElement(Bim::BimElementSlab& record, const AttributeHandler& attributes)
{
    const Bim::SlabPlacement& p = record.placement;
    API_Element element = ZeroedElement(API_SlabID, record, attributes);
    ElementMemoGuard memo;
    API_SlabType& slab = element.slab;
    // The counts are written straight into the slab and must agree with the memo handed over at
    // creation.
    if (GSErrCode err = OutlineMemo(p.polygonList, memo.memo, slab.nCoords, slab.nSubPolys, slab.nArcs)) return err;
    FillStructure(slab, p, attributes);
    slab.topMat = HostSurfaceOverride(p.topMat, attributes);
    slab.sideMat = HostSurfaceOverride(p.sideMat, attributes);
    slab.botMat = HostSurfaceOverride(p.botMat, attributes);
    slab.thickness = p.thickness;
    slab.level = p.offsetZ;
    slab.useFloorFill = true;
    slab.use3DHatching = true;
    return CreateAndIdentify(record, element, &memo.memo, false);
}

GSErrCode CreateRoofElement(Bim::BimElementRoof& record, const AttributeHandler& attributes)
{
    const Bim::RoofPlacement& p = record.placement;
    API_Element element = ZeroedElement(API_RoofID, record, attributes);
    ElementMemoGuard memo;
    API_RoofType& roof = element.roof;
    if (GSErrCode err = OutlineMemo(p.polygonList, memo.memo, roof.nCoords, roof.nSubPolys, roof.nArcs)) return err;
    // A single-plane roof: the plane rises from the base line by the given angle, starting at
    // level.
    roof.roofClass = API_PlaneRoofID;
    FillStructure(roof, p, attributes);
    roof.topMat = HostSurfaceOverride(p.topMat, attributes);
    roof.sideMat = HostSurfaceOverride(p.sideMat, attributes);
    roof.botMat = HostSurfaceOverride(p.botMat, attributes);
    roof.level = p.offsetZ;
    roof.thickness = p.thickness;
    roof.angle = p.angle;
    roof.baseLineBeg = p.baseLine[0];
    roof.baseLineEnd = p.baseLine[1];
    roof.useFloorFill = true;
    roof.use3DHatching = true;
    roof.edgeTrimMode = 0;
    return CreateAndIdentify(record, element, &memo.memo, false);
}

GSErrCode CreateOpeningElement(Bim::BimElementOpening& record, const AttributeHandler& attributes,
                               const API_LibPart& libPart, const API_Guid& wallGuid)
{
    Bim::OpeningPlacement& p = record.placement;
    // Whatever is not a door becomes a window, so the host is given one of these two types.
    const API_ElemTypeID type = record.head.typeID == API_DoorID ? API_DoorID : API_WindowID;
    API_Element element = ZeroedElement(type, record, attributes);
    ElementMemoGuard memo;
    double a = 0.0, b = 0.0;  // the opening takes its size from the record
    if (GSErrCode err = LibPartParams(p.objectInfo, attributes, libPart, memo.memo, a, b)) return err;

    // Doors are filled through the window member as well, since the host uses one structure for
    // both.
    API_WindowType& opening = element.window;
    API_OpeningBaseType& base = opening.openingBase;
    base.libInd = libPart.index;
    base.width = p.width;
    base.height = p.height;
    base.reflected = p.reflected;
    base.oSide = p.oFlipped;
    base.refSide = p.refSide;
    RevealDepthField(base) = p.revealDepth;
    HostFlagField(base) = p.hostFlag;
    // These flags take pens, line types, surfaces and section attributes from the library part;
    // the opening's own fields for them were left zero.
    base.useObjPens = true;
    base.useObjLtypes = true;
    base.useObjMaterials = true;
    base.useObjSectAttrs = true;
    base.displayOption = 3;
    // The host puts an opening into an existing wall, so the wall must have been created before
    // this call; objLoc is the position along it.
    opening.owner = wallGuid;
    opening.objLoc = p.hostLocation;
    opening.lower = p.sillHeight;
    return CreateAndIdentify(record, element, &memo.memo, true);
}

GSErrCode CreateObjectElement(Bim::BimElementObject& record, const AttributeHandler& attributes,
                              const API_LibPart& libPart)
{
    const Bim::ObjectPlacement& p = record.placement;
    const API_ElemTypeID type = record.head.typeID == API_LampID ? API_LampID : API_ObjectID;
    API_Element element = ZeroedElement(type, record, attributes);
    ElementMemoGuard memo;
    double a = 0.0, b = 0.0;
    if (GSErrCode err = LibPartParams(p.objectInfo, attributes, libPart, memo.memo, a, b)) return err;
    // The document's "A" and "B" are millimetres.
    if (const Bim::BimGdlParam* sizeA = p.objectInfo.params.GetPtr(GS::UniString("A")))
        a = sizeA->GetNumberValue() * Units::kMetresPerMillimetre;
    if (const Bim::BimGdlParam* sizeB = p.objectInfo.params.GetPtr(GS::UniString("B")))
        b = sizeB->GetNumberValue() * Units::kMetresPerMillimetre;

    API_ObjectType& object = element.object;
    object.libInd = libPart.index;
    object.pos = p.location;
    object.level = p.locationZ;
    object.angle = p.rotationZ;
    object.reflected = p.reflected;
    object.xRatio = a;
    object.yRatio = b;
    object.useXYFixSize = true;
    object.useObjSectAttrs = true;
    object.useObjPens = true;
    object.useObjLtypes = true;
    object.useObjMaterials = true;
    object.fixedSize = true;
    return CreateAndIdentify(record, element, &memo.memo, true);
}
