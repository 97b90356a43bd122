// The library-part files of an export copied into the local library folder, so
// the companion application finds every part the document names.
#include "ProjectCollector.hpp"

#include "Pellam/Base/LibraryFolder.hpp"
#include "Pellam/Base/Log.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A file-system answer that the copy passes over.
constexpr GSErrCode kCopyPassedOverError = static_cast<GSErrCode>(0x81010304);

std::string PathText(const IO::Location& location)
{
    GS::UniString path;
    location.ToPath(&path);
    return path.ToCStr(GS::CC_Default);
}

// Copies through a temporary name beside the target, so a copy that fails half
// way leaves the file that was there before.
GSErrCode ReplaceByCopy(const IO::Location& source, const IO::Location& target, const IO::Name& name)
{
    IO::Location temporary = target;
    temporary.DeleteLastLocalName();
    temporary.AppendToLocal(IO::Name(GS::UniString("~") + name.ToString() + GS::UniString(".part")));
    GSErrCode err = IO::fileSystem.Copy(source, temporary);
    if (err == NoError) err = IO::fileSystem.Move(temporary, target);
    if (err != NoError && err != kCopyPassedOverError) {
        Log("File copy error: '%s' #%s", PathText(source).c_str(), GetErrorName(err));
        if (FileExists(temporary)) IO::fileSystem.Delete(temporary, 0, 2);
        return err;
    }
    return NoError;
}

// Whether both files hold the same bytes; any read that fails says they differ.
bool SameContent(const IO::Location& a, const IO::Location& b)
{
    IO::File first(a);
    IO::File second(b);
    UInt64 length = 0;
    UInt64 otherLength = 0;
    if (first.Open(IO::File::ReadMode) != IO::NoErr || second.Open(IO::File::ReadMode) != IO::NoErr ||
        first.GetDataLength(&length) != IO::NoErr || second.GetDataLength(&otherLength) != IO::NoErr ||
        length != otherLength)
        return false;
    constexpr UInt64 kBlock = 1 << 16;
    std::vector<char> x(kBlock), y(kBlock);
    for (UInt64 done = 0; done < length;) {
        const UInt64 n = std::min(kBlock, length - done);
        UInt64 readX = 0, readY = 0;
        if (first.ReadBin(x.data(), n, &readX) != IO::NoErr || second.ReadBin(y.data(), n, &readY) != IO::NoErr ||
            readX != n || readY != n || std::memcmp(x.data(), y.data(), n) != 0)
            return false;
        done += n;
    }
    return true;
}

}  // namespace

bool FileExists(const IO::Location& location)
{
    IO::File file(location);
    return file.Open(IO::File::ReadMode) == IO::NoErr;
}

GSErrCode ProjectCollector::CopyLibraryFiles()
{
    GS::UniString folderPath;
    if (GSErrCode err = GetLibraryFolderPath(folderPath)) return err;
    return CopyFilesToFolder(libraryFiles, IO::Location(folderPath), true);
}

GSErrCode CopyFilesToFolder(const GS::HashSet<GS::UniString>& files, const IO::Location& folder, bool overwrite)
{
    // Target name -> the source copied there in this call.
    GS::HashTable<GS::UniString, GS::UniString> copiedByName;
    for (const GS::UniString& sourcePath : files.ToVector()) {
        const IO::Location source(sourcePath);
        IO::Name name;
        source.GetLastLocalName(&name);
        IO::Location target = folder;
        target.AppendToLocal(name);
        GS::UniString targetPath;
        target.ToPath(&targetPath);

        // Two parts of one file name would overwrite each other in set order; the first stays.
        if (const GS::UniString* first = copiedByName.GetPtr(name.ToString())) {
            Log("Warning: Library file '%s' has the name of '%s' in the library folder and is not copied",
                sourcePath.ToCStr(GS::CC_Default).c_str(), first->ToCStr(GS::CC_Default).c_str());
            continue;
        }
        copiedByName.Add(name.ToString(), sourcePath);
        if (targetPath == sourcePath) continue;

        if (FileExists(target)) {
            DebugPrintf("File is exist: '%s'", targetPath.ToCStr(GS::CC_Default).c_str());
            if (!overwrite) continue;
            // A copy that stands byte for byte is left alone: rewriting it changes nothing but
            // makes the file system write the whole file again.
            if (SameContent(source, target)) continue;
        }
        if (GSErrCode err = ReplaceByCopy(source, target, name)) return err;
    }
    return NoError;
}
