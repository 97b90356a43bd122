// The common part of every element record of the model exchange: the add-on's
// own identity of the element (bimId), the host element's head, its meta
// information and the element object it was read from. Lengths in the records
// are metres and angles radians, as the host keeps them.
#pragma once
#include "Api/APIElements.hpp"
#include "Bim/BimProperty/BimMetaInfo.hpp"
#include "GS/Array.hpp"
#include "GS/Guid.hpp"
#include "Pellam/Base/JsonSink.hpp"

#include <json/json.h>

#include <functional>

// A surface override as the host element keeps it; a new one is off with surface 0.
struct MaterialOverride {
    bool set = false;
    API_AttributeIndex index = ACAPI_MakeAttributeIndex(0);
};

namespace Bim {

class ObjectInfo;

// Element kinds: the record kind, and the order of every per-kind walk.
constexpr UInt32 kNoKind = 0;
constexpr UInt32 kWallKind = 1;
constexpr UInt32 kSlabKind = 2;
constexpr UInt32 kRoofKind = 3;
constexpr UInt32 kOpeningKind = 4;
constexpr UInt32 kObjectKind = 5;

// Where a record's bimId came from. Only kBimIdFromHost makes a record an existing element.
constexpr UInt32 kBimIdNotFromHost = 0;   // a new record, or one read from a document
constexpr UInt32 kBimIdStoredNow = 1;     // written onto the host element by this run
constexpr UInt32 kBimIdFromHost = 2;      // read from the host element's user data

// A host element GUID paired with that partner element's bimId (a wall's doors
// and windows; an opening's wall).
struct BimApiGuid {
    API_Guid apiGuid = APINULLGuid;
    GS::Guid bimId;
};

class BimElement {
public:
    BimElement();
    explicit BimElement(UInt32 kind);
    // The record of an element read from the host: its head, its stored bimId
    // (none is generated) and its meta information.
    explicit BimElement(const API_Elem_Head& hostHead);

    // The kind of the element type in head (0 for a type the exchange does not move).
    void SetKindFromType();
    // What the host-head constructor does, on a record already made.
    void ReadFromApiHead(const API_Elem_Head& hostHead);

    const API_Guid& GetApiGuid() const { return head.guid; }
    API_ElemTypeID GetElemTypeId() const { return head.typeID; }
    const GS::Guid& GetBimId() const { return bimId; }
    UInt32 GetKind() const { return kind; }
    UInt32 GetBimIdState() const { return bimIdState; }
    const API_Elem_Head& GetHead() const { return head; }
    bool IsComplete() const { return complete; }
    GS::Array<BimMetaInfo>& GetMetaInfoList() { return metaInfo; }
    const GS::Array<BimMetaInfo>& GetMetaInfoList() const { return metaInfo; }
    void SetMetaInfoList(const GS::Array<BimMetaInfo>& list) { metaInfo = list; }
    Json::Value& GetSourceJson() { return sourceJson; }
    const Json::Value& GetSourceJson() const { return sourceJson; }

    // bimId on the host element's user data; each returns 0 or a host error code.
    // With user data present nothing is generated, even when asked to: a record
    // that cannot be read keeps a null bimId.
    // A failed read of the stored record is returned (and kept in bimIdReadError);
    // nothing is generated then.
    GSErrCode LoadBimId(bool generate);
    GSErrCode GenerateBimId();
    GSErrCode LoadOrCreateBimId() { return LoadBimId(true); }
    // The record now names the element just created, then gives it the record's bimId.
    GSErrCode AssignBimId(const API_Elem_Head& createdHead);

    // The meta information as the element's custom properties: added to what is
    // there (right after a creation), or replacing the add-on group's values. A
    // failed item is logged and not returned; itemFailure receives the first one.
    GSErrCode WriteMetaInfo() const;
    GSErrCode StoreMetaInfo(GSErrCode* itemFailure = nullptr) const;

    // "type", "bimId" and "metaInfo" of the element object.
    void ToJson(Json::Value& object) const;
    // The whole element object of a kind: the common keys around the kind's
    // "objectInfo" (doors, windows, objects and lamps; else nullptr) and "placementInfo".
    void WriteElementObject(const ObjectInfo* objectInfo, const std::function<void(JsonSink&)>& writePlacement,
                            JsonSink& out) const;
    // The common keys. 0 or a reader's code.
    AddonResult FromJson(const Json::Value& object);

    GS::Guid bimId;
    UInt32 kind;
    UInt32 bimIdState;
    API_Elem_Head head;
    bool complete;
    GS::Array<BimMetaInfo> metaInfo;
    // The element object as read, kept only where an update needs it (see BimProject).
    Json::Value sourceJson;
    // How the last reads from the host went: a record whose stored bimId or meta
    // information could not be read must not pass for one that has none.
    GSErrCode bimIdReadError = NoError;
    GSErrCode metaInfoReadError = NoError;
};

// The element type name written for a record: ours, so the add-on always reads its own export.
const char* ElementTypeName(API_ElemTypeID typeId, UInt32 kind);

}  // namespace Bim
