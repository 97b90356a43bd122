// The library parts of the project's loaded libraries: each with its index, type,
// names, file, unique ids (its own and its parent's) and default parameter list.
#pragma once
#include "Host.hpp"
#include "ParamLists.hpp"

#include "GS/Guid.hpp"
#include "GS/UniString.hpp"

#include <string>
#include <unordered_map>
#include <vector>

namespace Sim {

struct SimLibPart {
    API_LibTypeID type = APILib_ObjectID;
    GS::UniString name;
    GS::UniString fileName;
    GS::UniString filePath;
    GS::Guid mainGuid;
    GS::Guid revisionGuid;
    GS::Guid parentMainGuid;       // null: no parent
    GS::Guid parentRevisionGuid;
    // When set, the record's parent unique-id text as it stands instead of the one of
    // parentMainGuid: a host's part can hold a text that is no unique id.
    std::string parentUnIdText;
    bool isPlaceable = true;
    double a = 1.0;  // default sizes, metres
    double b = 1.0;
    ParamList defaults;
};

// "{MAIN}-{REVISION}", the host's unique-id text.
std::string UniqueIdText(const GS::Guid& main, const GS::Guid& revision);

class LibraryPartStore : public CopyableComponent<LibraryPartStore> {
public:
    // Adds a part; gives its library index (1-based, in order of adding).
    Int32 Add(const SimLibPart& part);
    const SimLibPart* At(Int32 index) const;
    SimLibPart* At(Int32 index);
    // The index of the part whose main GUID is given; 0 when none.
    Int32 FindByMainGuid(const GS::Guid& main) const;
    // The index of the first part of that name (units compared exactly); 0 when none.
    Int32 FindByName(const GS::UniString& name) const;
    Int32 Count() const { return static_cast<Int32>(parts.size()); }

    // Fills a host record of the part (the location only when the record gives one).
    void FillRecord(Int32 index, API_LibPart& record) const;

private:
    std::vector<SimLibPart> parts;
    std::unordered_map<std::string, Int32> byMainGuid;
    std::unordered_map<GS::UniString, Int32> byName;
};

LibraryPartStore& GetLibraryParts();

// The unique id of the host's general object family, and a part for it, so
// tests can place objects under it.
extern const char* const kGeneralObjectUnID;
SimLibPart GeneralObjectPart();

}  // namespace Sim

namespace Sim {

// A window, door, object or lamp of a library part, its memo holding the part's
// default parameters (or the list given).
API_Guid CreateLibPartElement(API_ElemTypeID type, Int32 libInd);
API_Guid CreateLibPartElement(API_ElemTypeID type, Int32 libInd, const ParamList& params);

}  // namespace Sim
