// REPLACE-SLAB: the captured slab, if it is still there with its captured
// outline, deleted and replaced in one undoable step.
#include "AttributeResults.hpp"
#include "AttributeText.hpp"
#include "CurrentSelection.hpp"
#include "GS/TextHelpers.hpp"
#include "Pellam/Base/Log.hpp"
#include "SlabTool.hpp"

namespace {

struct Replacement {
    SlabProfile profile;
    Int32 compositeIndex = 0;
};

// Every replacement is read and checked before the slab is touched.
AddonResult ReadReplacements(const Json::Value& structs, std::vector<Replacement>& replacements)
{
    if (!structs.isArray()) return Refuse("Error: ReplacementStructs parameter in json object is malformed, it should be array.");
    for (Json::ArrayIndex i = 0; i < structs.size(); ++i) {
        Replacement replacement;
        if (ReadSlabStruct(structs[i], replacement.profile, replacement.compositeIndex) != NoError)
            return Refuse(GS::FormatText(kLogLineMax, "Error: replacement struct %u is malformed.", i).c_str());
        // Cut to the slab's 16-bit field, 65539 would name composite 3.
        if (!IsSlabCompositeIndex(replacement.compositeIndex))
            return Refuse(GS::FormatText(kLogLineMax,
                                         "Error: replacement struct %u is malformed: its CompositeIndex %d is out of "
                                         "the range -32768 to 32767.",
                                         i, replacement.compositeIndex).c_str());
        CloseProfile(replacement.profile);
        std::string why;
        if (!ReplacementIsPlaceable(replacement.profile, why))
            return Refuse(GS::FormatText(kLogLineMax, "Error: replacement struct %u cannot be placed: %s.", i,
                                         why.c_str()).c_str());
        replacements.push_back(std::move(replacement));
    }
    return Status::OK;
}

// The placed slabs take the structure of the slab defaults: only a composite
// structure uses the index, and then it must name a composite the host has.
AddonResult CheckComposites(const std::vector<Replacement>& replacements)
{
    if (replacements.empty()) return Status::OK;
    API_Element defaults{};
    defaults.header.typeID = API_SlabID;
    if (GSErrCode err = ACAPI_Element_GetDefaults(&defaults, nullptr)) {
        Log("Error: ACAPI_Element_GetDefaults: %s", GetErrorName(err));
        return Status::Unknown;
    }
    if (defaults.slab.modelElemStructureType != API_CompositeStructure) return Status::OK;
    for (size_t i = 0; i < replacements.size(); ++i)
        if (!CompositeExists(replacements[i].compositeIndex))
            return Refuse(GS::FormatText(kLogLineMax,
                                         "Error: replacement struct %u cannot be placed: its composite %d does not "
                                         "exist.",
                                         static_cast<unsigned>(i), replacements[i].compositeIndex).c_str());
    return Status::OK;
}

}  // namespace

AddonResult SlabToolReplacer::Replace()
{
    const Json::Value& selected = request["SelectedSlab"];
    if (!selected.isObject() || !selected["UniqeId"].isString())
        return Refuse("Error: SelectedSlab parameter in json object is malformed, it should hold the slab's UniqeId.");

    API_Element slab{};
    slab.header.guid = GSGuid2APIGuid(GS::Guid(selected["UniqeId"].asString().c_str()));
    if (GSErrCode err = ACAPI_Element_Get(&slab, 0)) {
        Log("Error: ACAPI_Element_Get: the captured slab %s #%s", GuidText(slab.header.guid).c_str(),
            GetErrorName(err));
        return Status::ElementDatabase;
    }
    if (slab.header.typeID != API_SlabID) {
        Log("Error: the captured element %s is no slab", GuidText(slab.header.guid).c_str());
        return Status::ElementDatabase;
    }
    SlabProfile outline;
    if (GetSlabOutline(slab, outline) != NoError) {
        Log("Error: the outline of the captured slab %s cannot be read", GuidText(slab.header.guid).c_str());
        return Status::ElementDatabase;
    }
    SlabProfile captured;
    Int32 capturedComposite = 0;
    if (ReadSlabStruct(selected["CapturedStruct"], captured, capturedComposite) != NoError)
        return Refuse("Error: CapturedStruct parameter in json object is malformed.");
    Geometry::Transformation3D fit;
    if (!FitProfileTransformation(outline, captured, fit)) {
        Log("Error: the slab %s no longer has the captured outline", GuidText(slab.header.guid).c_str());
        return Status::ElementDatabase;
    }
    std::vector<Replacement> replacements;
    if (AddonResult err = ReadReplacements(request["ReplacementStructs"], replacements)) return err;
    if (AddonResult err = CheckComposites(replacements)) return err;

    const API_Guid slabGuid = slab.header.guid;
    const GSErrCode result = ACAPI_CallUndoableCommand("Replace Slab", [&]() -> GSErrCode {
        GS::Array<API_Guid> deleted;
        deleted.Push(slabGuid);
        if (GSErrCode err = ACAPI_Element_Delete(deleted)) {
            Log("Error: ACAPI_Element_Delete: the slab %s #%s", GuidText(slabGuid).c_str(), GetErrorName(err));
            return err;
        }
        for (const Replacement& replacement : replacements) {
            API_Element placed{};
            if (GSErrCode err = PlaceSlab(replacement.profile, replacement.compositeIndex, fit, placed)) return err;
        }
        return NoError;
    });
    if (result != NoError) {
        Log("Error: Replace Slab failed #%s", GetErrorName(result));
        return Status::Unknown;
    }
    return Status::OK;
}
