// Where JSON is written token by token: the same writer code fills a value
// (JsonValueBuilder) or appends text straight to a buffer (JsonTextWriter), so a
// whole project's document never has to be held as one value.
//
// The members of an object must come in byte order of their names, the order in
// which the library keeps and writes them; a writer that breaks it, or closes what
// it did not open, gets std::logic_error rather than a document that differs
// between the two sinks.
#pragma once
#include <json/json.h>

#include <string>
#include <vector>

class JsonSink {
public:
    virtual ~JsonSink() = default;

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // A member's name: a text that outlives the object (a literal).
    void Key(const char* name);

    void Null();
    void Bool(bool value);
    void Int(Json::Int64 value);
    void UInt(Json::UInt64 value);
    void Real(double value);
    void String(const std::string& value);
    void String(const char* value);
    // A whole value, members in the library's order.
    void Value(const Json::Value& value);

    void NullMember(const char* name) { Key(name), Null(); }
    void BoolMember(const char* name, bool value) { Key(name), Bool(value); }
    void IntMember(const char* name, Json::Int64 value) { Key(name), Int(value); }
    void RealMember(const char* name, double value) { Key(name), Real(value); }
    void StringMember(const char* name, const std::string& value) { Key(name), String(value); }
    void StringMember(const char* name, const char* value) { Key(name), String(value); }

protected:
    // With openObject the sink starts inside an object whose members it adds.
    explicit JsonSink(bool openObject = false);

    // needsComma: a value or a member before this one in the same container.
    virtual void OnBeginObject(bool needsComma) = 0;
    virtual void OnEndObject() = 0;
    virtual void OnBeginArray(bool needsComma) = 0;
    virtual void OnEndArray() = 0;
    virtual void OnKey(const char* name, size_t length, bool needsComma) = 0;
    virtual void OnScalar(const Json::Value& value, bool needsComma) = 0;
    virtual void OnDouble(double value, bool needsComma) = 0;
    virtual void OnText(const char* text, size_t length, bool needsComma) = 0;
    // A whole value; by default written token by token.
    virtual void OnValue(const Json::Value& value, bool needsComma);

private:
    struct Frame {
        bool isObject;
        bool empty;
        bool keyPending;
        const char* lastKey;
    };
    // Where the next value goes; returns whether a comma comes first.
    bool StartValue();
    bool StartMember(const char* name, bool checkOrder);

    std::vector<Frame> frames;
};
