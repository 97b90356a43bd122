#include "JsonSink.hpp"

#include <cstring>
#include <stdexcept>

JsonSink::JsonSink(bool openObject)
{
    frames.reserve(16);
    if (openObject) frames.push_back(Frame{true, true, false, nullptr});
}

bool JsonSink::StartValue()
{
    if (frames.empty()) return false;
    Frame& top = frames.back();
    if (top.isObject) {
        if (!top.keyPending) throw std::logic_error("JSON value without a member name");
        top.keyPending = false;
        return false;
    }
    const bool comma = !top.empty;
    top.empty = false;
    return comma;
}

bool JsonSink::StartMember(const char* name, bool checkOrder)
{
    if (frames.empty() || !frames.back().isObject) throw std::logic_error("JSON member name outside an object");
    Frame& top = frames.back();
    if (top.keyPending) throw std::logic_error("JSON member name without a value");
    if (checkOrder && top.lastKey != nullptr && std::strcmp(top.lastKey, name) >= 0)
        throw std::logic_error(std::string("JSON member out of order: ") + name);
    const bool comma = !top.empty;
    top.empty = false;
    top.keyPending = true;
    top.lastKey = checkOrder ? name : nullptr;
    return comma;
}

void JsonSink::BeginObject()
{
    OnBeginObject(StartValue());
    frames.push_back(Frame{true, true, false, nullptr});
}

void JsonSink::EndObject()
{
    if (frames.empty() || !frames.back().isObject || frames.back().keyPending)
        throw std::logic_error("JSON object closed out of turn");
    frames.pop_back();
    OnEndObject();
}

void JsonSink::BeginArray()
{
    OnBeginArray(StartValue());
    frames.push_back(Frame{false, true, false, nullptr});
}

void JsonSink::EndArray()
{
    if (frames.empty() || frames.back().isObject) throw std::logic_error("JSON array closed out of turn");
    frames.pop_back();
    OnEndArray();
}

void JsonSink::Key(const char* name)
{
    OnKey(name, std::strlen(name), StartMember(name, true));
}

void JsonSink::Null() { OnScalar(Json::Value(), StartValue()); }
void JsonSink::Bool(bool value) { OnScalar(Json::Value(value), StartValue()); }
void JsonSink::Int(Json::Int64 value) { OnScalar(Json::Value(value), StartValue()); }
void JsonSink::UInt(Json::UInt64 value) { OnScalar(Json::Value(value), StartValue()); }
void JsonSink::Real(double value) { OnDouble(value, StartValue()); }
void JsonSink::String(const std::string& value) { OnText(value.data(), value.size(), StartValue()); }
void JsonSink::String(const char* value) { OnText(value, std::strlen(value), StartValue()); }

void JsonSink::Value(const Json::Value& value) { OnValue(value, StartValue()); }

void JsonSink::OnValue(const Json::Value& value, bool needsComma)
{
    switch (value.type()) {
        case Json::objectValue: {
            OnBeginObject(needsComma);
            frames.push_back(Frame{true, true, false, nullptr});
            // The library's own order; names may hold any bytes.
            for (auto it = value.begin(); it != value.end(); ++it) {
                const char* end = nullptr;
                const char* name = it.memberName(&end);
                OnKey(name, static_cast<size_t>(end - name), StartMember(name, false));
                OnValue(*it, StartValue());
            }
            frames.pop_back();
            OnEndObject();
            return;
        }
        case Json::arrayValue:
            OnBeginArray(needsComma);
            frames.push_back(Frame{false, true, false, nullptr});
            for (const Json::Value& item : value) OnValue(item, StartValue());
            frames.pop_back();
            OnEndArray();
            return;
        case Json::realValue: OnDouble(value.asDouble(), needsComma); return;
        case Json::stringValue: {
            const char* begin = nullptr;
            const char* end = nullptr;
            if (value.getString(&begin, &end)) OnText(begin, static_cast<size_t>(end - begin), needsComma);
            else OnText("", 0, needsComma);
            return;
        }
        default: OnScalar(value, needsComma); return;
    }
}
