// The update stage of UPDATE-PROJECT, inside its undo step: the host's current
// elements indexed by bimId, then changes, then deletions. A modification whose
// element is missing becomes a creation.
#include "ProjectImporter.hpp"

#include "Bim/ProjectCollector.hpp"
#include "Pellam/Base/Log.hpp"

namespace {

// Log formats for one kind of element, each with a single %s for the bimId. UpdateEach chooses
// between updated and failed at run time with the same argument, so those two must keep the same
// placeholders.
struct UpdateLines {
    const char* updated;
    const char* failed;
    const char* missing;
    const char* notCreatable;
};

// One set per kind, in kind order.
const UpdateLines kUpdateLines[kElementKindCount] = {
    {"Info: Wall update success: '%s'", "Error: Wall update failed: '%s'",
     "Warning: Wall is missing (create): %s",
     "Warning: Wall cannot be created, its element object is incomplete: %s"},
    {"Info: Slab update success: '%s'", "Error: Slab update failed: '%s'",
     "Warning: Slab is missing (create): %s",
     "Warning: Slab cannot be created, its element object is incomplete: %s"},
    {"Info: Roof update success: '%s'", "Error: Roof update failed: '%s'",
     "Warning: Roof is missing (create): %s",
     "Warning: Roof cannot be created, its element object is incomplete: %s"},
    {"Info: Opening update success: '%s'", "Error: Opening update failed: '%s'",
     "Warning: Opening is missing (create): %s",
     "Warning: Opening cannot be created, its element object is incomplete: %s"},
    {"Info: Object update success: '%s'", "Error: Object update failed: '%s'",
     "Warning: Object is missing (create): %s",
     "Warning: Object cannot be created, its element object is incomplete: %s"}};

// The first three formats take the bimId only; failed takes two strings, the bimId and then the
// host's error name. The order of the fields matters, since the tables below are filled by
// position.
struct DeleteLines {
    const char* missing;
    const char* nullGuid;
    const char* deleted;
    const char* failed;
};

// One set per kind, in kind order.
const DeleteLines kDeleteLines[kElementKindCount] = {
    {"Warning: Wall not exist: %s", "Warning: Wall API_Guid is null: %s",
     "Info: Wall delete success: '%s'", "Error: Can't delete wall: '%s' #%s"},
    {"Warning: Slab not exist: %s", "Warning: Slab API_Guid is null: %s",
     "Info: Slab delete success: '%s'", "Error: Can't delete slab: '%s' #%s"},
    {"Warning: Roof not exist: %s", "Warning: Roof API_Guid is null: %s",
     "Info: Roof delete success: '%s'", "Error: Can't delete roof: '%s' #%s"},
    {"Warning: Opening not exist: %s", "Warning: Opening API_Guid is null: %s",
     "Info: Opening delete success: '%s'", "Error: Can't delete opening: '%s' #%s"},
    {"Warning: Object not exist: '%s'", "Warning: Object API_Guid is null: '%s'",
     "Info: Object delete success: '%s'", "Error: Can't delete object: '%s' #%s"}};

// The importer's update of one record of the kind.
GSErrCode UpdateRecord(ProjectImporter& importer, const Bim::BimElementWall& current,
                       const Bim::BimElementWall& incoming)
{
    return importer.UpdateWall(current, incoming);
}
GSErrCode UpdateRecord(ProjectImporter& importer, const Bim::BimElementSlab& current,
                       const Bim::BimElementSlab& incoming)
{
    return importer.UpdateSlab(current, incoming);
}
GSErrCode UpdateRecord(ProjectImporter& importer, const Bim::BimElementRoof& current,
                       const Bim::BimElementRoof& incoming)
{
    return importer.UpdateRoof(current, incoming);
}
GSErrCode UpdateRecord(ProjectImporter& importer, const Bim::BimElementOpening& current,
                       const Bim::BimElementOpening& incoming)
{
    return importer.UpdateOpening(current, incoming);
}
GSErrCode UpdateRecord(ProjectImporter& importer, const Bim::BimElementObject& current,
                       const Bim::BimElementObject& incoming)
{
    return importer.UpdateObject(current, incoming);
}

// Each record of the kind is changed when the host has its bimId; a missing one
// is read again as a record to create (every key then required) and created later.
template <typename Record>
void UpdateEach(ProjectImporter& importer, const GS::Array<Record>& records,
                const GS::HashTable<GS::UniString, Record>& current, GS::Array<Record>& toCreate,
                const UpdateLines& lines)
{
    for (const Record& incoming : records) {
        const std::string bimId = incoming.bimId.ToString();
        if (const Record* found = current.GetPtr(ElementIndex::KeyOf(incoming.bimId))) {
            Log(UpdateRecord(importer, *found, incoming) == NoError ? lines.updated : lines.failed, bimId.c_str());
            continue;
        }
        Log(lines.missing, bimId.c_str());
        Record fresh;
        if (fresh.FromJson(incoming.sourceJson, true) != Status::OK) {
            Log(lines.notCreatable, bimId.c_str());
            continue;
        }
        toCreate.Push(std::move(fresh));
    }
}

// Deletes a single element through the host's list call. One call per element gives each its own
// error code, which DeleteEach needs for its log line; the debug line here does not carry the
// bimId.
GSErrCode DeleteElement(const API_Guid& guid)
{
    GS::Array<API_Guid> guids;
    guids.Push(guid);
    const GSErrCode err = ACAPI_Element_Delete(guids);
    if (err != NoError) DebugPrintf("Error: Cannot delete Element: #%s", GetErrorName(err));
    return err;
}

template <typename Record>
void DeleteEach(const GS::Array<Record>& records, const GS::HashTable<GS::UniString, Record>& current,
                const DeleteLines& lines)
{
    // Each record ends in exactly one of four lines: not in the index, indexed without a host
    // GUID, refused by the host, or deleted. The first two never reach the host.
    for (const Record& record : records) {
        const std::string bimId = record.bimId.ToString();
        // The index is not changed by a deletion in this loop, so a bimId listed twice is found
        // again and goes to the host a second time.
        const Record* found = current.GetPtr(ElementIndex::KeyOf(record.bimId));
        if (found == nullptr) {
            Log(lines.missing, bimId.c_str());
        } else if (found->GetApiGuid() == APINULLGuid) {
            Log(lines.nullGuid, bimId.c_str());
        } else if (GSErrCode err = DeleteElement(found->GetApiGuid())) {
            // The err declared in the condition above is non-zero in this branch, so there is
            // always a host error to name.
            Log(lines.failed, bimId.c_str(), GetErrorName(err));
        } else {
            Log(lines.deleted, bimId.c_str());
        }
    }
}

}  // namespace

GSErrCode ProjectImporter::RunUpdateStage()
{
    ProjectCollector collector;
    if (GSErrCode err = collector.CollectElements()) return err;
    existing.Build(std::move(collector.GetElementArrays()), true);
    UpdateElements();
    DeleteElements();
    return NoError;
}

GSErrCode ProjectImporter::UpdateElements()
{
    ForEachKind(
        [this](ElementKind kind, const auto& incoming, const auto& current, auto& toCreate) {
            UpdateEach(*this, incoming, current, toCreate, kUpdateLines[KindIndex(kind)]);
        },
        elementsToModify, existing, elementsToCreate);
    return NoError;
}

GSErrCode ProjectImporter::DeleteElements()
{
    ForEachKindReversed(
        [](ElementKind kind, const auto& records, const auto& current) {
            DeleteEach(records, current, kDeleteLines[KindIndex(kind)]);
        },
        elementsToDelete, existing);
    return NoError;
}
