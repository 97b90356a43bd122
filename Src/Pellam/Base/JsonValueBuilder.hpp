// JSON written into a value: for the documents small enough to be held whole,
// and for everything that reads or changes a value after it is written.
#pragma once
#include "JsonSink.hpp"

#include <vector>

class JsonValueBuilder final : public JsonSink {
public:
    // What is written becomes root.
    explicit JsonValueBuilder(Json::Value& root);
    // Members are added to object (made an object if it is not one).
    static JsonValueBuilder IntoObject(Json::Value& object);

private:
    JsonValueBuilder(Json::Value& object, bool openObject);

    void OnBeginObject(bool needsComma) override;
    void OnEndObject() override;
    void OnBeginArray(bool needsComma) override;
    void OnEndArray() override;
    void OnKey(const char* name, size_t length, bool needsComma) override;
    void OnScalar(const Json::Value& value, bool needsComma) override;
    void OnDouble(double value, bool needsComma) override;
    void OnText(const char* text, size_t length, bool needsComma) override;
    void OnValue(const Json::Value& value, bool needsComma) override;

    // Places a value where the next one goes; returns it.
    Json::Value& Place(Json::Value&& value);

    Json::Value& root;
    std::vector<Json::Value*> open;
    const char* key = nullptr;
    size_t keyLength = 0;
};

// What write(JsonSink&) writes, as a value.
template <typename Write>
Json::Value BuildJsonValue(Write&& write)
{
    Json::Value value;
    JsonValueBuilder out(value);
    write(out);
    return value;
}
