#include "LibraryFileWriter.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace Library {

namespace {

Testing::FileStep failingStep = Testing::FileStep::None;

// Gives true when the step is to fail now, with errno set as the disk would.
bool Injected(Testing::FileStep step)
{
    if (failingStep != step) return false;
    errno = step == Testing::FileStep::Write ? ENOSPC : EIO;
    return true;
}

std::string FolderOf(const std::string& path)
{
    size_t cut = path.rfind('/');
    return cut == std::string::npos ? std::string(".") : path.substr(0, cut == 0 ? 1 : cut);
}

constexpr char kTemporaryPrefix[] = ".download-";
constexpr size_t kTemporaryPrefixLength = sizeof kTemporaryPrefix - 1;
constexpr size_t kTemporaryUniqueLength = 6;  // mkstemp's XXXXXX

bool IsTemporaryName(const char* name)
{
    if (std::strncmp(name, kTemporaryPrefix, kTemporaryPrefixLength) != 0) return false;
    return std::strlen(name) == kTemporaryPrefixLength + kTemporaryUniqueLength;
}

// Removes the writer's temporary files in folder last written more than the
// longest transfer ago; only plain files, never what a link points at.
void RemoveStaleTemporaries(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryName(entry->d_name)) continue;
        struct stat info;
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(info.st_mode)) continue;
        if (now - info.st_mtime <= kTransferTimeoutSeconds) continue;
        ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

}  // namespace

LibraryFileWriter::LibraryFileWriter(std::string targetPath) : target(std::move(targetPath)) {}

LibraryFileWriter::~LibraryFileWriter()
{
    if (!committed) Discard();
}

bool LibraryFileWriter::Fail(const char* step)
{
    error = std::string("cannot ") + step + " " + target + ": " + std::strerror(errno);
    return false;
}

void LibraryFileWriter::Discard()
{
    if (fd >= 0) ::close(fd);
    fd = -1;
    if (!temporary.empty()) ::unlink(temporary.c_str());
    temporary.clear();
}

bool LibraryFileWriter::Open()
{
    RemoveStaleTemporaries(FolderOf(target));
    std::string pattern = FolderOf(target) + "/" + kTemporaryPrefix + "XXXXXX";
    if (Injected(Testing::FileStep::Create)) return Fail("create a temporary file for");
    fd = ::mkstemp(pattern.data());
    if (fd < 0) return Fail("create a temporary file for");
    temporary = pattern;
    // mkstemp makes the file private; a library file is readable like any other.
    ::fchmod(fd, 0644);
    return true;
}

bool LibraryFileWriter::Take(const char* data, size_t size)
{
    if (fd < 0) {
        errno = EBADF;
        return Fail("write");
    }
    while (size > 0) {
        if (Injected(Testing::FileStep::Write)) return Fail("write");
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return Fail("write");
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool LibraryFileWriter::Commit()
{
    if (fd < 0) {
        errno = EBADF;
        return Fail("write");
    }
    int closing = fd;
    fd = -1;
    if (Injected(Testing::FileStep::Close)) {
        ::close(closing);
        return Fail("finish writing");
    }
    // The data is on the disk before the name says so.
    if (::fsync(closing) != 0) {
        int reason = errno;
        ::close(closing);
        errno = reason;
        return Fail("finish writing");
    }
    if (::close(closing) != 0) return Fail("finish writing");
    if (Injected(Testing::FileStep::Rename) || std::rename(temporary.c_str(), target.c_str()) != 0)
        return Fail("move the downloaded file to");
    temporary.clear();
    committed = true;
    return true;
}

namespace Testing {

void FailFileStep(FileStep step) { failingStep = step; }

}  // namespace Testing

}  // namespace Library
