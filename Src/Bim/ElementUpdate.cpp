// Changing one host element from its incoming record: only the keys present in
// the element's "placementInfo" are compared and written, each changed field
// marked in the change mask.
#include "ProjectImporter.hpp"

#include "Bim/ElementCreation.hpp"
#include "Pellam/Base/ElementMemoGuard.hpp"
#include "Bim/GdlParamImport.hpp"
#include "Bim/OpeningHostFields.hpp"
#include "Bim/PlacementJson.hpp"
#include "Bim/PolygonMemo.hpp"

#include "GS/TypedHandles.hpp"
#include "Pellam/Base/JsonReaders.hpp"
#include "Pellam/Base/Log.hpp"

#include <cmath>
#include <cstring>

namespace {

constexpr double kLengthEps = 1e-5;
constexpr UInt64 kOutlineMemoMask = APIMemoMask_Polygon | APIMemoMask_SideMaterials | APIMemoMask_EdgeTrims;

template <typename Field>
void MarkField(Field* field, size_t size)
{
    std::memset(static_cast<void*>(field), 0xFF, size);
}

bool LengthDiffers(double a, double b) { return std::fabs(a - b) > kLengthEps; }

// The keys the document gives for the element, and its meta information.
class IncomingKeys {
public:
    explicit IncomingKeys(const Json::Value& source)
    {
        if (!source.isObject()) return;
        placement = source["placementInfo"];
        meta = source["metaInfo"];
    }
    bool Has(const char* key) const { return placement.isObject() && !placement[key].isNull(); }
    const Json::Value& Placement() const { return placement; }
    bool HasMetaInfo() const { return !meta.isNull(); }

private:
    Json::Value placement;
    Json::Value meta;
};

// The host element being changed, its change mask and the count of changed fields.
struct ElementChange {
    API_Element element{};
    API_Element mask{};
    int changes = 0;
};

GSErrCode ReadHostElement(const Bim::BimElement& current, ElementChange& change)
{
    change.element.header.guid = current.GetApiGuid();
    if (GSErrCode err = ACAPI_Element_Get(&change.element, 0)) {
        Log("Error: ACAPI_Element_Get: %s", GetErrorName(err));
        return err;
    }
    return NoError;
}

#define CHANGE_FIELD(change, part, field, value) \
    do {                                         \
        (change).element.part.field = (value);   \
        ACAPI_ELEMENT_MASK_SET((change).mask, part, field); \
        ++(change).changes;                      \
    } while (0)

void UpdateHead(const IncomingKeys& keys, const Bim::BimElement& current, const Bim::BimElement& incoming,
                const AttributeHandler& attributes, ElementChange& change)
{
    if (keys.Has("levelId") && current.head.floorInd != incoming.head.floorInd)
        CHANGE_FIELD(change, header, floorInd, incoming.head.floorInd);
    if (keys.Has("layerIndex")) {
        const API_AttributeIndex layer = attributes.GetLayerIndex(ACAPI_AttributeIndexValue(incoming.head.layer));
        if (layer != current.head.layer) CHANGE_FIELD(change, header, layer, layer);
    }
}

// An override is written as the document gives it: a removed one is switched off.
bool OverrideChanged(const IncomingKeys& keys, const char* key, const MaterialOverride& current,
                     const MaterialOverride& incoming, const AttributeHandler& attributes,
                     API_OverriddenAttribute& written)
{
    if (!keys.Has(key) || OverrideIsEqual(current, incoming, attributes)) return false;
    written = HostSurfaceOverride(incoming, attributes);
    return true;
}

#define CHANGE_OVERRIDE(keys, key, change, part, field, current, incoming, attributes)                 \
    do {                                                                                               \
        API_OverriddenAttribute written{};                                                             \
        if (OverrideChanged(keys, key, current, incoming, attributes, written))                        \
            CHANGE_FIELD(change, part, field, written);                                                \
    } while (0)

// The structure only when the document names one of the two it describes; an
// index only when its own key is present.
template <typename HostRecord, typename Placement>
void UpdateStructure(const IncomingKeys& keys, const Placement& current, const Placement& incoming,
                     const AttributeHandler& attributes, HostRecord& record, HostRecord& mask, int& changes)
{
    if (!keys.Has("structureType")) return;
    GS::UniString name;
    if (JsonGetUniString(keys.Placement(), "structureType", &name, false) != 0) return;
    if (!name.IsEqual(GS::UniString("BuildingMaterial"), true) && !name.IsEqual(GS::UniString("Composite"), true))
        return;
    if (current.structureType != incoming.structureType) {
        record.modelElemStructureType = static_cast<API_ModelElemStructureType>(incoming.structureType);
        MarkField(&mask.modelElemStructureType, sizeof mask.modelElemStructureType);
        ++changes;
    }
    if (incoming.structureType == Bim::kStructureBuildingMaterial && keys.Has("buildingMaterialIndex")) {
        const API_AttributeIndex mapped =
            attributes.GetBuildingMaterialIndex(ACAPI_AttributeIndexValue(incoming.buildingMaterialIndex));
        if (mapped != current.buildingMaterialIndex) {
            record.buildingMaterial = mapped;
            MarkField(&mask.buildingMaterial, sizeof mask.buildingMaterial);
            ++changes;
        }
    }
    if (incoming.structureType == Bim::kStructureComposite && keys.Has("compositeIndex")) {
        const API_AttributeIndex mapped =
            attributes.GetCompositeIndex(ACAPI_AttributeIndexValue(incoming.compositeIndex));
        if (mapped != current.compositeIndex) {
            record.composite = mapped;
            MarkField(&mask.composite, sizeof mask.composite);
            ++changes;
        }
    }
}

// The document carries no arcs: an outline whose points equal the host's is the
// host's outline, arcs and all.
bool OutlinePointsEqual(const Bim::PolygonList& host, const Bim::PolygonList& incoming)
{
    if (host.GetSize() != incoming.GetSize()) return false;
    for (UIndex c = 0; c < host.GetSize(); ++c) {
        if (host[c].GetSize() != incoming[c].GetSize()) return false;
        for (UIndex i = 0; i < host[c].GetSize(); ++i)
            if (!CoordIsEqual(API_Coord{host[c][i].x, host[c][i].y}, API_Coord{incoming[c][i].x, incoming[c][i].y}))
                return false;
    }
    return true;
}

// The outline step of slabs and roofs: a new memo when the document gives other points.
template <typename HostRecord>
GSErrCode UpdateOutline(const IncomingKeys& keys, const Bim::PolygonList& current, const Bim::PolygonList& incoming,
                        HostRecord& record, HostRecord& mask, API_ElementMemo& memo, UInt64& memoMask)
{
    if (!keys.Has("polygonList") || OutlinePointsEqual(current, incoming)) return NoError;
    if (GSErrCode err = OutlineMemo(incoming, memo, record.nCoords, record.nSubPolys, record.nArcs)) return err;
    MarkField(&mask.nCoords, sizeof mask.nCoords);
    MarkField(&mask.nSubPolys, sizeof mask.nSubPolys);
    MarkField(&mask.nArcs, sizeof mask.nArcs);
    memoMask = kOutlineMemoMask;
    return NoError;
}

// The parameter step of doors, windows, objects and lamps; written tells whether
// the parameters go to the host.
GSErrCode UpdateParams(const Bim::BimElement& current, const Bim::ObjectInfo& currentInfo,
                       const Bim::ObjectInfo& incomingInfo, const AttributeHandler& attributes, API_ElementMemo& memo,
                       UInt64& memoMask, bool& written)
{
    written = false;
    if (GSErrCode err = ACAPI_Element_GetMemo(&current.GetApiGuid(), &memo, APIMemoMask_AddPars)) {
        Log("Error: ACAPI_Element_GetMemo: #%s", GetErrorName(err));
        return err;
    }
    if (GdlParamsAreEqual(currentInfo, incomingInfo, attributes)) return NoError;
    const Int32 count = static_cast<Int32>(GS::HandleItemCount(memo.params));
    if (GSErrCode err = ImportGdlParameters(memo.params, count, incomingInfo, attributes)) return err;
    memoMask = APIMemoMask_AddPars;
    written = true;
    return NoError;
}

// Common steps 5 to 7: the change, the parameter script, the meta information.
GSErrCode Apply(ElementChange& change, API_ElementMemo& memo, UInt64 memoMask, bool paramsWritten,
                const IncomingKeys& keys, const Bim::BimElement& current, const Bim::BimElement& incoming)
{
    if (change.changes > 0 || memoMask != 0) {
        if (GSErrCode err = ACAPI_Element_Change(&change.element, &change.mask, &memo, memoMask, true)) {
            Log("Error: ACAPI_Element_Change: #%s", GetErrorName(err));
            return err;
        }
    }
    if (paramsWritten) RunParamScript(change.element);
    if (!keys.HasMetaInfo()) return NoError;
    Bim::BimElement target(current);
    target.SetMetaInfoList(incoming.metaInfo);
    return target.StoreMetaInfo();
}

}  // namespace

GSErrCode ProjectImporter::UpdateWall(const Bim::BimElementWall& current, const Bim::BimElementWall& incoming)
{
    const IncomingKeys keys(incoming.sourceJson);
    ElementChange change;
    if (GSErrCode err = ReadHostElement(current, change)) return err;
    const Bim::WallPlacement& c = current.placement;
    const Bim::WallPlacement& n = incoming.placement;
    UpdateHead(keys, current, incoming, attributes, change);
    if (keys.Has("flipped") && c.flipped != n.flipped) CHANGE_FIELD(change, wall, flipped, n.flipped);
    if (keys.Has("height") && LengthDiffers(c.height, n.height)) CHANGE_FIELD(change, wall, height, n.height);
    if (keys.Has("offsetZ") && LengthDiffers(c.offsetZ, n.offsetZ)) CHANGE_FIELD(change, wall, bottomOffset, n.offsetZ);
    if (keys.Has("thickness") && LengthDiffers(c.thickness, n.thickness))
        CHANGE_FIELD(change, wall, thickness, n.thickness);
    if (keys.Has("refOffset") && LengthDiffers(c.refOffset, n.refOffset)) CHANGE_FIELD(change, wall, offset, n.refOffset);
    if (keys.Has("refLine")) {
        if (!CoordIsEqual(c.refLine[0], n.refLine[0])) CHANGE_FIELD(change, wall, begC, n.refLine[0]);
        if (!CoordIsEqual(c.refLine[1], n.refLine[1])) CHANGE_FIELD(change, wall, endC, n.refLine[1]);
    }
    if (keys.Has("refLineLoc") && c.refLineLoc != n.refLineLoc)
        CHANGE_FIELD(change, wall, referenceLineLocation, static_cast<API_WallReferenceLineLocationID>(n.refLineLoc));
    CHANGE_OVERRIDE(keys, "sideMat", change, wall, sidMat, c.sideMat, n.sideMat, attributes);
    CHANGE_OVERRIDE(keys, "refMat", change, wall, refMat, c.refMat, n.refMat, attributes);
    CHANGE_OVERRIDE(keys, "oppMat", change, wall, oppMat, c.oppMat, n.oppMat, attributes);
    UpdateStructure(keys, c, n, attributes, change.element.wall, change.mask.wall, change.changes);
    ElementMemoGuard memo;
    return Apply(change, memo.memo, 0, false, keys, current, incoming);
}

GSErrCode ProjectImporter::UpdateSlab(const Bim::BimElementSlab& current, const Bim::BimElementSlab& incoming)
{
    const IncomingKeys keys(incoming.sourceJson);
    ElementChange change;
    if (GSErrCode err = ReadHostElement(current, change)) return err;
    const Bim::SlabPlacement& c = current.placement;
    const Bim::SlabPlacement& n = incoming.placement;
    UpdateHead(keys, current, incoming, attributes, change);
    if (keys.Has("thickness") && LengthDiffers(c.thickness, n.thickness))
        CHANGE_FIELD(change, slab, thickness, n.thickness);
    // The document's offset is the host's level plus its further offset.
    if (keys.Has("offsetZ") && LengthDiffers(c.offsetZ + c.extraOffsetZ, n.offsetZ))
        CHANGE_FIELD(change, slab, level, n.offsetZ - c.extraOffsetZ);
    CHANGE_OVERRIDE(keys, "sideMat", change, slab, sideMat, c.sideMat, n.sideMat, attributes);
    CHANGE_OVERRIDE(keys, "topMat", change, slab, topMat, c.topMat, n.topMat, attributes);
    CHANGE_OVERRIDE(keys, "botMat", change, slab, botMat, c.botMat, n.botMat, attributes);
    UpdateStructure(keys, c, n, attributes, change.element.slab, change.mask.slab, change.changes);
    ElementMemoGuard memo;
    UInt64 memoMask = 0;
    if (GSErrCode err = UpdateOutline(keys, c.polygonList, n.polygonList, change.element.slab, change.mask.slab,
                                      memo.memo, memoMask))
        return err;
    return Apply(change, memo.memo, memoMask, false, keys, current, incoming);
}

GSErrCode ProjectImporter::UpdateRoof(const Bim::BimElementRoof& current, const Bim::BimElementRoof& incoming)
{
    const IncomingKeys keys(incoming.sourceJson);
    ElementChange change;
    if (GSErrCode err = ReadHostElement(current, change)) return err;
    const Bim::RoofPlacement& c = current.placement;
    const Bim::RoofPlacement& n = incoming.placement;
    UpdateHead(keys, current, incoming, attributes, change);
    if (keys.Has("thickness") && LengthDiffers(c.thickness, n.thickness))
        CHANGE_FIELD(change, roof, thickness, n.thickness);
    if (keys.Has("offsetZ") && LengthDiffers(c.offsetZ, n.offsetZ)) CHANGE_FIELD(change, roof, level, n.offsetZ);
    if (keys.Has("angle") && LengthDiffers(c.angle, n.angle)) CHANGE_FIELD(change, roof, angle, n.angle);
    if (keys.Has("baseLine") && (!CoordIsEqual(c.baseLine[0], n.baseLine[0]) || !CoordIsEqual(c.baseLine[1], n.baseLine[1]))) {
        CHANGE_FIELD(change, roof, baseLineBeg, n.baseLine[0]);
        CHANGE_FIELD(change, roof, baseLineEnd, n.baseLine[1]);
    }
    CHANGE_OVERRIDE(keys, "sideMat", change, roof, sideMat, c.sideMat, n.sideMat, attributes);
    CHANGE_OVERRIDE(keys, "topMat", change, roof, topMat, c.topMat, n.topMat, attributes);
    CHANGE_OVERRIDE(keys, "botMat", change, roof, botMat, c.botMat, n.botMat, attributes);
    UpdateStructure(keys, c, n, attributes, change.element.roof, change.mask.roof, change.changes);
    ElementMemoGuard memo;
    UInt64 memoMask = 0;
    if (GSErrCode err = UpdateOutline(keys, c.polygonList, n.polygonList, change.element.roof, change.mask.roof,
                                      memo.memo, memoMask))
        return err;
    return Apply(change, memo.memo, memoMask, false, keys, current, incoming);
}

GSErrCode ProjectImporter::UpdateOpening(const Bim::BimElementOpening& current, const Bim::BimElementOpening& incoming)
{
    const IncomingKeys keys(incoming.sourceJson);
    ElementChange change;
    if (GSErrCode err = ReadHostElement(current, change)) return err;
    const Bim::OpeningPlacement& c = current.placement;
    const Bim::OpeningPlacement& n = incoming.placement;
    if (keys.Has("hostId")) {
        // A door or window is never moved to another wall.
        const Bim::BimElementWall* wall = existing.walls.GetPtr(ElementIndex::KeyOf(n.hostWall.bimId));
        if (wall == nullptr) {
            Log("Error: Missing existing wall with guid: {%s}", n.hostWall.bimId.ToString().c_str());
            return APIERR_BADID;
        }
        if (wall->GetApiGuid() != c.hostWall.apiGuid) {
            Log("Error: Host wall guids is different");
            return APIERR_BADID;
        }
    }
    UpdateHead(keys, current, incoming, attributes, change);
    const API_ElemTypeID type = change.element.header.typeID;
    const bool writable = type == API_WindowID || type == API_DoorID;
    ElementChange ignored;  // a difference of another element type counts, but is not written
    ElementChange& target = writable ? change : ignored;
    auto count = [&]() { if (!writable) ++change.changes; };
    if (keys.Has("hostLocation") && LengthDiffers(c.hostLocation, n.hostLocation)) {
        CHANGE_FIELD(target, window, objLoc, n.hostLocation);
        count();
    }
    if (keys.Has("sillHeight") && LengthDiffers(c.sillHeight, n.sillHeight)) {
        CHANGE_FIELD(target, window, lower, n.sillHeight);
        count();
    }
    if (keys.Has("width") && LengthDiffers(c.width, n.width)) {
        CHANGE_FIELD(target, window, openingBase.width, n.width);
        count();
    }
    if (keys.Has("height") && LengthDiffers(c.height, n.height)) {
        CHANGE_FIELD(target, window, openingBase.height, n.height);
        count();
    }
    const bool hasHand = keys.Has("handFlipped");
    const bool hasFace = keys.Has("faceFlipped");
    if (hasHand || hasFace) {
        // A flag the document leaves out keeps the element's current value.
        bool hand = OpeningHandFlipped(c);
        bool face = OpeningFaceFlipped(c);
        if (hasHand) JsonGetBool(keys.Placement(), "handFlipped", &hand, false);
        if (hasFace) JsonGetBool(keys.Placement(), "faceFlipped", &face, false);
        Bim::OpeningPlacement wanted = c;
        SetOpeningFlags(hand, face, wanted);
        if (wanted.reflected != c.reflected) {
            CHANGE_FIELD(target, window, openingBase.reflected, wanted.reflected);
            count();
        }
        if (hasFace && wanted.oFlipped != c.oFlipped) {
            CHANGE_FIELD(target, window, openingBase.oSide, wanted.oFlipped);
            target.element.window.openingBase.refSide = wanted.refSide;
            ACAPI_ELEMENT_MASK_SET(target.mask, window, openingBase.refSide);
            count();
        }
    }
    // The document has no host setting of its own: the element keeps its one.
    if (keys.Has("revealDepth") && LengthDiffers(c.revealDepth, n.revealDepth)) {
        RevealDepthField(target.element.window.openingBase) = n.revealDepth;
        ACAPI_ELEMENT_MASK_SET(target.mask, window, openingBase.revealDepthFromSide);
        target.element.window.openingBase.revealDepthLocation = 0;
        ACAPI_ELEMENT_MASK_SET(target.mask, window, openingBase.revealDepthLocation);
        ++target.changes;
        count();
    }
    ElementMemoGuard memo;
    UInt64 memoMask = 0;
    bool paramsWritten = false;
    if (GSErrCode err =
            UpdateParams(current, c.objectInfo, n.objectInfo, attributes, memo.memo, memoMask, paramsWritten))
        return err;
    return Apply(change, memo.memo, memoMask, paramsWritten, keys, current, incoming);
}

GSErrCode ProjectImporter::UpdateObject(const Bim::BimElementObject& current, const Bim::BimElementObject& incoming)
{
    const IncomingKeys keys(incoming.sourceJson);
    ElementChange change;
    if (GSErrCode err = ReadHostElement(current, change)) return err;
    const Bim::ObjectPlacement& c = current.placement;
    const Bim::ObjectPlacement& n = incoming.placement;
    UpdateHead(keys, current, incoming, attributes, change);
    const API_ElemTypeID type = change.element.header.typeID;
    const bool writable = type == API_ObjectID || type == API_LampID;
    ElementChange ignored;
    ElementChange& target = writable ? change : ignored;
    auto count = [&]() { if (!writable) ++change.changes; };
    if (keys.Has("location")) {
        if (LengthDiffers(c.locationZ, n.locationZ)) {
            CHANGE_FIELD(target, object, level, n.locationZ);
            count();
        }
        if (!CoordIsEqual(c.location, n.location)) {
            CHANGE_FIELD(target, object, pos, n.location);
            count();
        }
    }
    if (keys.Has("rotationZ") && LengthDiffers(c.rotationZ, n.rotationZ)) {
        CHANGE_FIELD(target, object, angle, n.rotationZ);
        count();
    }
    if (keys.Has("reflected") && c.reflected != n.reflected) {
        CHANGE_FIELD(target, object, reflected, n.reflected);
        count();
    }
    // The sizes follow "A" and "B" but cause no change by themselves.
    if (writable) {
        if (const Bim::BimGdlParam* a = n.objectInfo.params.GetPtr(GS::UniString("A"))) {
            change.element.object.xRatio = a->GetNumberValue() * 0.001;
            ACAPI_ELEMENT_MASK_SET(change.mask, object, xRatio);
        }
        if (const Bim::BimGdlParam* b = n.objectInfo.params.GetPtr(GS::UniString("B"))) {
            change.element.object.yRatio = b->GetNumberValue() * 0.001;
            ACAPI_ELEMENT_MASK_SET(change.mask, object, yRatio);
        }
    }
    ElementMemoGuard memo;
    UInt64 memoMask = 0;
    bool paramsWritten = false;
    if (GSErrCode err =
            UpdateParams(current, c.objectInfo, n.objectInfo, attributes, memo.memo, memoMask, paramsWritten))
        return err;
    return Apply(change, memo.memo, memoMask, paramsWritten, keys, current, incoming);
}
