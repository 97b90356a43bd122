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
#include "Pellam/Base/Units.hpp"

#include <cmath>
#include <cstring>
#include <string>

namespace {

// The memo parts that go to the host with a new outline. Side materials and edge trims are kept
// per polygon edge, so they have to travel with the polygon: a new outline may have another number
// of edges.
constexpr UInt64 kOutlineMemoMask = APIMemoMask_Polygon | APIMemoMask_SideMaterials | APIMemoMask_EdgeTrims;

// Marks one field of a change mask by setting its bytes to 0xFF. The templates below need it
// because they receive the wall, slab or roof record itself, while ACAPI_ELEMENT_MASK_SET wants
// the whole mask and the name of the record in it.
template <typename Field>
void MarkField(Field* field, size_t size)
{
    std::memset(static_cast<void*>(field), 0xFF, size);
}

bool LengthDiffers(double a, double b) { return std::fabs(a - b) > Units::kValueTolerance; }

bool IsNumber(const Json::Value& v) { return v.isInt() || v.isUInt() || v.isDouble(); }

// The keys the document gives for the element, and its meta information. A key
// whose value is not of its reader's kind changes nothing: the element keeps that
// field, and the warning names element and key.
class IncomingKeys {
public:
    // The document's members are read where they stand in the record, not copied.
    IncomingKeys(const Bim::BimElement& incoming, const char* kindName)
        : kind(kindName), bimId(incoming.bimId.ToString()), placement(Member(incoming.sourceJson, "placementInfo")),
          meta(Member(incoming.sourceJson, "metaInfo"))
    {
    }
    bool Has(const char* key) const { return placement.isObject() && !placement[key].isNull(); }
    const Json::Value& Placement() const { return placement; }
    bool HasMetaInfo() const { return !meta.isNull(); }

    bool Number(const char* key) const { return Of(key, &IsNumber); }
    bool Bool(const char* key) const { return Of(key, [](const Json::Value& v) { return v.isBool(); }); }
    bool Text(const char* key) const { return Of(key, [](const Json::Value& v) { return v.isString(); }); }
    bool Array(const char* key) const { return Of(key, [](const Json::Value& v) { return v.isArray(); }); }

    void Unreadable(const std::string& key) const
    {
        Log("Warning: %s '%s': the value of '%s' cannot be read, the field is left unchanged", kind, bimId.c_str(),
            key.c_str());
    }

    // A point the document gives, each coordinate only where it is given: the
    // others keep the target's value.
    void ReadPoint(const Json::Value& point, const std::string& label, API_Coord& target) const
    {
        if (!point.isObject()) {
            Unreadable(label);
            return;
        }
        ReadCoordinate(point, "x", label, target.x);
        ReadCoordinate(point, "y", label, target.y);
    }
    void ReadCoordinate(const Json::Value& point, const char* axis, const std::string& label, double& target) const
    {
        const Json::Value& value = point[axis];
        if (value.isNull()) return;
        if (!IsNumber(value)) {
            Unreadable(label + "." + axis);
            return;
        }
        JsonGetLength(point, axis, &target, false);
    }
    // A line's points as given; a line of fewer points changes only those it gives.
    bool ReadLine(const char* key, API_Coord (&line)[2]) const
    {
        if (!Array(key)) return false;
        const Json::Value& points = placement[key];
        for (Json::ArrayIndex i = 0; i < 2 && i < points.size(); ++i)
            ReadPoint(points[i], std::string(key) + "[" + std::to_string(i) + "]", line[i]);
        return true;
    }

private:
    template <typename Accepts>
    bool Of(const char* key, Accepts accepts) const
    {
        if (!Has(key)) return false;
        if (accepts(placement[key])) return true;
        Unreadable(key);
        return false;
    }

    static const Json::Value& Member(const Json::Value& source, const char* key)
    {
        return source.isObject() ? source[key] : Json::Value::nullSingleton();
    }

    const char* kind;
    std::string bimId;
    const Json::Value& placement;
    const Json::Value& meta;
};

// The host element being changed, its change mask and the count of changed fields.
struct ElementChange {
    // Starts as the host's full record. The steps overwrite single fields in it, and the mask
    // tells the host which of them to take over.
    API_Element element{};
    API_Element mask{};
    // Apply calls the host when this is above zero or a memo mask is set. The exact number has no
    // other use here, so fields that belong together may count once or twice.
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

// A door, window, object or lamp record whose host element is of another type
// writes none of its fields there, yet each difference still counts as a change.
#define CHANGE_FIELD_IF(writable, change, part, field, value) \
    do {                                                      \
        if (writable)                                         \
            CHANGE_FIELD(change, part, field, value);         \
        else                                                  \
            ++(change).changes;                               \
    } while (0)

void UpdateHead(const IncomingKeys& keys, const Bim::BimElement& current, const Bim::BimElement& incoming,
                const AttributeHandler& attributes, ElementChange& change)
{
    if (keys.Number("levelId") && current.head.floorInd != incoming.head.floorInd)
        CHANGE_FIELD(change, header, floorInd, incoming.head.floorInd);
    if (keys.Number("layerIndex")) {
        const API_AttributeIndex layer = attributes.GetLayerIndex(ACAPI_AttributeIndexValue(incoming.head.layer));
        if (layer != current.head.layer) CHANGE_FIELD(change, header, layer, layer);
    }
}

// An override is written as the document gives it: a removed one is switched off.
bool OverrideChanged(const IncomingKeys& keys, const char* key, const MaterialOverride& current,
                     const MaterialOverride& incoming, const AttributeHandler& attributes,
                     API_OverriddenAttribute& written)
{
    // The record in written is filled only when the result is true. The macro below relies on that
    // and puts it into the element in that case alone.
    if (!keys.Has(key) || OverrideIsEqual(current, incoming, attributes)) return false;
    written = HostSurfaceOverride(incoming, attributes);
    return true;
}

// The braces give each use its own "written" record, so several uses can stand in one method. The
// record starts zeroed.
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
    if (!keys.Text("structureType")) return;
    GS::UniString name;
    if (JsonGetUniString(keys.Placement(), "structureType", &name, false) != kJsonReadOK) return;
    if (!name.IsEqual(GS::UniString("BuildingMaterial"), true) && !name.IsEqual(GS::UniString("Composite"), true)) {
        keys.Unreadable("structureType");
        return;
    }
    if (current.structureType != incoming.structureType) {
        record.modelElemStructureType = static_cast<API_ModelElemStructureType>(incoming.structureType);
        MarkField(&mask.modelElemStructureType, sizeof mask.modelElemStructureType);
        ++changes;
    }
    if (incoming.structureType == Bim::kStructureBuildingMaterial && keys.Number("buildingMaterialIndex")) {
        const API_AttributeIndex mapped =
            attributes.GetBuildingMaterialIndex(ACAPI_AttributeIndexValue(incoming.buildingMaterialIndex));
        if (mapped != current.buildingMaterialIndex) {
            record.buildingMaterial = mapped;
            MarkField(&mask.buildingMaterial, sizeof mask.buildingMaterial);
            ++changes;
        }
    }
    if (incoming.structureType == Bim::kStructureComposite && keys.Number("compositeIndex")) {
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
    // The sizes are compared before the points, because the loops index both lists with the host's
    // sizes. Points are compared by position: the same square started at its second corner counts
    // as another outline.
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
    if (!keys.Array("polygonList") || OutlinePointsEqual(current, incoming)) return NoError;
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
    // Set first, so the caller has a defined value on each early return.
    written = false;
    // The memo is loaded before the comparison, since the import edits the host's own parameter
    // list in place. The caller's ElementMemoGuard releases it, also when nothing is written.
    if (GSErrCode err = ACAPI_Element_GetMemo(&current.GetApiGuid(), &memo, APIMemoMask_AddPars)) {
        Log("Error: ACAPI_Element_GetMemo: #%s", GetErrorName(err));
        return err;
    }
    // The memo mask is still 0 here, so the loaded parameters are not sent back. No key is asked
    // for in this step: an incoming element without parameters compares as equal.
    if (GdlParamsAreEqual(currentInfo, incomingInfo, attributes)) return NoError;
    const Int32 count = static_cast<Int32>(GS::HandleItemCount(memo.params));
    // The import may enlarge the list, so it takes memo.params by reference and the guard releases
    // the list as it is afterwards. A single parameter that cannot be set is logged there and does
    // not stop the update; an error returned here does.
    if (GSErrCode err = ImportGdlParameters(memo.params, count, incomingInfo, attributes)) return err;
    memoMask = APIMemoMask_AddPars;
    written = true;
    return NoError;
}

// What every update ends with: the host element changed when a field or a memo
// part differs, the parameter script run when the parameters were written, and
// the meta information stored when the document gives it.
GSErrCode Apply(ElementChange& change, API_ElementMemo& memo, UInt64 memoMask, bool paramsWritten,
                const IncomingKeys& keys, const Bim::BimElement& current, const Bim::BimElement& incoming)
{
    // An element without differences is not touched in the host, but its meta information may
    // still be stored below. The memo mask is tested as well because outlines and parameters do
    // not raise the count.
    if (change.changes > 0 || memoMask != 0) {
        if (GSErrCode err = ACAPI_Element_Change(&change.element, &change.mask, &memo, memoMask, true)) {
            Log("Error: ACAPI_Element_Change: #%s", GetErrorName(err));
            return err;
        }
    }
    // Comes after the change, so the script runs on an element that already has its new
    // parameters.
    if (paramsWritten) RunParamScript(change.element);
    if (!keys.HasMetaInfo()) return NoError;
    // A copy of the host's element with the incoming list, so the information is stored under the
    // existing element's identity. This is the last step: if storing fails, its error is returned
    // although the element itself has already been changed.
    Bim::BimElement target(current);
    target.SetMetaInfoList(incoming.metaInfo);
    return target.StoreMetaInfo();
}

}  // namespace

GSErrCode ProjectImporter::UpdateWall(const Bim::BimElementWall& current, const Bim::BimElementWall& incoming)
{
    const IncomingKeys keys(incoming, "Wall");
    ElementChange change;
    if (GSErrCode err = ReadHostElement(current, change)) return err;
    const Bim::WallPlacement& currentPlacement = current.placement;
    const Bim::WallPlacement& incomingPlacement = incoming.placement;
    UpdateHead(keys, current, incoming, attributes, change);
    if (keys.Bool("flipped") && currentPlacement.flipped != incomingPlacement.flipped)
        CHANGE_FIELD(change, wall, flipped, incomingPlacement.flipped);
    if (keys.Number("height") && LengthDiffers(currentPlacement.height, incomingPlacement.height))
        CHANGE_FIELD(change, wall, height, incomingPlacement.height);
    if (keys.Number("offsetZ") && LengthDiffers(currentPlacement.offsetZ, incomingPlacement.offsetZ))
        CHANGE_FIELD(change, wall, bottomOffset, incomingPlacement.offsetZ);
    if (keys.Number("thickness") && LengthDiffers(currentPlacement.thickness, incomingPlacement.thickness))
        CHANGE_FIELD(change, wall, thickness, incomingPlacement.thickness);
    if (keys.Number("refOffset") && LengthDiffers(currentPlacement.refOffset, incomingPlacement.refOffset))
        CHANGE_FIELD(change, wall, offset, incomingPlacement.refOffset);
    API_Coord line[2] = {currentPlacement.refLine[0], currentPlacement.refLine[1]};
    if (keys.ReadLine("refLine", line)) {
        if (!CoordIsEqual(currentPlacement.refLine[0], line[0])) CHANGE_FIELD(change, wall, begC, line[0]);
        if (!CoordIsEqual(currentPlacement.refLine[1], line[1])) CHANGE_FIELD(change, wall, endC, line[1]);
    }
    if (keys.Text("refLineLoc")) {
        GS::UniString name;
        UInt32 location = currentPlacement.refLineLoc;
        JsonGetUniString(keys.Placement(), "refLineLoc", &name, false);
        if (!RefLineLocFromName(name, location))
            keys.Unreadable("refLineLoc");
        else if (location != currentPlacement.refLineLoc)
            CHANGE_FIELD(change, wall, referenceLineLocation, static_cast<API_WallReferenceLineLocationID>(location));
    }
    CHANGE_OVERRIDE(keys, "sideMat", change, wall, sidMat, currentPlacement.sideMat, incomingPlacement.sideMat,
                    attributes);
    CHANGE_OVERRIDE(keys, "refMat", change, wall, refMat, currentPlacement.refMat, incomingPlacement.refMat,
                    attributes);
    CHANGE_OVERRIDE(keys, "oppMat", change, wall, oppMat, currentPlacement.oppMat, incomingPlacement.oppMat,
                    attributes);
    UpdateStructure(keys, currentPlacement, incomingPlacement, attributes, change.element.wall, change.mask.wall,
                    change.changes);
    ElementMemoGuard memo;
    return Apply(change, memo.memo, 0, false, keys, current, incoming);
}

GSErrCode ProjectImporter::UpdateSlab(const Bim::BimElementSlab& current, const Bim::BimElementSlab& incoming)
{
    const IncomingKeys keys(incoming, "Slab");
    ElementChange change;
    if (GSErrCode err = ReadHostElement(current, change)) return err;
    const Bim::SlabPlacement& currentPlacement = current.placement;
    const Bim::SlabPlacement& incomingPlacement = incoming.placement;
    UpdateHead(keys, current, incoming, attributes, change);
    if (keys.Number("thickness") && LengthDiffers(currentPlacement.thickness, incomingPlacement.thickness))
        CHANGE_FIELD(change, slab, thickness, incomingPlacement.thickness);
    // The document's offset is the host's level plus its further offset.
    if (keys.Number("offsetZ") &&
        LengthDiffers(currentPlacement.offsetZ + currentPlacement.extraOffsetZ, incomingPlacement.offsetZ))
        CHANGE_FIELD(change, slab, level, incomingPlacement.offsetZ - currentPlacement.extraOffsetZ);
    CHANGE_OVERRIDE(keys, "sideMat", change, slab, sideMat, currentPlacement.sideMat, incomingPlacement.sideMat,
                    attributes);
    CHANGE_OVERRIDE(keys, "topMat", change, slab, topMat, currentPlacement.topMat, incomingPlacement.topMat,
                    attributes);
    CHANGE_OVERRIDE(keys, "botMat", change, slab, botMat, currentPlacement.botMat, incomingPlacement.botMat,
                    attributes);
    UpdateStructure(keys, currentPlacement, incomingPlacement, attributes, change.element.slab, change.mask.slab,
                    change.changes);
    ElementMemoGuard memo;
    UInt64 memoMask = 0;
    if (GSErrCode err = UpdateOutline(keys, currentPlacement.polygonList, incomingPlacement.polygonList,
                                      change.element.slab, change.mask.slab, memo.memo, memoMask))
        return err;
    return Apply(change, memo.memo, memoMask, false, keys, current, incoming);
}

GSErrCode ProjectImporter::UpdateRoof(const Bim::BimElementRoof& current, const Bim::BimElementRoof& incoming)
{
    const IncomingKeys keys(incoming, "Roof");
    ElementChange change;
    if (GSErrCode err = ReadHostElement(current, change)) return err;
    const Bim::RoofPlacement& currentPlacement = current.placement;
    const Bim::RoofPlacement& incomingPlacement = incoming.placement;
    UpdateHead(keys, current, incoming, attributes, change);
    if (keys.Number("thickness") && LengthDiffers(currentPlacement.thickness, incomingPlacement.thickness))
        CHANGE_FIELD(change, roof, thickness, incomingPlacement.thickness);
    if (keys.Number("offsetZ") && LengthDiffers(currentPlacement.offsetZ, incomingPlacement.offsetZ))
        CHANGE_FIELD(change, roof, level, incomingPlacement.offsetZ);
    if (keys.Number("angle") && LengthDiffers(currentPlacement.angle, incomingPlacement.angle))
        CHANGE_FIELD(change, roof, angle, incomingPlacement.angle);
    API_Coord line[2] = {currentPlacement.baseLine[0], currentPlacement.baseLine[1]};
    if (keys.ReadLine("baseLine", line) && (!CoordIsEqual(currentPlacement.baseLine[0], line[0]) ||
                                            !CoordIsEqual(currentPlacement.baseLine[1], line[1]))) {
        CHANGE_FIELD(change, roof, baseLineBeg, line[0]);
        CHANGE_FIELD(change, roof, baseLineEnd, line[1]);
    }
    CHANGE_OVERRIDE(keys, "sideMat", change, roof, sideMat, currentPlacement.sideMat, incomingPlacement.sideMat,
                    attributes);
    CHANGE_OVERRIDE(keys, "topMat", change, roof, topMat, currentPlacement.topMat, incomingPlacement.topMat,
                    attributes);
    CHANGE_OVERRIDE(keys, "botMat", change, roof, botMat, currentPlacement.botMat, incomingPlacement.botMat,
                    attributes);
    UpdateStructure(keys, currentPlacement, incomingPlacement, attributes, change.element.roof, change.mask.roof,
                    change.changes);
    ElementMemoGuard memo;
    UInt64 memoMask = 0;
    if (GSErrCode err = UpdateOutline(keys, currentPlacement.polygonList, incomingPlacement.polygonList,
                                      change.element.roof, change.mask.roof, memo.memo, memoMask))
        return err;
    return Apply(change, memo.memo, memoMask, false, keys, current, incoming);
}

GSErrCode ProjectImporter::UpdateOpening(const Bim::BimElementOpening& current, const Bim::BimElementOpening& incoming)
{
    const IncomingKeys keys(incoming, "Opening");
    ElementChange change;
    if (GSErrCode err = ReadHostElement(current, change)) return err;
    const Bim::OpeningPlacement& currentPlacement = current.placement;
    const Bim::OpeningPlacement& incomingPlacement = incoming.placement;
    if (keys.Text("hostId")) {
        // A door or window is never moved to another wall.
        const Bim::BimElementWall* wall = existing.walls.GetPtr(ElementIndex::KeyOf(incomingPlacement.hostWall.bimId));
        if (wall == nullptr) {
            Log("Error: Missing existing wall with guid: {%s}", incomingPlacement.hostWall.bimId.ToString().c_str());
            return APIERR_BADID;
        }
        if (wall->GetApiGuid() != currentPlacement.hostWall.apiGuid) {
            Log("Error: Host wall guids is different");
            return APIERR_BADID;
        }
    }
    UpdateHead(keys, current, incoming, attributes, change);
    const API_ElemTypeID type = change.element.header.typeID;
    const bool writable = type == API_WindowID || type == API_DoorID;
    if (keys.Number("hostLocation") && LengthDiffers(currentPlacement.hostLocation, incomingPlacement.hostLocation)) {
        CHANGE_FIELD_IF(writable, change, window, objLoc, incomingPlacement.hostLocation);
    }
    if (keys.Number("sillHeight") && LengthDiffers(currentPlacement.sillHeight, incomingPlacement.sillHeight)) {
        CHANGE_FIELD_IF(writable, change, window, lower, incomingPlacement.sillHeight);
    }
    if (keys.Number("width") && LengthDiffers(currentPlacement.width, incomingPlacement.width)) {
        CHANGE_FIELD_IF(writable, change, window, openingBase.width, incomingPlacement.width);
    }
    if (keys.Number("height") && LengthDiffers(currentPlacement.height, incomingPlacement.height)) {
        CHANGE_FIELD_IF(writable, change, window, openingBase.height, incomingPlacement.height);
    }
    const bool hasHand = keys.Bool("handFlipped");
    const bool hasFace = keys.Bool("faceFlipped");
    if (hasHand || hasFace) {
        // A flag the document leaves out keeps the element's current value.
        bool hand = OpeningHandFlipped(currentPlacement);
        bool face = OpeningFaceFlipped(currentPlacement);
        if (hasHand) JsonGetBool(keys.Placement(), "handFlipped", &hand, false);
        if (hasFace) JsonGetBool(keys.Placement(), "faceFlipped", &face, false);
        Bim::OpeningPlacement wanted = currentPlacement;
        SetOpeningFlags(hand, face, wanted);
        if (wanted.reflected != currentPlacement.reflected) {
            CHANGE_FIELD_IF(writable, change, window, openingBase.reflected, wanted.reflected);
        }
        if (hasFace && wanted.oFlipped != currentPlacement.oFlipped) {
            CHANGE_FIELD_IF(writable, change, window, openingBase.oSide, wanted.oFlipped);
            if (writable) {
                change.element.window.openingBase.refSide = wanted.refSide;
                ACAPI_ELEMENT_MASK_SET(change.mask, window, openingBase.refSide);
            }
        }
    }
    // The document has no host setting of its own: the element keeps its one.
    if (keys.Number("revealDepth") && LengthDiffers(currentPlacement.revealDepth, incomingPlacement.revealDepth)) {
        if (writable) {
            RevealDepthField(change.element.window.openingBase) = incomingPlacement.revealDepth;
            ACAPI_ELEMENT_MASK_SET(change.mask, window, openingBase.revealDepthFromSide);
            change.element.window.openingBase.revealDepthLocation = 0;
            ACAPI_ELEMENT_MASK_SET(change.mask, window, openingBase.revealDepthLocation);
        }
        ++change.changes;
    }
    ElementMemoGuard memo;
    UInt64 memoMask = 0;
    bool paramsWritten = false;
    if (GSErrCode err = UpdateParams(current, currentPlacement.objectInfo, incomingPlacement.objectInfo, attributes,
                                     memo.memo, memoMask, paramsWritten))
        return err;
    return Apply(change, memo.memo, memoMask, paramsWritten, keys, current, incoming);
}

GSErrCode ProjectImporter::UpdateObject(const Bim::BimElementObject& current, const Bim::BimElementObject& incoming)
{
    const IncomingKeys keys(incoming, "Object");
    ElementChange change;
    if (GSErrCode err = ReadHostElement(current, change)) return err;
    const Bim::ObjectPlacement& currentPlacement = current.placement;
    const Bim::ObjectPlacement& incomingPlacement = incoming.placement;
    UpdateHead(keys, current, incoming, attributes, change);
    const API_ElemTypeID type = change.element.header.typeID;
    const bool writable = type == API_ObjectID || type == API_LampID;
    if (keys.Has("location")) {
        // The coordinates the document gives; the others keep the element's.
        const Json::Value& point = keys.Placement()["location"];
        API_Coord location = currentPlacement.location;
        double locationZ = currentPlacement.locationZ;
        if (!point.isObject()) {
            keys.Unreadable("location");
        } else {
            keys.ReadCoordinate(point, "x", "location", location.x);
            keys.ReadCoordinate(point, "y", "location", location.y);
            keys.ReadCoordinate(point, "z", "location", locationZ);
        }
        if (LengthDiffers(currentPlacement.locationZ, locationZ)) {
            CHANGE_FIELD_IF(writable, change, object, level, locationZ);
        }
        if (!CoordIsEqual(currentPlacement.location, location)) {
            CHANGE_FIELD_IF(writable, change, object, pos, location);
        }
    }
    if (keys.Number("rotationZ") && LengthDiffers(currentPlacement.rotationZ, incomingPlacement.rotationZ)) {
        CHANGE_FIELD_IF(writable, change, object, angle, incomingPlacement.rotationZ);
    }
    if (keys.Bool("reflected") && currentPlacement.reflected != incomingPlacement.reflected) {
        CHANGE_FIELD_IF(writable, change, object, reflected, incomingPlacement.reflected);
    }
    // The sizes follow "A" and "B" but cause no change by themselves.
    if (writable) {
        if (const Bim::BimGdlParam* a = incomingPlacement.objectInfo.params.GetPtr(GS::UniString("A"))) {
            change.element.object.xRatio = a->GetNumberValue() * Units::kMetresPerMillimetre;
            ACAPI_ELEMENT_MASK_SET(change.mask, object, xRatio);
        }
        if (const Bim::BimGdlParam* b = incomingPlacement.objectInfo.params.GetPtr(GS::UniString("B"))) {
            change.element.object.yRatio = b->GetNumberValue() * Units::kMetresPerMillimetre;
            ACAPI_ELEMENT_MASK_SET(change.mask, object, yRatio);
        }
    }
    ElementMemoGuard memo;
    UInt64 memoMask = 0;
    bool paramsWritten = false;
    if (GSErrCode err = UpdateParams(current, currentPlacement.objectInfo, incomingPlacement.objectInfo, attributes,
                                     memo.memo, memoMask, paramsWritten))
        return err;
    return Apply(change, memo.memo, memoMask, paramsWritten, keys, current, incoming);
}
