// The creation walk of an import or update: walls, slabs and roofs, then (for
// documents of this platform) doors, windows, objects and lamps.
#include "ProjectImporter.hpp"

#include "Bim/ElementCreation.hpp"
#include "Pellam/Base/Log.hpp"

namespace {

struct CreationLines {
    const char* failed;
    const char* created;
    const char* notComplete;
};

const CreationLines kWallLines = {"Error: Wall creation failed: '%s'", "Info: Wall creation success: '%s'",
                                  "Error: Cannot set wall userdata: '%s'"};
const CreationLines kSlabLines = {"Error: Slab creation failed: '%s'", "Info: Slab creation success: '%s'",
                                  "Error: Cannot set slab userdata: '%s'"};
const CreationLines kRoofLines = {"Error: Roof creation failed: '%s'", "Info: Roof creation success: '%s'",
                                  "Error: Cannot set roof userdata: '%s'"};
const CreationLines kOpeningLines = {"Error: Opening creation failed: '%s'", "Info: Opening creation success: '%s'",
                                     "Error: Cannot set opening userdata: '%s'"};
const CreationLines kObjectLines = {"Error: Object creation failed: '%s'", "Info: Object creation success: '%s'",
                                    "Error: Cannot set object userdata: '%s'"};

template <typename Record, typename Create>
void CreateEach(GS::Array<Record>& records, const CreationLines& lines, Create create)
{
    for (Record& record : records) {
        const std::string bimId = record.bimId.ToString();
        if (create(record) != NoError) Log(lines.failed, bimId.c_str());
        else if (record.IsComplete()) Log(lines.created, bimId.c_str());
        else Log(lines.notComplete, bimId.c_str());
    }
}

}  // namespace

GSErrCode ProjectImporter::CreateElements()
{
    // A wall whose bimId is stored is in the index, so its doors and windows find
    // it, even when only its meta information failed.
    for (Bim::BimElementWall& wall : elementsToCreate.walls) {
        const std::string bimId = wall.bimId.ToString();
        const GSErrCode err = CreateWall(wall);
        if (wall.IsComplete()) {
            existing.AddWall(wall);
            Log(kWallLines.created, bimId.c_str());
            if (err != NoError) Log("Error: Cannot set wall meta information: '%s' #%s", bimId.c_str(), GetErrorName(err));
        } else if (err != NoError) {
            Log(kWallLines.failed, bimId.c_str());
        } else {
            Log(kWallLines.notComplete, bimId.c_str());
        }
    }
    CreateEach(elementsToCreate.slabs, kSlabLines, [this](Bim::BimElementSlab& r) { return CreateSlab(r); });
    CreateEach(elementsToCreate.roofs, kRoofLines, [this](Bim::BimElementRoof& r) { return CreateRoof(r); });
    if (!IsArchicadDocument()) return NoError;
    CreateEach(elementsToCreate.openings, kOpeningLines, [this](Bim::BimElementOpening& r) { return CreateOpening(r); });
    CreateEach(elementsToCreate.objects, kObjectLines, [this](Bim::BimElementObject& r) { return CreateObject(r); });
    return NoError;
}

GSErrCode ProjectImporter::CreateWall(Bim::BimElementWall& wall) { return CreateWallElement(wall, attributes); }
GSErrCode ProjectImporter::CreateSlab(Bim::BimElementSlab& slab) { return CreateSlabElement(slab, attributes); }
GSErrCode ProjectImporter::CreateRoof(Bim::BimElementRoof& roof) { return CreateRoofElement(roof, attributes); }

namespace {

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
    if (part == nullptr) return APIERR_BADID;
    const std::string wallId = p.hostWall.bimId.ToString();
    const Bim::BimElementWall* wall = existing.walls.GetPtr(ElementIndex::KeyOf(p.hostWall.bimId));
    if (wall == nullptr) {
        Log("Error: Missing wall with guid: {%s}", wallId.c_str());
        return APIERR_BADID;
    }
    if (wall->GetApiGuid() == APINULLGuid) {
        Log("Error: Missing wall with API_Guid: {%s}", wallId.c_str());
        return APIERR_BADID;
    }
    p.hostWall.apiGuid = wall->GetApiGuid();
    return CreateOpeningElement(opening, attributes, *part, p.hostWall.apiGuid);
}

GSErrCode ProjectImporter::CreateObject(Bim::BimElementObject& object)
{
    const API_LibPart* part = FoundLibPart(foundLibParts, object.placement.objectInfo);
    if (part == nullptr) return APIERR_BADID;
    return CreateObjectElement(object, attributes, *part);
}
