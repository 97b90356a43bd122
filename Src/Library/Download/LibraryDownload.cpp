#include "LibraryDownload.hpp"

#include "Fetcher.hpp"
#include "LibraryFileName.hpp"
#include "LibraryFileWriter.hpp"
#include "LibraryFolders.hpp"
#include "ProxySetting.hpp"
#include "Pellam/Base/LibraryFolder.hpp"
#include "Pellam/Base/AddonState.hpp"
#include "Pellam/Base/Log.hpp"

#include "GS/TextHelpers.hpp"

#include <filesystem>
#include <unordered_map>

namespace {

std::string HostText(const std::string& utf8) { return GS::UniString(utf8, GS::CC_UTF8).ToCStr(GS::CC_Default); }

void Alert(const std::string& text) { ShowAlert(text.c_str()); }

// The local library folder's path (UTF-8), made when the menu command has not made it yet.
bool LibraryFolder(std::string& folder)
{
    if (State().libraryFolderPath[0] == '\0') {
        GS::UniString path;
        if (GetLibraryFolderPath(path) != NoError) {
            ShowAlert("The local library folder is not available.");
            return false;
        }
        const std::string utf8 = path.ToCStr(GS::CC_UTF8);
        if (utf8.empty() || utf8.size() >= sizeof State().libraryFolderPath) {
            Log("Error: the library folder's path is longer than %u bytes",
                static_cast<unsigned>(sizeof State().libraryFolderPath - 1));
            ShowAlert("The local library folder is not available.");
            return false;
        }
        GS::CopyCString(utf8.c_str(), State().libraryFolderPath, sizeof State().libraryFolderPath);
    }
    folder = State().libraryFolderPath;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return true;
}

IO::Location LocationOf(const std::string& utf8Path) { return IO::Location(GS::UniString(utf8Path, GS::CC_UTF8)); }

// The body checks the callers rely on: a JSON answer or a "404" text is an error
// message of the server, never a library file.
bool RefusedAsErrorText(const std::string& firstBytes)
{
    if (!firstBytes.empty() && firstBytes[0] == '{') {
        ShowAlert("Library file download error");
        return true;
    }
    if (firstBytes.compare(0, 3, "404") == 0) {
        ShowAlert("Library file not found (404).");
        return true;
    }
    return false;
}

bool DownloadNamedLibraryFile(const std::string& url, const std::string& name, IO::Location& file)
{
    std::string folder;
    if (!LibraryFolder(folder)) return false;
    ReportVerbose(("Filename of library = " + HostText(name)).c_str());
    namespace fs = std::filesystem;
    const fs::path target = fs::path(folder) / name;
    file = LocationOf(target.string());
    // A path Windows cannot take is refused before anything, as a name that is no entry of the folder.
    if (Library::NativePathCharacters(target.string()) >= Library::kMaxNativePathCharacters) {
        Alert("Library file name refused (the file's path is longer than " +
              std::to_string(Library::kMaxNativePathCharacters - 1) + " characters): " + HostText(url));
        return false;
    }
    if (IO::Folder(LocationOf(folder)).Contains(IO::Name(GS::UniString(name, GS::CC_UTF8)))) {
        ReportVerbose("Library exists already on local machine, nothing to download.");
        return true;
    }
    // The file must be an entry of the library folder itself.
    if (target.lexically_normal().parent_path() != fs::path(folder).lexically_normal() ||
        target.filename().string() != name) {
        Alert("Library file name refused (not an entry of the library folder): " + HostText(url));
        return false;
    }
    if (!DownloadFile(url, target.string())) return false;
    ReportVerbose("Library file is successfully downloaded.");
    return true;
}

bool LoadLibraryFolder(const IO::Location& folder)
{
    bool added = false;
    if (AddLibraryFolder(folder, added) != NoError) return false;
    if (added) {
        ReportVerbose("Library was not loaded before, it is successfully loaded into ArchiCAD now.");
        return true;
    }
    ReportVerbose("Library was already loaded into ArchiCAD, it is successfully refreshed now.");
    return ReloadLibraries() == NoError;
}

}  // namespace

bool DownloadFile(const std::string& url, const std::string& targetPath)
{
    Library::LibraryFileWriter writer(targetPath);
    if (!writer.Open()) {
        Alert("Library file could not be written: " + writer.Error());
        return false;
    }
    const Library::FetchOutcome outcome =
        Library::CurrentFetcher().Fetch(Library::TransferUrl(url), Library::CurrentUserProxy(), writer);
    const std::string shown = HostText(url);
    const std::string status = std::to_string(outcome.httpStatus);
    switch (outcome.result) {
        case Library::FetchResult::SetupFailed:
        case Library::FetchResult::TransferFailed:
            Alert(outcome.message);
            return false;
        case Library::FetchResult::BadStatus:
            RefusedAsErrorText(outcome.firstBytes);
            Alert("Library file download failed (HTTP status " + status + "): " + shown);
            return false;
        case Library::FetchResult::TooLarge:
            Alert("Library file download failed (" + outcome.message + "): " + shown);
            return false;
        case Library::FetchResult::SinkFailed:
            Alert("Library file could not be written: " + writer.Error());
            return false;
        case Library::FetchResult::Done:
            break;
    }
    if (RefusedAsErrorText(outcome.firstBytes)) return false;
    if (outcome.bodyBytes == 0) {
        Alert("Library file download failed (empty body, HTTP status " + status + "): " + shown);
        return false;
    }
    if (!writer.Commit()) {
        Alert("Library file could not be written: " + writer.Error());
        return false;
    }
    return true;
}

bool DownloadLibraryFile(const std::string& url, IO::Location& file)
{
    const Library::FileNameOfUrl name = Library::LibraryFileNameOfUrl(url);
    if (!name.ok) {
        Alert("Library file name refused (" + name.reason + "): " + HostText(url));
        return false;
    }
    return DownloadNamedLibraryFile(url, name.name, file);
}

bool DownloadAndLoadLibrary(const std::string& url)
{
    IO::Location file;
    if (!DownloadLibraryFile(url, file)) return false;
    IO::Location folder = file;
    if (folder.DeleteLastLocalName() != IO::NoErr) return false;
    return LoadLibraryFolder(folder);
}

bool DownloadAndLoadLibraries(const GS::Array<GS::UniString>& urls)
{
    std::unordered_map<std::string, std::string> urlOfName;
    for (const GS::UniString& entry : urls) {
        const std::string url = entry.ToCStr(GS::CC_UTF8);
        const Library::FileNameOfUrl name = Library::LibraryFileNameOfUrl(url);
        if (!name.ok) {
            Alert("Library file name refused (" + name.reason + "): " + HostText(url));
            return false;
        }
        auto known = urlOfName.emplace(name.name, url);
        if (!known.second) {
            if (known.first->second != url)
                Log("Warning: Library file '%s' of %s comes from %s already; the first is kept.",
                    HostText(name.name).c_str(), HostText(url).c_str(), HostText(known.first->second).c_str());
            continue;
        }
        IO::Location file;
        if (!DownloadNamedLibraryFile(url, name.name, file)) return false;
    }
    std::string folder;
    if (!LibraryFolder(folder)) return false;
    return LoadLibraryFolder(LocationOf(folder));
}
