// Typed readers of one JSON member each. A reader checks the value's kind,
// converts exchange units (millimetres, degrees, colour components 0..255) to the
// host's (metres, radians, fractions) and stores into the caller's target.
// Result: Status::OK when stored or when an optional key was passed over;
// Status::JsonFormat when a required key failed, with one verbose line. No JSON
// library exception escapes: a malformed structure gives the reader's line and
// Status::JsonFormat.
#pragma once
#include "Api/APIAttributes.hpp"
#include "Api/APIElements.hpp"
#include "BimPolySegment.hpp"
#include "GS/Array.hpp"
#include "GS/Guid.hpp"
#include "GS/UniString.hpp"
#include "RequestStatus.hpp"

#include <json/json.h>

constexpr AddonResult kJsonReadOK = Status::OK;
constexpr AddonResult kJsonReadFormatError = Status::JsonFormat;

// Numbers; the target is touched only when a value is stored.
AddonResult JsonGetInt(const Json::Value& object, const char* key, Int32* target, bool required);
AddonResult JsonGetShort(const Json::Value& object, const char* key, Int16* target, bool required);
AddonResult JsonGetAttributeIndex(const Json::Value& object, const char* key, API_AttributeIndex* target,
                                  bool required);
AddonResult JsonGetReal(const Json::Value& object, const char* key, double* target, bool required);
AddonResult JsonGetLength(const Json::Value& object, const char* key, double* target, bool required);  // mm -> m
AddonResult JsonGetAngle(const Json::Value& object, const char* key, double* target, bool required);   // deg -> rad
AddonResult JsonGetBool(const Json::Value& object, const char* key, bool* target, bool required);

// A GUID text; with validate, a null GUID is refused even when the key is optional.
AddonResult JsonGetGuid(const Json::Value& object, const char* key, GS::Guid* target, bool required, bool validate);
AddonResult JsonGetGuid(const Json::Value& object, const char* key, API_Guid* target, bool required, bool validate);

// Texts; the target is emptied first. The buffer form cuts at the last whole UTF-8 character.
AddonResult JsonGetCString(const Json::Value& object, const char* key, char* target, USize capacity, bool required);
AddonResult JsonGetUniString(const Json::Value& object, const char* key, GS::UniString* target, bool required);
// An array of objects, each with a text "url"; the target is emptied first.
AddonResult JsonGetUrlList(const Json::Value& object, const char* key, GS::Array<GS::UniString>* target, bool required);

// Points; the targets are zeroed first.
AddonResult JsonGetCoord3D(const Json::Value& object, const char* key, API_Coord3D* target, bool required);
AddonResult JsonGetCoordAt(const Json::Value& array, Int32* index, API_Coord* target, bool required);
AddonResult JsonGetCoordAtIndex(const Json::Value& array, Int32 index, API_Coord* target, bool required);
// x and y (always required) of the element at the index; arc flag and angle are left alone.
AddonResult JsonGetSegment(const Json::Value& array, Int32* index, Bim::BimPolySegment* target);
// A list of contours, each stored as read (an empty one too); the target is emptied first.
AddonResult JsonGetPolygons(const Json::Value& object, const char* key, Bim::PolygonList* target, bool required);

// Red, green and blue (three doubles) as fractions; an absent or non-object value gives grey.
AddonResult JsonGetColor(const Json::Value& object, const char* key, double* rgb);
AddonResult JsonGetColor(const Json::Value& object, const char* key, API_RGBColor* color);
