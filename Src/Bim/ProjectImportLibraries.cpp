// The library parts an import needs: their files' URLs gathered, fetched into the
// library folder and loaded, then each part looked up by its GUID.
#include "ProjectImporter.hpp"

#include "Library/Download/LibraryDownload.hpp"
#include "Pellam/Base/Log.hpp"

#include <cstdio>
#include <cstring>

namespace {

std::string Text(const GS::UniString& text) { return text.ToCStr(GS::CC_Default); }

}  // namespace

void ProjectImporter::AddLibPartOf(const Bim::ObjectInfo& info, const GS::Guid& bimId)
{
    // The first element that names a library part decides which URLs are fetched for it.
    if (!libPartGuids.Add(info.libPartGuid)) return;
    if (AddLibPartUrls(info) != NoError) Log("Error: CollectUrls failed: '%s'", bimId.ToString().c_str());
}

GSErrCode ProjectImporter::CollectUrls()
{
    for (const Bim::BimElementOpening& opening : elementsToCreate.openings)
        AddLibPartOf(opening.placement.objectInfo, opening.bimId);
    for (const Bim::BimElementObject& object : elementsToCreate.objects)
        AddLibPartOf(object.placement.objectInfo, object.bimId);
    CollectModifiedUrls();
    return NoError;
}

// A modified door, window or object may change its library part or be created
// when it is missing: its part is fetched and looked up when it names a download.
void ProjectImporter::CollectModifiedUrls()
{
    for (const Bim::BimElementOpening& opening : elementsToModify.openings)
        if (!opening.placement.objectInfo.downloadUrl.IsEmpty())
            AddLibPartOf(opening.placement.objectInfo, opening.bimId);
    for (const Bim::BimElementObject& object : elementsToModify.objects)
        if (!object.placement.objectInfo.downloadUrl.IsEmpty())
            AddLibPartOf(object.placement.objectInfo, object.bimId);
}

GSErrCode ProjectImporter::AddLibPartUrls(const Bim::ObjectInfo& info)
{
    if (info.downloadUrl.IsEmpty()) {
        Log("Warning: DownloadUrl is empty: '%s'", Text(info.docuName).c_str());
        return APIERR_BADNAME;
    }
    downloadUrls.Add(info.downloadUrl);
    for (const GS::UniString& dependency : info.downloadDependencies)
        if (!dependency.IsEmpty()) dependencyUrls.Add(dependency);
    return NoError;
}

GSErrCode ProjectImporter::DownloadProjectLibraries()
{
    GS::Array<GS::UniString> urls;
    urls.Reserve(downloadUrls.GetSize() + dependencyUrls.GetSize());
    downloadUrls.ForEach([&](const GS::UniString& url) { urls.Push(url); });
    dependencyUrls.ForEach([&](const GS::UniString& url) { urls.Push(url); });
    return DownloadAndLoadLibraries(urls) ? NoError : APIERR_GENERAL;
}

GSErrCode ProjectImporter::SearchLibParts()
{
    libPartGuids.ForEach([&](const GS::Guid& guid) {
        API_LibPart part;
        std::memset(&part, 0, sizeof part);
        const std::string guidText = guid.ToString();
        std::snprintf(part.ownUnID, sizeof part.ownUnID, "{%s}-{00000000-0000-0000-0000-000000000000}",
                      guidText.c_str());
        const GSErrCode err = ACAPI_LibPart_Search(&part, false, false);
        part.location = nullptr;  // no file location was asked for; none is kept
        if (err != NoError) {
            Log("Warning: ACAPI_LibPart_Search: '%s' #%s", guidText.c_str(), GetErrorName(err));
            return;
        }
        if (part.index > 0) foundLibParts.Add(guid, part);
    });
    return NoError;
}
