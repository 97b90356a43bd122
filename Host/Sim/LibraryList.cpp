/*
 * Keeps the list of library folders and registers the services that give it out, replace it and
 * reload it. Records hold UTF-8 strings and are turned into the API's library infos, and back, at
 * the service border. Setting and reloading both raise the load count and then load the part files
 * of the listed folders.
 */
#include "LibraryList.hpp"

#include "Api/APILibraries.hpp"
#include "LibraryFiles.hpp"
#include "GS/Array.hpp"
#include "Services.hpp"

namespace Sim {

LibraryList& GetLibraryList() { return Current().Get<LibraryList>(); }

// Compares the text exactly, so "/lib" and "/lib/" count as two different folders.
bool LibraryList::Lists(const std::string& path) const
{
    for (const LibraryRecord& r : libraries)
        if (r.path == path) return true;
    return false;
}

namespace {

std::string Utf8(const GS::UniString& text) { return text.ToCStr(GS::CC_UTF8); }
GS::UniString FromUtf8(const std::string& text) { return GS::UniString(text, GS::CC_UTF8); }

API_LibraryInfo ToInfo(const LibraryRecord& r)
{
    API_LibraryInfo info;
    info.location = IO::Location(FromUtf8(r.path));
    info.name = FromUtf8(r.name);
    info.libraryType = r.libraryType;
    info.options = r.options;
    info.serverUrl = FromUtf8(r.serverUrl);
    info.userName = FromUtf8(r.userName);
    return info;
}

// The reverse of ToInfo; a field added to one must be added to the other, or it is lost when an
// add-on reads the list and sets it again.
LibraryRecord FromInfo(const API_LibraryInfo& info)
{
    GS::UniString path;
    info.location.ToPath(&path);
    return LibraryRecord{Utf8(path), Utf8(info.name), info.libraryType, info.options, Utf8(info.serverUrl),
                         Utf8(info.userName)};
}

ServiceRegistration getLibraries(ServiceGroup::Environment, APIEnv_GetLibrariesID, [](void* p1, void* p2, void*) {
    if (p1 == nullptr || p2 != nullptr) return APIERR_BADPARS;
    auto& out = *static_cast<GS::Array<API_LibraryInfo>*>(p1);
    out.Clear();
    for (const LibraryRecord& r : GetLibraryList().libraries) out.Push(ToInfo(r));
    return NoError;
});

ServiceRegistration setLibraries(ServiceGroup::Environment, &HostVersions::SetLibraries, [](void* p1, void*, void*) {
    if (p1 == nullptr) return APIERR_BADPARS;
    const auto& in = *static_cast<const GS::Array<API_LibraryInfo>*>(p1);
    // Gathered apart first, so one entry without a path refuses the request and leaves the current
    // list and its counts unchanged.
    std::vector<LibraryRecord> records;
    for (const API_LibraryInfo& info : in) {
        records.push_back(FromInfo(info));
        if (records.back().path.empty()) return APIERR_BADPARS;
    }
    LibraryList& list = GetLibraryList();
    // Must come before the loading, which walks this list. Parts loaded from folders no longer
    // listed are not removed here.
    list.libraries = std::move(records);
    ++list.listsSet;
    ++list.loadCount;
    LoadListedLibraryFolders();
    return NoError;
});

ServiceRegistration reloadLibraries(ServiceGroup::Environment, APIDo_ReloadLibrariesID, [](void*, void*, void*) {
    LibraryList& list = GetLibraryList();
    ++list.reloads;
    ++list.loadCount;
    LoadListedLibraryFolders();
    return NoError;
});

}  // namespace

}  // namespace Sim
