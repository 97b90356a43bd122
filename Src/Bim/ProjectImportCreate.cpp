// The creation walk of an import or update: walls, slabs and roofs, then (for
// documents of this platform) doors, windows, objects and lamps.
#include "ProjectImporter.hpp"

#include "Bim/BimUserData.hpp"
#include "Bim/ElementCreation.hpp"
#include "Pellam/Base/Log.hpp"

namespace {

struct CreationLines {
    const char* failed;
    const char* created;
    const char* notComplete;
    const char* taken;
};

// One set per kind, in kind order.
const CreationLines kCreationLines[kElementKindCount] = {
    {"Error: Wall creation failed: '%s'", "Info: Wall creation success: '%s'",
     "Error: Cannot set wall userdata: '%s'",
     "Warning: Wall not created, its bimId is already in the model: '%s'"},
    {"Error: Slab creation failed: '%s'", "Info: Slab creation success: '%s'",
     "Error: Cannot set slab userdata: '%s'",
     "Warning: Slab not created, its bimId is already in the model: '%s'"},
    {"Error: Roof creation failed: '%s'", "Info: Roof creation success: '%s'",
     "Error: Cannot set roof userdata: '%s'",
     "Warning: Roof not created, its bimId is already in the model: '%s'"},
    {"Error: Opening creation failed: '%s'", "Info: Opening creation success: '%s'",
     "Error: Cannot set opening userdata: '%s'",
     "Warning: Opening not created, its bimId is already in the model: '%s'"},
    {"Error: Object creation failed: '%s'", "Info: Object creation success: '%s'",
     "Error: Cannot set object userdata: '%s'",
     "Warning: Object not created, its bimId is already in the model: '%s'"}};

// Never two host elements with one bimId: a record whose bimId is taken is passed over.
bool IsTaken(const GS::HashSet<GS::Guid>& taken, const GS::Guid& bimId, const CreationLines& lines)
{
    if (!taken.Contains(bimId)) return false;
    Log(lines.taken, bimId.ToString().c_str());
    return true;
}

GSErrCode CreateRecord(ProjectImporter& importer, Bim::BimElementSlab& slab) { return importer.CreateSlab(slab); }
GSErrCode CreateRecord(ProjectImporter& importer, Bim::BimElementRoof& roof) { return importer.CreateRoof(roof); }
GSErrCode CreateRecord(ProjectImporter& importer, Bim::BimElementOpening& opening)
{
    return importer.CreateOpening(opening);
}
GSErrCode CreateRecord(ProjectImporter& importer, Bim::BimElementObject& object)
{
    return importer.CreateObject(object);
}

template <typename Record>
void CreateEach(ProjectImporter& importer, GS::Array<Record>& records, const CreationLines& lines)
{
    GS::HashSet<GS::Guid>& taken = importer.takenBimIds;
    for (Record& record : records) {
        if (IsTaken(taken, record.bimId, lines)) continue;
        const std::string bimId = record.bimId.ToString();
        if (CreateRecord(importer, record) != NoError) Log(lines.failed, bimId.c_str());
        else if (record.IsComplete()) Log(lines.created, bimId.c_str());
        else Log(lines.notComplete, bimId.c_str());
        if (record.IsComplete()) taken.Add(record.bimId);
    }
}

// A wall whose bimId is stored is in the index, so its doors and windows find
// it, even when only its meta information failed.
void CreateEach(ProjectImporter& importer, GS::Array<Bim::BimElementWall>& walls, const CreationLines& lines)
{
    for (Bim::BimElementWall& wall : walls) {
        if (IsTaken(importer.takenBimIds, wall.bimId, lines)) continue;
        const std::string bimId = wall.bimId.ToString();
        const GSErrCode err = importer.CreateWall(wall);
        if (wall.IsComplete()) {
            importer.takenBimIds.Add(wall.bimId);
            importer.existing.AddWall(wall);
            Log(lines.created, bimId.c_str());
            if (err != NoError) Log("Error: Cannot set wall meta information: '%s' #%s", bimId.c_str(), GetErrorName(err));
        } else if (err != NoError) {
            Log(lines.failed, bimId.c_str());
        } else {
            Log(lines.notComplete, bimId.c_str());
        }
    }
}

// Doors, windows, objects and lamps are created only from documents of this platform.
bool CreatesKind(const ProjectImporter& importer, ElementKind kind)
{
    return !NamesLibraryPart(kind) || importer.IsArchicadDocument();
}

const API_ElemTypeID kModelTypes[] = {API_WallID,   API_SlabID,   API_RoofID, API_WindowID,
                                      API_DoorID,   API_ObjectID, API_LampID};

}  // namespace

bool ProjectImporter::HasRecordsToCreate() const
{
    bool any = false;
    ForEachKind(
        [&](ElementKind kind, const auto& records) {
            if (!records.IsEmpty() && CreatesKind(*this, kind)) any = true;
        },
        elementsToCreate);
    return any;
}

// One list per type and one user-data read per element; a model that cannot be
// read creates nothing, since nothing could tell a new element from one it holds.
GSErrCode ProjectImporter::ReadStoredBimIds()
{
    takenBimIds = GS::HashSet<GS::Guid>();
    for (API_ElemTypeID typeId : kModelTypes) {
        API_ElemType type{};
        type.typeID = typeId;
        type.variationID = APIVarId_Generic;
        type.classificationID = APINULLGuid;
        GS::Array<API_Guid> guids;
        if (GSErrCode err = ACAPI_Element_GetElemList(&type, &guids, 0, nullptr)) {
            Log("Error: Cannot read the bimIds of the model: ACAPI_Element_GetElemList: %s", GetErrorName(err));
            return err;
        }
        for (const API_Guid& guid : guids) {
            API_Elem_Head head{};
            head.guid = guid;
            GS::Guid bimId;
            bool present = false;
            if (GSErrCode err = ReadBimUserData(head, bimId, present)) {
                Log("Error: Cannot read the bimIds of the model");
                return err;
            }
            if (present && !bimId.IsNull()) takenBimIds.Add(bimId);
        }
    }
    return NoError;
}

GSErrCode ProjectImporter::CreateElements()
{
    if (!HasRecordsToCreate()) return NoError;
    if (GSErrCode err = ReadStoredBimIds()) return err;
    ForEachKind(
        [this](ElementKind kind, auto& records) {
            if (CreatesKind(*this, kind)) CreateEach(*this, records, kCreationLines[KindIndex(kind)]);
        },
        elementsToCreate);
    return NoError;
}

GSErrCode ProjectImporter::CreateWall(Bim::BimElementWall& wall) { return CreateWallElement(wall, attributes); }
GSErrCode ProjectImporter::CreateSlab(Bim::BimElementSlab& slab) { return CreateSlabElement(slab, attributes); }
GSErrCode ProjectImporter::CreateRoof(Bim::BimElementRoof& roof) { return CreateRoofElement(roof, attributes); }

namespace {

// Searches the parts that SearchLibParts stored, which are those the host returned with an index
// above 0. The result points into the table, so it must not be kept across a change to it. Null
// means the part is absent, which has then been logged.
const API_LibPart* FoundLibPart(const GS::HashTable<GS::Guid, API_LibPart>& found, const Bim::ObjectInfo& info)
{
    const API_LibPart* part = found.GetPtr(info.libPartGuid);
    if (part == nullptr)
        Log("Error: This guid not found in libray: {%s} '%s'", info.libPartGuid.ToString().c_str(),
            info.docuName.ToCStr(GS::CC_Default).c_str());
    return part;
}

}  // namespace

GSErrCode ProjectImporter::CreateOpening(Bim::BimElementOpening& opening)
{
    Bim::OpeningPlacement& p = opening.placement;
    const API_LibPart* part = FoundLibPart(foundLibParts, p.objectInfo);
    // Checked before the wall, so an opening lacking both its part and its wall logs only the
    // missing part, then the failure line of CreateEach.
    if (part == nullptr) return APIERR_BADID;
    const std::string wallId = p.hostWall.bimId.ToString();
    // During an update the index holds the host's walls as well as those just created; during an
    // import, only the latter. A door imported without its wall in the same document therefore
    // ends here with APIERR_BADID, even if the project has such a wall.
    const Bim::BimElementWall* wall = existing.walls.GetPtr(ElementIndex::KeyOf(p.hostWall.bimId));
    if (wall == nullptr) {
        Log("Error: Missing wall with guid: {%s}", wallId.c_str());
        return APIERR_BADID;
    }
    if (wall->GetApiGuid() == APINULLGuid) {
        Log("Error: Missing wall with API_Guid: {%s}", wallId.c_str());
        return APIERR_BADID;
    }
    // The wall is matched by bimId alone; whatever host GUID the record carried is replaced by the
    // one the wall has in this project.
    p.hostWall.apiGuid = wall->GetApiGuid();
    return CreateOpeningElement(opening, attributes, *part, p.hostWall.apiGuid);
}

GSErrCode ProjectImporter::CreateObject(Bim::BimElementObject& object)
{
    // Unlike an opening, an object needs no host element, so the library part is its only
    // precondition here.
    const API_LibPart* part = FoundLibPart(foundLibParts, object.placement.objectInfo);
    if (part == nullptr) return APIERR_BADID;
    return CreateObjectElement(object, attributes, *part);
}
