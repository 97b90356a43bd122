// One LOAD-PROJECT or UPDATE-PROJECT request: the exchange document read into
// the importer itself, its stories and library parts prepared outside any
// undoable command, then everything applied as one undo step. Per-element work
// logs one line per element and never changes the request's result.
#pragma once
#include "Bim/BimProject.hpp"
#include "Bim/ElementIndex.hpp"

#include "GS/HashSet.hpp"
#include "GS/HashTable.hpp"

#include <json/json.h>

class ProjectImporter : public Bim::BimProject {
public:
    static constexpr UInt32 kModeNone = 0;
    static constexpr UInt32 kModeImport = 1;
    static constexpr UInt32 kModeUpdate = 2;

    // 16-bit results: 0, the reader's non-zero result, 12 when the preparation
    // failed, 10 when the undoable command failed.
    // Given the document to keep, the importer takes it apart as it reads and
    // releases it before anything is applied.
    UInt16 ImportProject(const Json::Value& document);
    UInt16 UpdateProject(const Json::Value& document);
    UInt16 ImportProject(Json::Value&& document);
    UInt16 UpdateProject(Json::Value&& document);

    // The stages, open for the tests of each.
    GSErrCode PrepareImport();
    GSErrCode CollectUrls();
    GSErrCode AddLibPartUrls(const Bim::ObjectInfo& info);
    GSErrCode DownloadProjectLibraries();
    GSErrCode SearchLibParts();
    GSErrCode ApplyProject();
    GSErrCode CreateElements();

    // Creation of one record (its head becomes the new element's); 0 = created.
    GSErrCode CreateWall(Bim::BimElementWall& wall);
    GSErrCode CreateSlab(Bim::BimElementSlab& slab);
    GSErrCode CreateRoof(Bim::BimElementRoof& roof);
    GSErrCode CreateOpening(Bim::BimElementOpening& opening);
    GSErrCode CreateObject(Bim::BimElementObject& object);

    // The update stage: current elements indexed, changes, deletions.
    GSErrCode UpdateElements();
    GSErrCode DeleteElements();
    GSErrCode UpdateWall(const Bim::BimElementWall& current, const Bim::BimElementWall& incoming);
    GSErrCode UpdateSlab(const Bim::BimElementSlab& current, const Bim::BimElementSlab& incoming);
    GSErrCode UpdateRoof(const Bim::BimElementRoof& current, const Bim::BimElementRoof& incoming);
    GSErrCode UpdateOpening(const Bim::BimElementOpening& current, const Bim::BimElementOpening& incoming);
    GSErrCode UpdateObject(const Bim::BimElementObject& current, const Bim::BimElementObject& incoming);

    bool IsArchicadDocument() const { return header.platform == Bim::kPlatformArchicad; }

    UInt32 mode = kModeNone;
    ElementIndex existing;
    GS::HashSet<GS::UniString> downloadUrls;
    GS::HashSet<GS::UniString> dependencyUrls;
    GS::HashSet<GS::Guid> libPartGuids;
    GS::HashTable<GS::Guid, API_LibPart> foundLibParts;
    // The bimIds no record to create may take: those stored on the host's elements
    // when the creation starts (after this request's deletions) and those of the
    // records created since.
    GS::HashSet<GS::Guid> takenBimIds;

private:
    UInt16 Run(Json::Value&& document, UInt32 runMode, const char* undoName);
    GSErrCode RunUpdateStage();
    // The library parts of the modified doors, windows and objects that name a download.
    void CollectModifiedUrls();
    void AddLibPartOf(const Bim::ObjectInfo& info, const GS::Guid& bimId);
    bool HasRecordsToCreate() const;
    GSErrCode ReadStoredBimIds();
};
