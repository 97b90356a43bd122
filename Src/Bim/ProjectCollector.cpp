// The collector's passes and readers: which host elements become records, which
// are left out (and why), and what each kept record adds to the used attributes
// and library files.
#include "ProjectCollector.hpp"

#include "Bim/GdlParamImport.hpp"
#include "Bim/LibPartRead.hpp"
#include "Pellam/Base/Log.hpp"

namespace {

std::string GuidText(const API_Guid& guid) { return APIGuid2GSGuid(guid).ToString(); }

GSErrCode ReadHostElement(const API_Guid& guid, API_Element& element)
{
    // ACAPI_Element_Get finds the element by the GUID in the header, so that has to be set after
    // the reset. Failures are logged here and callers just pass the code on.
    element = API_Element{};
    element.header.guid = guid;
    const GSErrCode err = ACAPI_Element_Get(&element, 0);
    if (err != NoError) Log("Error: ACAPI_Element_Get: %s", GetErrorName(err));
    return err;
}

}  // namespace

GSErrCode ProjectCollector::CollectElements()
{
    // Strict reading lasts for this one run. The result is held back so that the flag is cleared
    // after a failure too; Collect calls the passes without it and so tolerates single elements
    // that fail.
    strictReads = true;
    const GSErrCode err = CollectPasses();
    strictReads = false;
    return err;
}

GSErrCode ProjectCollector::CollectPasses()
{
    // A model uses a handful of library parts: each is read once, not once per element.
    const LibPartReadScope libParts;
    for (API_ElemTypeID type :
         {API_WallID, API_SlabID, API_RoofID, API_WindowID, API_DoorID, API_ObjectID, API_LampID}) {
        if (GSErrCode err = CollectOfType(type)) return err;
    }
    if (writeBimIds) LinkOpeningsAndWalls();
    return NoError;
}

GSErrCode ProjectCollector::CollectOfType(API_ElemTypeID type)
{
    API_ElemType elemType{};
    elemType.typeID = type;
    elemType.variationID = APIVarId_Generic;
    elemType.classificationID = APINULLGuid;
    GS::Array<API_Guid> guids;
    // A failed list request ends the collection in both modes, unlike a single element that cannot
    // be read.
    if (GSErrCode err = ACAPI_Element_GetElemList(&elemType, &guids, APIFilt_IsInStructureDisplay, nullptr)) {
        Log("Error: ACAPI_Element_GetElemList: %s", GetErrorName(err));
        return err;
    }
    ReserveRecords(type, guids.GetSize());
    for (const API_Guid& guid : guids) {
        // One element that cannot be read is left out (its reader logged why) and
        // the pass goes on; on the update road a missed element would be created
        // again, so there the collection fails instead.
        const GSErrCode err = ReadElement(guid, type);
        if (err != NoError && strictReads) return err;
    }
    return NoError;
}

// Records are large: a model's worth is placed once rather than moved at every growth.
void ProjectCollector::ReserveRecords(API_ElemTypeID type, UIndex count)
{
    // Windows and doors share one array, as do objects and lamps, so the present size is added.
    // With 18 windows kept and 5 doors listed, room for 23 is reserved. The count is an upper
    // limit, since elements can still be left out.
    switch (type) {
        case API_WallID: elements.walls.Reserve(elements.walls.GetSize() + count); break;
        case API_SlabID: elements.slabs.Reserve(elements.slabs.GetSize() + count); break;
        case API_RoofID: elements.roofs.Reserve(elements.roofs.GetSize() + count); break;
        case API_WindowID:
        case API_DoorID: elements.openings.Reserve(elements.openings.GetSize() + count); break;
        case API_ObjectID:
        case API_LampID: elements.objects.Reserve(elements.objects.GetSize() + count); break;
        default: break;
    }
}

GSErrCode ProjectCollector::ReadElement(const API_Guid& guid, API_ElemTypeID type)
{
    switch (type) {
        case API_WallID: return ReadWall(guid);
        case API_WindowID:
        case API_DoorID: return ReadOpening(guid);
        case API_ObjectID:
        case API_LampID: return ReadObject(guid);
        case API_SlabID: return ReadSlab(guid);
        case API_RoofID: return ReadRoof(guid);
        default:
            Log("Error: Invalid element type");
            return APIERR_BADELEMENTTYPE;
    }
}

// The gate each record passes before it is stored. Its attributes are noted after it has been
// accepted, so an element that is left out does not bring its layer into the export.
GSErrCode ProjectCollector::AcceptRecord(Bim::BimElement& record)
{
    const std::string guid = GuidText(record.GetApiGuid());
    // Exported with an empty list, the element would have its values wiped by a
    // peer that sends it back.
    if (record.metaInfoReadError != NoError) {
        Log("Error: Cannot read the meta information of element '%s', it is left out: #%s", guid.c_str(),
            GetErrorName(record.metaInfoReadError));
        return record.metaInfoReadError;
    }
    // In a strict read an unreadable bimId ends the collection. Otherwise the record goes on, and
    // with writeBimIds set it gets its id in the next step.
    if (strictReads && record.bimIdReadError != NoError) return record.bimIdReadError;
    // Records whose bimId came from the host are left alone. For the others this step may change
    // the model, which is why Collect runs the passes inside an undoable command when writeBimIds
    // is set.
    if (writeBimIds && record.GetBimIdState() != Bim::kBimIdFromHost) {
        if (GSErrCode err = record.LoadOrCreateBimId()) {
            Log("Error: Cannot give element '%s' its bimId, it is left out: #%s", guid.c_str(), GetErrorName(err));
            return err;
        }
    }
    if (collectAttributes) attributes.AddLayerIndex(record.GetHead().layer);
    return NoError;
}

// Shared by walls, slabs and roofs, whose placements have the same structure fields. The index is
// chosen by structureType; the field of the other type is ignored, and a further type would add
// nothing.
template <typename Record>
void ProjectCollector::RecordStructureAttributes(const Record& record)
{
    if (!collectAttributes) return;
    const auto& p = record.GetPlacement();
    if (p.structureType == Bim::kStructureBuildingMaterial) attributes.AddBuildingMaterialIndex(p.buildingMaterialIndex);
    if (p.structureType == Bim::kStructureComposite) attributes.AddCompositeIndex(p.compositeIndex);
}

GSErrCode ProjectCollector::ReadWall(const API_Guid& guid)
{
    API_Element element{};
    if (GSErrCode err = ReadHostElement(guid, element)) return err;
    // A wall outside the exchange gives NoError, so it does not stop a strict collection either.
    // The test comes before the record is built and before a bimId could be given.
    if (!Bim::IsExchangedWall(element.wall)) {
        Log("Info: Wall is not exported, it is curved, slanted or of a profile: '%s'", GuidText(guid).c_str());
        return NoError;
    }
    Bim::BimElementWall record(element);
    if (GSErrCode err = AcceptRecord(record)) return err;
    RecordStructureAttributes(record);
    if (collectAttributes) {
        const Bim::WallPlacement& p = record.GetPlacement();
        // An override that is not set does not count as a use of the surface, whatever its index
        // holds.
        for (const MaterialOverride* o : {&p.refMat, &p.oppMat, &p.sideMat})
            if (o->set) attributes.AddSurfaceIndex(o->index);
    }
    // The move comes last, because the placement reference used above points into the record.
    elements.walls.Push(std::move(record));
    return NoError;
}

GSErrCode ProjectCollector::ReadSlab(const API_Guid& guid)
{
    API_Element element{};
    if (GSErrCode err = ReadHostElement(guid, element)) return err;
    Bim::BimElementSlab record(element);
    // Checked before AcceptRecord, so a slab without a readable outline is not given a bimId and
    // adds no attributes.
    if (!record.IsComplete()) return strictReads ? APIERR_GENERAL : NoError;  // the outline's error is logged
    if (GSErrCode err = AcceptRecord(record)) return err;
    RecordStructureAttributes(record);
    if (collectAttributes) {
        const Bim::SlabPlacement& p = record.GetPlacement();
        for (const MaterialOverride* o : {&p.topMat, &p.sideMat, &p.botMat})
            if (o->set) attributes.AddSurfaceIndex(o->index);
    }
    elements.slabs.Push(std::move(record));
    return NoError;
}

GSErrCode ProjectCollector::ReadRoof(const API_Guid& guid)
{
    API_Element element{};
    if (GSErrCode err = ReadHostElement(guid, element)) return err;
    if (!Bim::IsExchangedRoof(element.roof)) {
        Log("Info: Roof is not exported, it is not a plane roof: '%s'", GuidText(guid).c_str());
        return NoError;
    }
    Bim::BimElementRoof record(element);
    // As for slabs, an incomplete roof stops a strict collection and is otherwise left out
    // quietly, before it can be given a bimId.
    if (!record.IsComplete()) return strictReads ? APIERR_GENERAL : NoError;
    if (GSErrCode err = AcceptRecord(record)) return err;
    RecordStructureAttributes(record);
    if (collectAttributes) {
        const Bim::RoofPlacement& p = record.GetPlacement();
        for (const MaterialOverride* o : {&p.topMat, &p.sideMat, &p.botMat})
            if (o->set) attributes.AddSurfaceIndex(o->index);
    }
    elements.roofs.Push(std::move(record));
    return NoError;
}

// Called by openings and objects after AcceptRecord, so parameters and library files of elements
// that were left out are not collected. The two switches work independently of each other.
void ProjectCollector::RecordLibPartUse(const Bim::BimElement&, const Bim::ObjectInfo& info)
{
    if (collectAttributes) info.params.ForEach([this](const GS::UniString&, const Bim::BimGdlParam& param) {
        CollectParamAttributes(param);
    });
    // An empty location has no file to copy and is passed over.
    if (collectLibraryFiles && !info.fileLocation.IsEmpty()) {
        GS::UniString path;
        info.fileLocation.ToPath(&path);
        libraryFiles.Add(path);
    }
}

GSErrCode ProjectCollector::ReadOpening(const API_Guid& guid)
{
    API_Element element{};
    if (GSErrCode err = ReadHostElement(guid, element)) return err;
    Bim::BimElementOpening record;
    // Any outcome but Complete is handled alike here: a strict collection fails and the export
    // goes on without the opening. ReadObject treats NotExchanged separately.
    if (record.ReadFromApiElement(element) != Bim::ReadOutcome::Complete)
        return strictReads ? APIERR_GENERAL : NoError;  // the library part's error is logged
    if (GSErrCode err = AcceptRecord(record)) return err;
    RecordLibPartUse(record, record.GetPlacement().objectInfo);
    elements.openings.Push(std::move(record));
    return NoError;
}

GSErrCode ProjectCollector::ReadObject(const API_Guid& guid)
{
    API_Element element{};
    if (GSErrCode err = ReadHostElement(guid, element)) return err;
    Bim::BimElementObject record;
    const Bim::ReadOutcome outcome = record.ReadFromApiElement(element);
    // An object outside the exchange is a normal case, so it is reported as information and does
    // not fail a strict collection.
    if (outcome == Bim::ReadOutcome::NotExchanged) {
        Log("Info: Object is not exported, its library part is not a general object: '%s'", GuidText(guid).c_str());
        return NoError;
    }
    if (outcome != Bim::ReadOutcome::Complete) return strictReads ? APIERR_GENERAL : NoError;
    if (GSErrCode err = AcceptRecord(record)) return err;
    RecordLibPartUse(record, record.GetPlacement().objectInfo);
    elements.objects.Push(std::move(record));
    return NoError;
}

void ProjectCollector::CollectParamAttributes(const Bim::BimGdlParam& param)
{
    // Attribute references are integer parameters of three types: surface, fill and building
    // material. Other integers, such as a plain count, must not be taken for an attribute index.
    if (param.GetValueKind() != Bim::kGdlKindInteger) return;
    const UInt32 type = param.GetTypeId();
    if (type != APIParT_Mater && type != APIParT_FillPat && type != APIParT_BuildingMaterial) return;
    CollectGdlParamIndices(param).ForEach([this, type](short index) {
        const API_AttributeIndex attribute = ACAPI_MakeAttributeIndex(index);
        // The last branch takes whatever is neither surface nor fill. That is right because the
        // test above lets just three types through; a type added there needs its own branch here,
        // or it would be counted as a building material.
        if (type == APIParT_Mater) attributes.AddSurfaceIndex(attribute);
        else if (type == APIParT_FillPat) attributes.AddFillIndex(attribute);
        else attributes.AddBuildingMaterialIndex(attribute);
    });
}

void ProjectCollector::LinkOpeningsAndWalls()
{
    // By host GUID, the first record of each (a GUID is collected once).
    GS::HashTable<GS::Guid, GS::Guid> wallBimIds;
    GS::HashTable<GS::Guid, GS::Guid> openingBimIds;
    for (const Bim::BimElementWall& wall : elements.walls) wallBimIds.Add(APIGuid2GSGuid(wall.GetApiGuid()), wall.GetBimId());

    auto link = [](const GS::HashTable<GS::Guid, GS::Guid>& table, Bim::BimApiGuid& pair) {
        if (const GS::Guid* found = table.GetPtr(APIGuid2GSGuid(pair.apiGuid))) {
            pair.bimId = *found;
            return true;
        }
        Log("Error: Not found BimApiGuid pair: %s", GuidText(pair.apiGuid).c_str());
        return false;
    };
    // A door or window whose wall the document will not hold (left out, or of no
    // bimId) could only stand there with a null hostId, which no reader takes:
    // it is left out too, and named.
    GS::Array<Bim::BimElementOpening> linked;
    linked.Reserve(elements.openings.GetSize());
    for (Bim::BimElementOpening& opening : elements.openings) {
        Bim::BimApiGuid& host = opening.GetPlacement().hostWall;
        const bool found = link(wallBimIds, host);
        if (!found || host.bimId.IsNull()) {
            Log("Warning: Opening is not exported, its host wall is not in the export (%s): '%s' -> '%s'",
                found ? "the wall has no bimId" : "the wall is left out", GuidText(opening.GetApiGuid()).c_str(),
                GuidText(host.apiGuid).c_str());
            continue;
        }
        openingBimIds.Add(APIGuid2GSGuid(opening.GetApiGuid()), opening.GetBimId());
        linked.Push(std::move(opening));
    }
    elements.openings = std::move(linked);
    // A wall without a bimId is not exported, and its openings were left out above.
    for (Bim::BimElementWall& wall : elements.walls)
        if (!wall.GetBimId().IsNull())
            for (Bim::BimApiGuid& pair : wall.GetPlacement().openings) link(openingBimIds, pair);
}
