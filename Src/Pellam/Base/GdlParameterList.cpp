#include "GdlParameterList.hpp"

#include "Log.hpp"
#include "RequestStatus.hpp"

#include "GS/TextHelpers.hpp"

namespace {

enum class ArrayRead { Stored, PassedOver, Refused };

bool IsNumberLike(const Json::Value& v)
{
    switch (v.type()) {
        case Json::nullValue:
        case Json::intValue:
        case Json::uintValue:
        case Json::realValue:
        case Json::booleanValue: return true;
        default: return false;
    }
}

// A number, boolean (1 or 0) or null (0); the caller checked IsNumberLike.
double NumberOf(const Json::Value& v)
{
    if (v.isNull()) return 0.0;
    if (v.isBool()) return v.asBool() ? 1.0 : 0.0;
    return v.asDouble();
}

void Verbose(const char* format, const char* text)
{
    ReportVerbose(GS::FormatText(kLogLineMax, format, text).c_str());
}

// One row of a one-dimensional value; the kind of its first element decided which.
bool TextRow(const Json::Value& value, GS::Array<std::string>& row)
{
    for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
        const Json::Value& e = value[i];
        if (e.isArray() || e.isObject()) return false;
        row.Push(e.asString());  // numbers and booleans in their JSON text form, null as ""
    }
    return true;
}

bool NumberRow(const Json::Value& value, GS::Array<double>& row)
{
    for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
        if (!IsNumberLike(value[i])) return false;
        row.Push(NumberOf(value[i]));
    }
    return true;
}

// Rows of a two-dimensional value: the elements of the chosen kind, others passed over.
// A row that is no array gives an empty row.
void TextRows(const Json::Value& value, JsonGdlParameter& record)
{
    for (Json::ArrayIndex r = 0; r < value.size(); ++r) {
        GS::Array<std::string> row;
        const Json::Value& source = value[r];
        if (source.isArray())
            for (Json::ArrayIndex i = 0; i < source.size(); ++i)
                if (source[i].isString()) row.Push(source[i].asString());
        record.stringArray.Push(std::move(row));
    }
}

void NumberRows(const Json::Value& value, JsonGdlParameter& record)
{
    for (Json::ArrayIndex r = 0; r < value.size(); ++r) {
        GS::Array<double> row;
        const Json::Value& source = value[r];
        if (source.isArray())
            for (Json::ArrayIndex i = 0; i < source.size(); ++i)
                if (IsNumberLike(source[i])) row.Push(NumberOf(source[i]));
        record.numberArray.Push(std::move(row));
    }
}

// An array value: the kind of its first element decides for the whole value. An
// empty value is one number row without cells.
ArrayRead ReadArrayValue(const Json::Value& value, JsonGdlParameter& record)
{
    const Json::Value first = value.empty() ? Json::Value() : value[0];
    if (first.isString()) {
        GS::Array<std::string> row;
        if (!TextRow(value, row)) return ArrayRead::Refused;
        record.stringArray.Push(std::move(row));
        return ArrayRead::Stored;
    }
    if (IsNumberLike(first)) {
        GS::Array<double> row;
        if (!NumberRow(value, row)) return ArrayRead::Refused;
        record.numberArray.Push(std::move(row));
        return ArrayRead::Stored;
    }
    if (first.isArray()) {
        const Json::Value inner = first.empty() ? Json::Value() : first[0];
        if (inner.isString()) {
            TextRows(value, record);
            return ArrayRead::Stored;
        }
        if (IsNumberLike(inner)) {
            NumberRows(value, record);
            return ArrayRead::Stored;
        }
    }
    Verbose("!! ERR with param %s, value type inside array is unknown !!", record.id);
    return ArrayRead::PassedOver;
}

Json::Value MemberOf(const Json::Value& object, const char* key, const Json::Value& fallback)
{
    return object.isObject() ? object.get(key, fallback) : fallback;
}

AddonResult Refuse(std::string& response, const char* message, const char* line)
{
    ReportVerbose(line);
    response = ErrorStatusText(message);
    return Status::JsonFormat;
}

}  // namespace

AddonResult ReadRequestAttributes(const Json::Value& object, const char* key, GS::Array<JsonGdlParameter>& target,
                                  std::string& response, bool required)
{
    target.Clear();
    const Json::Value list = MemberOf(object, key, Json::Value(0));
    if (!list.isArray()) {
        if (!required) return Status::OK;
        response = ErrorStatusText("json attribute array error");
        Verbose("Warning: %s parameter is not a array.", key);
        return Status::JsonFormat;
    }
    ReportVerbose("Following attributes have arrived with the request:");
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value& item = list[i];
        if (!item.isObject())
            return Refuse(response, "json attribute error", "Error: attribute is malformed, should be JSON object.");
        const Json::Value id = item.get("id", Json::Value(0));
        if (!id.isString())
            return Refuse(response, "json attribute id error", "Error: attribute is malformed, it should be string.");
        JsonGdlParameter record;
        GS::CopyUtf8(id.asString(), record.id, sizeof record.id);
        const Json::Value value = item.get("value", Json::Value(0));
        if (value.isString()) {
            GS::CopyUtf8(value.asString(), record.stringValue, sizeof record.stringValue);
            ReportVerbose(GS::FormatText(kLogLineMax, "  *  name=%s / value=%s  *", record.id, record.stringValue).c_str());
        } else if (IsNumberLike(value)) {
            record.numberValue = NumberOf(value);
            ReportVerbose(GS::FormatText(kLogLineMax, "  *  name=%s / value=%g  *", record.id, record.numberValue).c_str());
        } else if (value.isArray()) {
            const ArrayRead read = ReadArrayValue(value, record);
            if (read == ArrayRead::PassedOver) continue;
            if (read == ArrayRead::Refused) {
                Verbose("Error: attribute %s is malformed, an element of its array value is of the wrong kind.", record.id);
                response = ErrorStatusText("json attribute error");
                return Status::JsonFormat;
            }
            Verbose("  *  name=%s / value=[array]  *", record.id);
        } else {
            Verbose("!! ERR with param %s, value type is unknown !!", record.id);
            continue;
        }
        target.Push(std::move(record));
    }
    return Status::OK;
}

bool ReadLegacyAttributeList(const Json::Value& list, GS::Array<JsonGdlParameter>& target)
{
    target.Clear();
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value& item = list[i];
        if (!item.isObject() && !item.isNull()) return false;
        const Json::Value id = item.get("id", Json::Value("---"));
        if (!id.isString()) return false;
        JsonGdlParameter record;
        GS::CopyUtf8(id.asString(), record.id, sizeof record.id);
        const Json::Value value = item.get("value", Json::Value(0));
        if (value.isString()) {
            GS::CopyUtf8(value.asString(), record.stringValue, sizeof record.stringValue);
        } else if (IsNumberLike(value)) {
            record.numberValue = NumberOf(value);
        } else {
            continue;  // arrays and objects are not taken here
        }
        target.Push(std::move(record));
    }
    return true;
}
