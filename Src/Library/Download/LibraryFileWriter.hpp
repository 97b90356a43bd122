// Writes a downloaded body into a temporary file beside its target and moves it
// to the target only when the whole body is in: a failed or cut download leaves
// nothing under the target's name, so the name never stands for a bad file.
#pragma once
#include "Fetcher.hpp"

#include <string>

namespace Library {

class LibraryFileWriter : public BodySink {
public:
    explicit LibraryFileWriter(std::string targetPath);
    ~LibraryFileWriter() override;  // removes the temporary file unless committed
    LibraryFileWriter(const LibraryFileWriter&) = delete;
    LibraryFileWriter& operator=(const LibraryFileWriter&) = delete;

    // Creates the temporary file in the target's folder, after removing the
    // temporary files there that a host which ended mid-download left behind:
    // those older than the longest transfer. Younger ones may be another host's
    // download in progress (two hosts of one user share the library folder).
    bool Open();
    bool Take(const char* data, size_t size) override;
    // Closes the temporary file and renames it to the target.
    bool Commit();
    // What failed, with the system's reason.
    const std::string& Error() const { return error; }

private:
    bool Fail(const char* step);
    void Discard();

    std::string target;
    std::string temporary;
    int fd = -1;
    bool committed = false;
    std::string error;
};

namespace Testing {

// The file step that fails from now on, as a full disk or a vanished folder would.
enum class FileStep { None, Create, Write, Close, Rename };
void FailFileStep(FileStep step);

}  // namespace Testing

}  // namespace Library
