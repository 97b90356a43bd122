// The parameter items of an element's own parameter list, as the element lists
// write them: {"id", "value"} by host parameter type, values as the host stores
// them (integers truncated, no unit conversion); array parameters and types
// without a value give no item.
#pragma once
#include "Api/ACAPI.hpp"

#include <json/json.h>

enum class ParameterTexts {
    Cleaned,    // tabs and line feeds become spaces, carriage returns go (the element list)
    Unchanged,  // as the host holds them (the selected objects' list)
};

// The items of the first count records of the handle, appended to items (an array).
void AppendParameterItems(API_AddParType** params, ParameterTexts texts, Json::Value& items);

// The text items of the list that meet an entry of the filter: for each text
// item, the first filter object whose "id" and "value" (read as texts, "-" when
// absent) equal the item's adds one. A filter that is not an array matches nothing.
UInt32 CountFilterMatches(const Json::Value& items, const Json::Value& parameterValueFilter);
