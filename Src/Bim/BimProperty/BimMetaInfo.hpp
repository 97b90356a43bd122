// One item of an element's meta information: a named real, integer, text or
// boolean value, kept in the host as a custom property of the add-on's group.
#pragma once
#include "Api/ACAPI.hpp"
#include "GS/Array.hpp"
#include "GS/UniString.hpp"
#include "Pellam/Base/JsonSink.hpp"
#include "Pellam/Base/RequestStatus.hpp"

#include <json/json.h>

namespace Bim {

enum MetaInfoValueType : UInt32 {
    kMetaInfoOther = 0,  // a host property of another kind
    kMetaInfoReal = 1,
    kMetaInfoInteger = 2,
    kMetaInfoString = 3,
    kMetaInfoBool = 4
};

class BimMetaInfo {
public:
    BimMetaInfo() = default;
    explicit BimMetaInfo(const API_Property& property) { Assign(property); }

    // "name", "valueType", "unitType", "integerValue", "doubleValue", "stringValue",
    // all required: Status::OK or the first reader's Status::JsonFormat; fields read
    // before it keep their values.
    AddonResult FromJson(const Json::Value& item);
    void ToJson(Json::Value& out) const;
    void WriteJson(JsonSink& out) const;
    // Name and value of a host property; unitType 0.
    void Assign(const API_Property& property);

    GS::UniString name;
    UInt32 valueType = 0;
    UInt32 unitType = 0;
    double doubleValue = 0.0;
    Int32 integerValue = 0;
    GS::UniString stringValue;
};

using MetaInfoList = GS::Array<BimMetaInfo>;

}  // namespace Bim

// The list as a JSON array in list order; an empty list is [].
Json::Value MetaInfoListToJson(const Bim::MetaInfoList& list);
void WriteMetaInfoListJson(const Bim::MetaInfoList& list, JsonSink& out);
