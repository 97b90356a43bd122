#include "JsonValueBuilder.hpp"

JsonValueBuilder::JsonValueBuilder(Json::Value& root) : JsonSink(false), root(root) {}

JsonValueBuilder::JsonValueBuilder(Json::Value& object, bool openObject) : JsonSink(openObject), root(object)
{
    if (!root.isObject()) root = Json::Value(Json::objectValue);
    open.push_back(&root);
}

JsonValueBuilder JsonValueBuilder::IntoObject(Json::Value& object) { return JsonValueBuilder(object, true); }

Json::Value& JsonValueBuilder::Place(Json::Value&& value)
{
    if (open.empty()) {
        root = std::move(value);
        return root;
    }
    Json::Value& container = *open.back();
    if (container.isArray()) return container.append(std::move(value));
    Json::Value& member = container[std::string(key, keyLength)];
    member = std::move(value);
    return member;
}

void JsonValueBuilder::OnBeginObject(bool) { open.push_back(&Place(Json::Value(Json::objectValue))); }
void JsonValueBuilder::OnEndObject() { open.pop_back(); }
void JsonValueBuilder::OnBeginArray(bool) { open.push_back(&Place(Json::Value(Json::arrayValue))); }
void JsonValueBuilder::OnEndArray() { open.pop_back(); }

void JsonValueBuilder::OnKey(const char* name, size_t length, bool)
{
    key = name;
    keyLength = length;
}

void JsonValueBuilder::OnScalar(const Json::Value& value, bool) { Place(Json::Value(value)); }
void JsonValueBuilder::OnDouble(double value, bool) { Place(Json::Value(value)); }
void JsonValueBuilder::OnText(const char* text, size_t length, bool) { Place(Json::Value(text, text + length)); }
void JsonValueBuilder::OnValue(const Json::Value& value, bool) { Place(Json::Value(value)); }
