// The three stages of an import or update: read, prepare, apply.
#include "ProjectImporter.hpp"

#include "Bim/StorySync.hpp"

#include "Pellam/Base/Log.hpp"
#include "Pellam/Base/RequestStatus.hpp"

AddonResult ProjectImporter::ImportProject(const Json::Value& document) { return ImportProject(Json::Value(document)); }

AddonResult ProjectImporter::UpdateProject(const Json::Value& document) { return UpdateProject(Json::Value(document)); }

AddonResult ProjectImporter::ImportProject(Json::Value&& document)
{
    return Run(std::move(document), kModeImport, "Tolvane: Import project");
}

AddonResult ProjectImporter::UpdateProject(Json::Value&& document)
{
    return Run(std::move(document), kModeUpdate, "Tolvane: Update project");
}

AddonResult ProjectImporter::Run(Json::Value&& document, UInt32 runMode, const char* undoName)
{
    mode = runMode;
    const AddonResult readResult = FromJson(std::move(document));
    Json::Value().swap(document);  // what the read left of it is not needed again
    if (readResult != Status::OK) {
        Log("Error: Json in load.");
        return readResult;
    }
    if (PrepareImport() != NoError) return Status::Attribute;
    const GSErrCode applied =
        ACAPI_CallUndoableCommand(GS::UniString(undoName, GS::CC_UTF8), [this]() -> GSErrCode { return ApplyProject(); });
    return AddonResultOf(applied, Status::ElementDatabase);
}

GSErrCode ProjectImporter::PrepareImport()
{
    if (GSErrCode err = UpdateStories(*this)) return err;
    // For other platforms the URL sets stay unfilled by this step, and the download below is then
    // called with what they already hold, normally an empty list.
    if (IsArchicadDocument()) CollectUrls();
    if (GSErrCode err = DownloadProjectLibraries()) return err;
    return SearchLibParts();
}

GSErrCode ProjectImporter::ApplyProject()
{
    // The update stage must precede creation: it indexes the host's walls for new openings and
    // appends missing modified elements to the lists that CreateElements walks.
    if (mode == kModeUpdate)
        if (GSErrCode err = RunUpdateStage()) return err;
    return CreateElements();
}
