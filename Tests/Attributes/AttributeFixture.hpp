// A simulated host with the add-on attached, its attribute store at hand, and a
// handler for the request under test.
#pragma once
#include "Attributes/AttributeHandler.hpp"
#include "Attributes/AttributeSections.hpp"
#include "Pellam/Base/AddonState.hpp"
#include "Pellam/Base/JsonIO.hpp"
#include "Sim/Attributes.hpp"
#include "Support/AddonFixture.hpp"
#include "Support/LogText.hpp"

#include <string>

class AttributeFixture : public AddonFixture {
protected:
    Sim::AttributeStore& Store() { return Sim::GetAttributes(); }
    AttributeHandler handler;

    static Json::Value Parse(const std::string& text) { return ParseJson(text, false); }
    bool LogContains(const std::string& part) const { return LogText::Contains(part); }
    std::string LogText() const { return LogText::Text(); }
};

inline Int32 Idx(API_AttributeIndex i) { return ACAPI_AttributeIndexValue(i); }
