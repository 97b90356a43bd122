// The three stages of an import or update: read, prepare, apply.
#include "ProjectImporter.hpp"

#include "Bim/StorySync.hpp"

#include "Pellam/Base/Log.hpp"
#include "Pellam/Base/RequestStatus.hpp"

UInt16 ProjectImporter::ImportProject(const Json::Value& document) { return ImportProject(Json::Value(document)); }

UInt16 ProjectImporter::UpdateProject(const Json::Value& document) { return UpdateProject(Json::Value(document)); }

UInt16 ProjectImporter::ImportProject(Json::Value&& document)
{
    return Run(std::move(document), kModeImport, "Tolvane: Import project");
}

UInt16 ProjectImporter::UpdateProject(Json::Value&& document)
{
    return Run(std::move(document), kModeUpdate, "Tolvane: Update project");
}

UInt16 ProjectImporter::Run(Json::Value&& document, UInt32 runMode, const char* undoName)
{
    mode = runMode;
    const UInt16 readResult = static_cast<UInt16>(FromJson(std::move(document)) & 0xFFFF);
    Json::Value().swap(document);  // what the read left of it is not needed again
    if (readResult != 0) {
        Log("Error: Json in load.");
        return readResult;
    }
    if (PrepareImport() != NoError) return Status::Attribute;
    const GSErrCode applied =
        ACAPI_CallUndoableCommand(GS::UniString(undoName, GS::CC_UTF8), [this]() -> GSErrCode { return ApplyProject(); });
    return applied != NoError ? Status::ElementDatabase : Status::OK;
}

GSErrCode ProjectImporter::PrepareImport()
{
    if (GSErrCode err = UpdateStories(*this)) return err;
    if (IsArchicadDocument()) CollectUrls();
    if (GSErrCode err = DownloadProjectLibraries()) return err;
    return SearchLibParts();
}

GSErrCode ProjectImporter::ApplyProject()
{
    if (mode == kModeUpdate)
        if (GSErrCode err = RunUpdateStage()) return err;
    return CreateElements();
}
