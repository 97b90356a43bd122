// Reads the host model into element records, for one request. Four callers, each
// with its own flags and entry:
//   the export (GET-PROJECT): all three flags, Collect;
//   GET-META / SET-META: writeBimIds, CollectSelectedElement / CollectSelectedElements;
//   the update road of UPDATE-PROJECT: no flag, CollectElements.
// Every entry returns 0 or a host error code; host failures are logged by name.
#pragma once
#include "Attributes/AttributeHandler.hpp"
#include "Bim/BimElements.hpp"
#include "Bim/BimStory.hpp"

#include "GS/HashSet.hpp"
#include "IO/Location.hpp"

class ProjectCollector {
public:
    ProjectCollector() = default;

    // Every collected element gets its bimId from its user data, a new one when it
    // has none; doors and windows are then linked with their walls.
    void SetWriteBimIds(bool on) { writeBimIds = on; }
    // The attributes the collected elements use are recorded in GetAttributes().
    void SetCollectAttributes(bool on) { collectAttributes = on; }
    // The library-part file of every collected door, window, object and lamp is recorded.
    void SetCollectLibraryFiles(bool on) { collectLibraryFiles = on; }

    ElementArrays& GetElementArrays() { return elements; }
    const ElementArrays& GetElementArrays() const { return elements; }
    const GS::Array<Bim::BimStory>& GetStories() const { return stories; }
    AttributeHandler& GetAttributes() { return attributes; }
    // The distinct library-part files, by path, in collection order.
    const GS::HashSet<GS::UniString>& GetLibraryFiles() const { return libraryFiles; }

    // The export: database offset check, stories, layers unlocked, the elements
    // (inside the undoable command "Tolvane: Set BimGuids" when writing bimIds),
    // and the library-part files copied into the local library folder.
    GSErrCode Collect();
    // Every element the exchange describes, kind by kind (walls, slabs, roofs,
    // windows, doors, objects, lamps). Called directly (the update road), a failed
    // element read, a failed read of its stored bimId or of its meta information
    // fails the collection: a missed element would be created a second time.
    GSErrCode CollectElements();
    // Exactly one selected element of a supported type.
    GSErrCode CollectSelectedElement();
    // Every selected element of a supported type; others are passed over.
    GSErrCode CollectSelectedElements();
    // One element through the reader of its type.
    GSErrCode ReadElement(const API_Guid& guid, API_ElemTypeID type);
    // Copies the recorded library-part files into the local library folder.
    GSErrCode CopyLibraryFiles();

private:
    GSErrCode CollectPasses();
    GSErrCode CollectOfType(API_ElemTypeID type);
    void ReserveRecords(API_ElemTypeID type, UIndex count);
    GSErrCode ReadWall(const API_Guid& guid);
    GSErrCode ReadSlab(const API_Guid& guid);
    GSErrCode ReadRoof(const API_Guid& guid);
    GSErrCode ReadOpening(const API_Guid& guid);
    GSErrCode ReadObject(const API_Guid& guid);

    // The checks every complete record passes before it is kept (its meta information
    // read, its bimId loaded or given); 0 keeps it, else the error drops it.
    GSErrCode AcceptRecord(Bim::BimElement& record);
    template <typename Record>
    void RecordStructureAttributes(const Record& record);
    void RecordLibPartUse(const Bim::BimElement& record, const Bim::ObjectInfo& info);
    void CollectParamAttributes(const Bim::BimGdlParam& param);
    void LinkOpeningsAndWalls();

    bool writeBimIds = false;
    bool collectAttributes = false;
    GS::Array<Bim::BimStory> stories;
    ElementArrays elements;
    bool collectLibraryFiles = false;
    GS::HashSet<GS::UniString> libraryFiles;
    AttributeHandler attributes;
    // Set by the direct call of CollectElements: read failures end the collection.
    bool strictReads = false;
};

// The GUIDs of the selected elements in selection order; with alertWhenNone an
// empty selection is told to the user.
GS::Array<API_Guid> GetSelectedElementGuids(bool alertWhenNone);

// Clears the lock of layers 2 and up (layer 1 is never touched); 0 or the host's
// error of counting them. Layers that cannot be read are logged and passed over.
GSErrCode UnlockLayers();

// Copies each file (by path, in order) into the folder under its own name. A second
// file with a target name already copied in this call is not copied (a warning).
// Each copy goes to a temporary name first and replaces the target only when whole.
// 0 or the first file-system error.
GSErrCode CopyFilesToFolder(const GS::HashSet<GS::UniString>& files, const IO::Location& folder, bool overwrite);
bool FileExists(const IO::Location& location);
