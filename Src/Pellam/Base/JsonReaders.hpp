// Typed readers of one JSON member each. A reader checks the value's kind,
// converts exchange units (millimetres, degrees, colour components 0..255) to the
// host's (metres, radians, fractions) and stores into the caller's target.
// Result: 0 when stored or when an optional key was passed over; 6 when a
// required key failed, with one verbose line. No JSON library exception escapes:
// a malformed structure gives the reader's line and 6.
#pragma once
#include "Api/APIAttributes.hpp"
#include "Api/APIElements.hpp"
#include "BimPolySegment.hpp"
#include "GS/Array.hpp"
#include "GS/Guid.hpp"
#include "GS/UniString.hpp"
#include "RequestStatus.hpp"

#include <json/json.h>

constexpr Int32 kJsonReadOK = Status::OK;
constexpr Int32 kJsonReadFormatError = Status::JsonFormat;

// Numbers; the target is touched only when a value is stored.
Int32 JsonGetInt(const Json::Value& object, const char* key, Int32* target, bool required);
Int32 JsonGetShort(const Json::Value& object, const char* key, Int16* target, bool required);
Int32 JsonGetAttributeIndex(const Json::Value& object, const char* key, API_AttributeIndex* target, bool required);
Int32 JsonGetReal(const Json::Value& object, const char* key, double* target, bool required);
Int32 JsonGetLength(const Json::Value& object, const char* key, double* target, bool required);  // mm -> m
Int32 JsonGetAngle(const Json::Value& object, const char* key, double* target, bool required);   // deg -> rad
Int32 JsonGetBool(const Json::Value& object, const char* key, bool* target, bool required);

// A GUID text; with validate, a null GUID is refused even when the key is optional.
Int32 JsonGetGuid(const Json::Value& object, const char* key, GS::Guid* target, bool required, bool validate);
Int32 JsonGetGuid(const Json::Value& object, const char* key, API_Guid* target, bool required, bool validate);

// Texts; the target is emptied first. The buffer form cuts at the last whole UTF-8 character.
Int32 JsonGetCString(const Json::Value& object, const char* key, char* target, USize capacity, bool required);
Int32 JsonGetUniString(const Json::Value& object, const char* key, GS::UniString* target, bool required);
// An array of objects, each with a text "url"; the target is emptied first.
Int32 JsonGetUrlList(const Json::Value& object, const char* key, GS::Array<GS::UniString>* target, bool required);

// Points; the targets are zeroed first.
Int32 JsonGetCoord3D(const Json::Value& object, const char* key, API_Coord3D* target, bool required);
Int32 JsonGetCoordAt(const Json::Value& array, Int32* index, API_Coord* target, bool required);
Int32 JsonGetCoordAtIndex(const Json::Value& array, Int32 index, API_Coord* target, bool required);
// x and y (always required) of the element at the index; arc flag and angle are left alone.
Int32 JsonGetSegment(const Json::Value& array, Int32* index, Bim::BimPolySegment* target);
// A list of contours, each stored as read (an empty one too); the target is emptied first.
Int32 JsonGetPolygons(const Json::Value& object, const char* key, Bim::PolygonList* target, bool required);

// Red, green and blue (three doubles) as fractions; an absent or non-object value gives grey.
Int32 JsonGetColor(const Json::Value& object, const char* key, double* rgb);
Int32 JsonGetColor(const Json::Value& object, const char* key, API_RGBColor* color);
