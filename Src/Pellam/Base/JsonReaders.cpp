#include "JsonReaders.hpp"

#include "GS/TextHelpers.hpp"
#include "Log.hpp"
#include "Units.hpp"

#include <exception>
#include <string>

namespace {

const char kIntegerLine[] = "Error: %s parameter in json object is malformed, it should be an integer.";
const char kRealLine[] = "Error: %s parameter in json object is malformed, it should be a real number.";
const char kBoolLine[] = "Error: %s parameter in json object is malformed, it should be a boolean";
const char kGuidLine[] = "Error: %s parameter in json object is malformed, it should be guid.";
const char kValidGuidLine[] = "Error: %s parameter in json object is malformed, it should be valid guid.";
const char kStringLine[] = "Error: %s parameter in json object is malformed, it should be string.";
const char kArrayLine[] = "Error: %s parameter in json object is malformed, it should be array.";
const char kUrlLine[] = "Error: %s parameter in json object is malformed, the url of each element should be string.";
const char kCoord3DLine[] = "Warning: %s parameter is not a coord3d object.";
const char kPolygonsLine[] = "Warning: %s parameter is not a array.";
const char kCoordLine[] = "Warning: parameter is not a coord object.";
const char kSegmentLine[] = "Warning: parameter is not a segment object.";
const char kColorLine[] = "Warning: %s parameter is not a color object, default value will be used.";

constexpr USize kTextByteLimit = 511;

// The line with its %s replaced by the key (never used as a format), cut to the
// 511 characters of the verbose channel's buffer.
void ReportKeyed(const char* line, const char* key)
{
    std::string text(line);
    const size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, key != nullptr ? key : "");
    if (text.size() > kLogLineMax) text.resize(kLogLineMax);
    ReportVerbose(text.c_str());
}

bool IsNumber(const Json::Value& v)
{
    const Json::ValueType t = v.type();
    return t == Json::intValue || t == Json::uintValue || t == Json::realValue;
}
bool IsBool(const Json::Value& v) { return v.isBool(); }
bool IsText(const Json::Value& v) { return v.isString(); }
bool IsArray(const Json::Value& v) { return v.isArray(); }
bool IsObject(const Json::Value& v) { return v.isObject(); }

// The shared walk of every keyed reader: look the key up (absent reads as null),
// store when the value is of the accepted kind, else pass over an optional key
// or report a required one. The JSON library's exceptions (an object argument of
// another kind, an integer beyond 32 bits) end in the reader's line and 6.
template <typename Store>
AddonResult ReadKeyed(const Json::Value& object, const char* key, bool required, const char* line,
                      bool (*accepts)(const Json::Value&), Store store)
{
    try {
        const Json::Value value = object.get(key, Json::Value::nullSingleton());
        if (accepts(value)) return store(value);
        if (!required) return kJsonReadOK;
    } catch (const std::exception&) {
    }
    ReportKeyed(line, key);
    return kJsonReadFormatError;
}

AddonResult ReadScaled(const Json::Value& object, const char* key, double* target, bool required, double scale)
{
    return ReadKeyed(object, key, required, kRealLine, &IsNumber, [&](const Json::Value& v) {
        *target = v.asDouble() * scale;
        return kJsonReadOK;
    });
}

// The text's first bytes up to the limit, never cut inside a UTF-8 character.
std::string LimitedText(const Json::Value& v)
{
    std::string text = v.asString();
    GS::TruncateUtf8(text, kTextByteLimit);
    return text;
}

}  // namespace

AddonResult JsonGetInt(const Json::Value& object, const char* key, Int32* target, bool required)
{
    return ReadKeyed(object, key, required, kIntegerLine, &IsNumber, [&](const Json::Value& v) {
        *target = v.asInt();
        return kJsonReadOK;
    });
}

AddonResult JsonGetShort(const Json::Value& object, const char* key, Int16* target, bool required)
{
    return ReadKeyed(object, key, required, kIntegerLine, &IsNumber, [&](const Json::Value& v) {
        *target = static_cast<Int16>(static_cast<UInt16>(static_cast<UInt32>(v.asInt()) & 0xFFFFu));
        return kJsonReadOK;
    });
}

AddonResult JsonGetAttributeIndex(const Json::Value& object, const char* key, API_AttributeIndex* target, bool required)
{
    return ReadKeyed(object, key, required, kIntegerLine, &IsNumber, [&](const Json::Value& v) {
        *target = ACAPI_MakeAttributeIndex(v.asInt());
        return kJsonReadOK;
    });
}

AddonResult JsonGetReal(const Json::Value& object, const char* key, double* target, bool required)
{
    return ReadScaled(object, key, target, required, 1.0);
}

AddonResult JsonGetLength(const Json::Value& object, const char* key, double* target, bool required)
{
    return ReadScaled(object, key, target, required, Units::kMetresPerMillimetre);
}

AddonResult JsonGetAngle(const Json::Value& object, const char* key, double* target, bool required)
{
    return ReadScaled(object, key, target, required, Units::kRadiansPerDegree);
}

AddonResult JsonGetBool(const Json::Value& object, const char* key, bool* target, bool required)
{
    return ReadKeyed(object, key, required, kBoolLine, &IsBool, [&](const Json::Value& v) {
        *target = v.asBool();
        return kJsonReadOK;
    });
}

AddonResult JsonGetGuid(const Json::Value& object, const char* key, GS::Guid* target, bool required, bool validate)
{
    return ReadKeyed(object, key, required, kGuidLine, &IsText, [&](const Json::Value& v) {
        GS::Guid guid;
        guid.ConvertFromString(LimitedText(v).c_str());
        if (validate && guid.IsNull()) {
            ReportKeyed(kValidGuidLine, key);
            return kJsonReadFormatError;
        }
        *target = guid;
        return kJsonReadOK;
    });
}

AddonResult JsonGetGuid(const Json::Value& object, const char* key, API_Guid* target, bool required, bool validate)
{
    GS::Guid guid = APIGuid2GSGuid(*target);
    const AddonResult result = JsonGetGuid(object, key, &guid, required, validate);
    *target = GSGuid2APIGuid(guid);
    return result;
}

AddonResult JsonGetCString(const Json::Value& object, const char* key, char* target, USize capacity, bool required)
{
    if (capacity > 0) target[0] = '\0';
    return ReadKeyed(object, key, required, kStringLine, &IsText, [&](const Json::Value& v) {
        const std::string text = GS::UniString(LimitedText(v), GS::CC_UTF8).ToCStr(GS::CC_UTF8);
        GS::CopyUtf8(text, target, capacity);
        return kJsonReadOK;
    });
}

AddonResult JsonGetUniString(const Json::Value& object, const char* key, GS::UniString* target, bool required)
{
    target->Clear();
    return ReadKeyed(object, key, required, kStringLine, &IsText, [&](const Json::Value& v) {
        *target = GS::UniString(v.asString(), GS::CC_UTF8);
        return kJsonReadOK;
    });
}

AddonResult JsonGetUrlList(const Json::Value& object, const char* key, GS::Array<GS::UniString>* target, bool required)
{
    target->Clear();
    return ReadKeyed(object, key, required, kArrayLine, &IsArray, [&](const Json::Value& v) {
        for (const Json::Value& element : v) {
            if (!element.isObject()) return kJsonReadFormatError;
            const Json::Value& url = element["url"];
            if (!url.isString()) {
                ReportKeyed(kUrlLine, key);
                return kJsonReadFormatError;
            }
            target->Push(GS::UniString(url.asString(), GS::CC_UTF8));
        }
        return kJsonReadOK;
    });
}

AddonResult JsonGetCoord3D(const Json::Value& object, const char* key, API_Coord3D* target, bool required)
{
    *target = API_Coord3D{0.0, 0.0, 0.0};
    return ReadKeyed(object, key, required, kCoord3DLine, &IsObject, [&](const Json::Value& v) {
        AddonResult result = JsonGetLength(v, "x", &target->x, required);
        if (result == kJsonReadOK) result = JsonGetLength(v, "y", &target->y, required);
        if (result == kJsonReadOK) result = JsonGetLength(v, "z", &target->z, required);
        return result;
    });
}

AddonResult JsonGetCoordAt(const Json::Value& array, Int32* index, API_Coord* target, bool required)
{
    *target = API_Coord{0.0, 0.0};
    if (array.isArray() && *index >= 0 && static_cast<Json::ArrayIndex>(*index) < array.size()) {
        const Json::Value& element = array[static_cast<Json::ArrayIndex>(*index)];
        AddonResult result = JsonGetLength(element, "x", &target->x, required);
        if (result == kJsonReadOK) result = JsonGetLength(element, "y", &target->y, required);
        return result;
    }
    if (!required) return kJsonReadOK;
    ReportVerbose(kCoordLine);
    return kJsonReadFormatError;
}

AddonResult JsonGetCoordAtIndex(const Json::Value& array, Int32 index, API_Coord* target, bool required)
{
    return JsonGetCoordAt(array, &index, target, required);
}

AddonResult JsonGetSegment(const Json::Value& array, Int32* index, Bim::BimPolySegment* target)
{
    if (!array.isArray()) return kJsonReadFormatError;
    const bool inside = *index >= 0 && static_cast<Json::ArrayIndex>(*index) < array.size();
    const Json::Value element = inside ? array[static_cast<Json::ArrayIndex>(*index)] : Json::Value();
    if (!element.isObject()) {
        ReportVerbose(kSegmentLine);
        return kJsonReadFormatError;
    }
    AddonResult result = JsonGetLength(element, "x", &target->x, true);
    if (result == kJsonReadOK) result = JsonGetLength(element, "y", &target->y, true);
    return result;
}

AddonResult JsonGetPolygons(const Json::Value& object, const char* key, Bim::PolygonList* target, bool required)
{
    target->Clear();
    return ReadKeyed(object, key, required, kPolygonsLine, &IsArray, [&](const Json::Value& v) {
        for (const Json::Value& points : v) {
            if (!points.isArray()) return kJsonReadFormatError;
            GS::Array<Bim::BimPolySegment> contour;
            for (Int32 i = 0; static_cast<Json::ArrayIndex>(i) < points.size(); ++i) {
                Bim::BimPolySegment segment;
                const AddonResult result = JsonGetSegment(points, &i, &segment);
                if (result != kJsonReadOK) return result;
                contour.Push(segment);
            }
            // Stored as read: whether a contour can bound an area is decided where the outline is used.
            target->Push(contour);
        }
        return kJsonReadOK;
    });
}

AddonResult JsonGetColor(const Json::Value& object, const char* key, double* rgb)
{
    try {
        const Json::Value value = object.get(key, Json::Value("-"));
        if (value.isObject()) {
            static const char* const kComponents[] = {"red", "green", "blue"};
            for (int c = 0; c < 3; ++c) {
                Int32 component = 0;
                const AddonResult result = JsonGetInt(value, kComponents[c], &component, true);
                if (result != kJsonReadOK) return result;
                rgb[c] = component / 255.0;
            }
            return kJsonReadOK;
        }
    } catch (const std::exception&) {
        // An object argument of another kind: the grey default, and the read fails.
        ReportKeyed(kColorLine, key);
        rgb[0] = rgb[1] = rgb[2] = 0.5;
        return kJsonReadFormatError;
    }
    ReportKeyed(kColorLine, key);
    rgb[0] = rgb[1] = rgb[2] = 0.5;
    return kJsonReadOK;
}

AddonResult JsonGetColor(const Json::Value& object, const char* key, API_RGBColor* color)
{
    double rgb[3] = {color->f_red, color->f_green, color->f_blue};
    const AddonResult result = JsonGetColor(object, key, rgb);
    color->f_red = rgb[0];
    color->f_green = rgb[1];
    color->f_blue = rgb[2];
    return result;
}
