// Request parameter values written into a host parameter list (the records of a
// memo's parameter handle). A value finds the first record whose name equals its
// id byte for byte; a value without one is skipped. What is written follows the
// record's form and type, never the JSON kind of the value.
#pragma once
#include "Pellam/Base/GdlParameterList.hpp"

#include "Api/ACAPI.hpp"

// As a part is made the default of its tool: texts as texts, simple lengths from
// millimetres to metres, every other number (angles too) and every array value as
// it came; arrays take the value's rows, missing cells empty or 0. Verbose line per
// value set. False when the memory for an array value cannot be had (the values
// before it are set).
bool ApplyPlacementValues(API_AddParType** params, const GS::Array<JsonGdlParameter>& values);

// As an element is changed to a part: simple parameters only, numbers unconverted;
// array parameters are left alone. No lines.
void ApplyUpdateValues(API_AddParType** params, const GS::Array<JsonGdlParameter>& values);

// A parameter list the add-on holds: each record's array handle, then the list
// itself, released; params is left null.
void ReleaseParamList(API_AddParType**& params);
