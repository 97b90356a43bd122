// One library-part parameter as the model exchange carries it: its host type,
// the kind of value it holds, and a scalar or a row-by-row array value.
#pragma once
#include "Pellam/Base/JsonSink.hpp"
#include "Api/ACAPI.hpp"
#include "GS/Array.hpp"
#include "GS/UniString.hpp"
#include "Pellam/Base/RequestStatus.hpp"

#include <json/json.h>

class AttributeHandler;

namespace Bim {

// Host parameter type ids (0: unknown, as every parameter read from a document).
enum GdlParamTypeId : UInt32 {
    kGdlTypeUnknown = 0,
    kGdlTypeInteger = 1,
    kGdlTypeLength = 2,
    kGdlTypeAngle = 3,
    kGdlTypeReal = 4,
    kGdlTypeLightSwitch = 5,
    kGdlTypeColor = 6,
    kGdlTypeIntensity = 7,
    kGdlTypeLine = 8,
    kGdlTypeMaterial = 9,
    kGdlTypeFill = 10,
    kGdlTypePen = 11,
    kGdlTypeString = 12,
    kGdlTypeBool = 13,
    kGdlTypeSeparator = 14,
    kGdlTypeTitle = 15,
    kGdlTypeBuildingMaterial = 16,
    kGdlTypeProfile = 17
};

enum GdlValueKind : UInt32 {
    kGdlKindUnknown = 0,
    kGdlKindNone = 1,
    kGdlKindString = 2,
    kGdlKindBool = 3,
    kGdlKindInteger = 4,
    kGdlKindReal = 5
};

// Where a parameter's values come from. Host values are metres, radians and host
// attribute indices and go back to the host as they are; incoming values (a
// document or a request) are millimetres, degrees and sender ids.
enum class GdlValueOrigin : UInt32 { Incoming = 0, Host = 1 };

class BimGdlParam {
public:
    BimGdlParam() = default;
    explicit BimGdlParam(const API_AddParType& record) { Assign(record); }

    // Takes name, description, type, shape and values from a host record, as the
    // host stores them; the origin becomes Host. A record whose array block is
    // shorter than its dimensions need is refused (APIERR_BADPARS) and leaves no values.
    GSErrCode Assign(const API_AddParType& record);

    // Status::OK, Status::JsonFormat (malformed item or value) or
    // Status::MissingJsonValue (no value). The origin becomes Incoming.
    AddonResult FromJson(const Json::Value& item);
    void ToJson(Json::Value& out) const;
    void WriteJson(JsonSink& out) const;

    // Whether the incoming parameter would store what the host-side one holds:
    // both are compared in host units, integers at 32 bits, attribute ids mapped.
    static bool IsEqual(const BimGdlParam& hostSide, const BimGdlParam& incoming, const AttributeHandler& handler);

    UInt32 GetTypeId() const { return typeId; }
    UInt32 GetValueKind() const { return valueKind; }
    const GS::UniString& GetName() const { return name; }
    const GS::UniString& GetDescription() const { return description; }
    const GS::UniString& GetStringValue() const { return stringValue; }
    double GetNumberValue() const { return numberValue; }
    UInt32 GetDimension() const { return dimension; }
    const GS::Array<GS::Array<GS::UniString>>& GetStringArray() const { return stringArray; }
    const GS::Array<GS::Array<double>>& GetNumberArray() const { return numberArray; }
    GdlValueOrigin GetOrigin() const { return origin; }
    // Rows of the array the value kind uses, and the length of its longest row; 0 for scalars.
    UInt32 GetArrayDim1() const;
    UInt32 GetArrayDim2() const;

    void SetName(const GS::UniString& value) { name = value; }
    void SetDescription(const GS::UniString& value) { description = value; }
    void SetNumber(double value) { numberValue = value; }
    void SetString(const char* utf8) { stringValue = GS::UniString(utf8, GS::CC_UTF8); }
    // Sets the type id of the first matching type name ("integer", "length", ...;
    // letter case ignored), leaves it for "none" or an unknown name; always sets the kind.
    void SetTypeByName(const GS::UniString& typeName, UInt32 kind);
    void SetTypeId(UInt32 value) { typeId = value; }
    void SetValueKind(UInt32 value) { valueKind = value; }
    void SetDimension(UInt32 value) { dimension = value; }
    void SetOrigin(GdlValueOrigin value) { origin = value; }
    GS::Array<GS::Array<GS::UniString>>& StringArray() { return stringArray; }
    GS::Array<GS::Array<double>>& NumberArray() { return numberArray; }

private:
    UInt32 typeId = 0;
    UInt32 valueKind = 0;
    GS::UniString name;
    GS::UniString description;
    GS::UniString stringValue;
    double numberValue = 0.0;
    UInt32 dimension = 0;
    GS::Array<GS::Array<GS::UniString>> stringArray;
    GS::Array<GS::Array<double>> numberArray;
    GdlValueOrigin origin = GdlValueOrigin::Incoming;
};

}  // namespace Bim
