/*
 * Implements paths, folders and files over std::filesystem, mkdir and C streams. A Location is
 * only text and touches no disk; Folder, File and FileSystem turn it into a UTF-8 path when they
 * act. Failures come back as the IO error codes, with the standard error codes translated by one
 * shared function for copying, deleting and moving.
 */
#include "Location.hpp"

#include "Win/StandIn.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace IO {

FileSystem fileSystem;

namespace {

std::string Native(const GS::UniString& path) { return path.ToCStr(GS::CC_UTF8); }

std::string PathOf(const Location& location)
{
    GS::UniString p;
    location.ToPath(&p);
    return Native(p);
}

}  // namespace

GSErrCode Location::AppendToLocal(const Name& name)
{
    if (name.ToString().IsEmpty()) return GeneralErr;
    // The separator is added only where it is missing: "/a" and "/a/" both give "/a/b", and an
    // empty path becomes just the name.
    if (!path.IsEmpty() && !path.EndsWith("/")) path += GS::UniString("/");
    path += name.ToString();
    return NoErr;
}

GSErrCode Location::DeleteLastLocalName()
{
    std::string p = Native(path);
    auto cut = p.find_last_of('/');
    if (cut == std::string::npos) return GeneralErr;
    // A cut at position 0 keeps the slash, so "/a" becomes "/" while "/a/b" becomes "/a". A path
    // without a slash has failed above and is left unchanged.
    path = GS::UniString(p.substr(0, cut == 0 ? 1 : cut), GS::CC_UTF8);
    return NoErr;
}

GSErrCode Location::GetLastLocalName(Name* name) const
{
    // For a path that ends in a slash, filename() is empty, so the name is empty and the result is
    // still NoErr.
    if (name == nullptr) return GeneralErr;
    *name = Name(GS::UniString(fs::path(Native(path)).filename().string(), GS::CC_UTF8));
    return NoErr;
}

GSErrCode Location::ToPath(GS::UniString* out) const
{
    if (out == nullptr) return GeneralErr;
    *out = path;
    return NoErr;
}

Folder::Folder(const Location& location) : location(location)
{
    std::error_code ec;
    // Checked once, here; a folder created later is not noticed by this object. A failed query
    // also counts as no folder.
    status = fs::is_directory(PathOf(location), ec) ? NoErr : LocationIsNotFolderErr;
}

bool Folder::Contains(const Name& name) const
{
    if (status != NoErr) return false;
    Location entry = location;
    if (entry.AppendToLocal(name) != NoErr) return false;
    std::error_code ec;
    // symlink_status does not follow links, so a link with a missing target still counts as an
    // entry.
    return fs::symlink_status(PathOf(entry), ec).type() != fs::file_type::not_found && !ec;
}

GSErrCode Folder::CreateFolder(const Name& name, Int32)
{
    if (status != NoErr) return status;
    Location entry = location;
    if (entry.AppendToLocal(name) != NoErr) return GeneralErr;
    // The process umask reduces the mode. An existing entry of that name makes mkdir fail, which
    // gives GeneralErr.
    if (::mkdir(PathOf(entry).c_str(), 0777) == 0) return NoErr;
    return errno == EACCES || errno == EPERM || errno == EROFS ? AccessDeniedErr : GeneralErr;
}

File::~File() { Close(); }

GSErrCode File::Open(OpenMode)
{
    // Opening again drops the earlier stream and starts from the beginning.
    Close();
    const std::string path = PathOf(location);
    std::error_code ec;
    // Tested before fopen, which on Linux can open a folder for reading.
    if (!fs::is_regular_file(path, ec)) return FileNotFoundErr;
    stream = std::fopen(path.c_str(), "rb");
    return stream != nullptr ? NoErr : AccessDeniedErr;
}

GSErrCode File::GetDataLength(UInt64* length) const
{
    if (stream == nullptr || length == nullptr) return GeneralErr;
    std::error_code ec;
    // The size is asked by path, which leaves the read position of the stream alone.
    auto size = fs::file_size(PathOf(location), ec);
    if (ec) return GeneralErr;
    *length = size;
    return NoErr;
}

GSErrCode File::ReadBin(char* buffer, UInt64 size, UInt64* read)
{
    if (stream == nullptr) return GeneralErr;
    size_t n = std::fread(buffer, 1, size, static_cast<std::FILE*>(stream));
    if (read != nullptr) *read = n;
    // A short read is an error, yet the bytes that did arrive are in the buffer and their number
    // is in read.
    return n == size ? NoErr : GeneralErr;
}

GSErrCode File::Close()
{
    if (stream != nullptr) std::fclose(static_cast<std::FILE*>(stream));
    // The null pointer lets Close run again, as the destructor does after an explicit Close.
    stream = nullptr;
    return NoErr;
}

GSErrCode FileSystem::GetSpecialLocation(SpecialLocation which, Location* location) const
{
    if (location == nullptr) return GeneralErr;
    std::string relative;
    switch (which) {
        case ApplicationFolder: relative = "Application"; break;
        case TemporaryFolder: relative = "Temp"; break;
        case UserDocuments: relative = "Documents"; break;
        default: return GeneralErr;
    }
    *location = Location(GS::UniString(Win::FolderUnderRoot(relative), GS::CC_UTF8));
    return NoErr;
}

namespace {

GSErrCode FromErrorCode(const std::error_code& ec)
{
    if (!ec) return NoErr;
    // These three conditions are what the callers see as a refusal; anything not named here ends
    // as GeneralErr.
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
        ec == std::errc::read_only_file_system)
        return AccessDeniedErr;
    if (ec == std::errc::no_such_file_or_directory) return FileNotFoundErr;
    return GeneralErr;
}

}  // namespace

GSErrCode FileSystem::Copy(const Location& from, const Location& to) const
{
    std::error_code ec;
    const std::string source = PathOf(from);
    if (!fs::is_regular_file(source, ec)) return FileNotFoundErr;
    // Without overwrite_existing a file at the target would make the copy fail.
    fs::copy_file(source, PathOf(to), fs::copy_options::overwrite_existing, ec);
    return FromErrorCode(ec);
}

GSErrCode FileSystem::Delete(const Location& location, Int32, Int32) const
{
    std::error_code ec;
    // remove returns false without an error code when nothing was there, which has to be told
    // apart from a real failure.
    if (!fs::remove(PathOf(location), ec) && !ec) return FileNotFoundErr;
    return FromErrorCode(ec);
}

GSErrCode FileSystem::Move(const Location& from, const Location& to) const
{
    std::error_code ec;
    // A rename cannot cross file systems; that case gives GeneralErr, with no copy as a
    // substitute.
    fs::rename(PathOf(from), PathOf(to), ec);
    return FromErrorCode(ec);
}

}  // namespace IO
