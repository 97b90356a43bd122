// The host's file-system library, as far as the add-on uses it: locations,
// folders, files and the file system's special locations. Special locations
// map to folders under the Windows stand-in's root folder.
#pragma once
#include "GS/Types.hpp"
#include "GS/UniString.hpp"

namespace IO {

// IO errors (distinct from the host API's error codes).
constexpr GSErrCode NoErr = 0;
constexpr GSErrCode LocationIsNotFolderErr = -5001;
constexpr GSErrCode AccessDeniedErr = -5002;
constexpr GSErrCode FileNotFoundErr = -5003;
constexpr GSErrCode GeneralErr = -5004;

class TOLVANE_PLATFORM_API Name {
public:
    Name() = default;
    Name(const GS::UniString& text) : text(text) {}
    const GS::UniString& ToString() const { return text; }

private:
    GS::UniString text;
};

class TOLVANE_PLATFORM_API Location {
public:
    Location() = default;
    explicit Location(const GS::UniString& path) : path(path) {}
    GSErrCode AppendToLocal(const Name& name);
    GSErrCode DeleteLastLocalName();
    GSErrCode GetLastLocalName(Name* name) const;
    GSErrCode ToPath(GS::UniString* out) const;
    bool IsEmpty() const { return path.IsEmpty(); }

private:
    GS::UniString path;
};

class TOLVANE_PLATFORM_API Folder {
public:
    explicit Folder(const Location& location);
    GSErrCode GetStatus() const { return status; }
    bool Contains(const Name& name) const;
    // accessDeniedTreatment: how a refused creation is answered (kept for the caller's sake).
    GSErrCode CreateFolder(const Name& name, Int32 accessDeniedTreatment = 0);

private:
    Location location;
    GSErrCode status;
};

class TOLVANE_PLATFORM_API File {
public:
    enum OpenMode { ReadMode = 1 };
    explicit File(const Location& location) : location(location) {}
    ~File();
    GSErrCode Open(OpenMode mode);
    GSErrCode GetDataLength(UInt64* length) const;
    GSErrCode ReadBin(char* buffer, UInt64 size, UInt64* read = nullptr);
    GSErrCode Close();

private:
    Location location;
    void* stream = nullptr;
};

class TOLVANE_PLATFORM_API FileSystem {
public:
    // Folder numbers of the host; 6: a folder of the user's own that outlives a session.
    enum SpecialLocation : Int32 { ApplicationFolder = 1, TemporaryFolder = 2, UserDocuments = 6 };
    GSErrCode GetSpecialLocation(SpecialLocation which, Location* location) const;
    // Copies a file's content to the target, replacing a file there.
    GSErrCode Copy(const Location& from, const Location& to) const;
    // Deletes a file (the two numbers are the host's data-safety and access-denied choices).
    GSErrCode Delete(const Location& location, Int32 dataSafety = 0, Int32 accessDeniedTreatment = 0) const;
    // Renames a file to the target in one step, replacing a file there.
    GSErrCode Move(const Location& from, const Location& to) const;
};

TOLVANE_PLATFORM_API extern FileSystem fileSystem;

}  // namespace IO
