// Parameter lists as the host keeps them for library parts and element memos:
// the records, and per record its numeric or text array values.
#pragma once
#include "Api/ACAPI.hpp"

#include <string>
#include <vector>

namespace Sim {

struct ParamList {
    std::vector<API_AddParType> params;                      // arrayValue unused (null)
    std::vector<std::vector<double>> paramArrays;            // per parameter: numeric array values
    std::vector<std::vector<std::u16string>> paramTexts;     // per parameter: text array values
};

// Record builders for tests and the demo. An array's values are given row by row;
// its dimensions are what the record says, so a list whose values do not fill
// them gives a short block, as a damaged record would.
API_AddParType MakeParam(API_AddParID type, const char* name, double value, const char16_t* description = u"");
API_AddParType MakeTextParam(const char* name, const char16_t* value, const char16_t* description = u"");
API_AddParType MakeArrayParam(API_AddParID type, const char* name, Int32 dim1, Int32 dim2);
void AddParam(ParamList& list, const API_AddParType& record, std::vector<double> numbers = {},
              std::vector<std::u16string> texts = {});

// A memo's parameter handle (arrays in handles of their own); null for an empty list.
API_AddParType** ParamsToHandle(const ParamList& list);
// Reads a caller's parameter handle; false when a record's array block is shorter
// than its dimensions need (nothing past a block's end is read).
bool ParamsFromHandle(API_AddParType** handle, ParamList& list);

}  // namespace Sim
