// JSON text appended to a buffer, byte for byte what the library's compact writer
// (Json::FastWriter, see JsonIO) makes of the same value: no spaces, every
// character beyond ASCII escaped, reals with 17 significant digits and a ".0" when
// they would read as integers. Finish() adds the compact writer's final line end.
#pragma once
#include "JsonSink.hpp"

#include <string>

class JsonTextWriter final : public JsonSink {
public:
    explicit JsonTextWriter(std::string& out) : out(out) {}
    void Finish() { out += '\n'; }

private:
    void OnBeginObject(bool needsComma) override;
    void OnEndObject() override;
    void OnBeginArray(bool needsComma) override;
    void OnEndArray() override;
    void OnKey(const char* name, size_t length, bool needsComma) override;
    void OnScalar(const Json::Value& value, bool needsComma) override;
    void OnDouble(double value, bool needsComma) override;
    void OnText(const char* text, size_t length, bool needsComma) override;

    std::string& out;
};

// One text as the compact writer quotes it.
void AppendJsonQuoted(std::string& out, const char* text, size_t length);
// One real as the compact writer writes it.
void AppendJsonReal(std::string& out, double value);
