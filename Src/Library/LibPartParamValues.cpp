#include "LibPartParamValues.hpp"

#include "UnitBuffer.hpp"
#include "Pellam/Base/Log.hpp"
#include "Pellam/Base/Units.hpp"

#include "GS/MemoryHandle.hpp"
#include "GS/TextHelpers.hpp"
#include "GS/TypedHandles.hpp"

#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>

namespace {

// The first record of each name, so each value is found without a walk of the list.
std::unordered_map<std::string, GSSize> FirstRecordByName(API_AddParType** params)
{
    std::unordered_map<std::string, GSSize> byName;
    const GSSize count = GS::HandleItemCount(params);
    for (GSSize i = 0; i < count; ++i) {
        const API_AddParType& record = (*params)[i];
        // emplace leaves an existing key alone, which is what keeps the first record when a name
        // occurs twice. strnlen bounds the read by the field's size, so a name that fills the
        // field without a terminator is still read correctly.
        byName.emplace(std::string(record.name, strnlen(record.name, sizeof record.name)), i);
    }
    return byName;
}

std::u16string Units(const char* utf8) { return GS::UniString(utf8, GS::CC_UTF8).Units(); }
std::u16string Units(const std::string& utf8) { return GS::UniString(utf8, GS::CC_UTF8).Units(); }

void SetText(API_AddParType& record, const char* utf8)
{
    CopyUnitsToBuffer(Units(utf8), record.value.uStr, API_UAddParStrLen);
}

template <typename Row>
Int32 LongestRow(const GS::Array<Row>& rows)
{
    USize longest = 0;
    for (const Row& row : rows)
        if (row.GetSize() > longest) longest = row.GetSize();
    return static_cast<Int32>(longest);
}

template <typename Row>
bool MissesCells(const GS::Array<Row>& rows, Int32 columns)
{
    for (const Row& row : rows)
        if (static_cast<Int32>(row.GetSize()) < columns) return true;
    return false;
}

// A cleared handle of that many bytes; null when the size does not fit a handle or memory is short.
GSHandle NewHandle(UInt64 bytes)
{
    // The size is computed in 64 bits and checked before the cast, because a narrowed value could
    // give a handle smaller than the cells later written to it.
    if (bytes > static_cast<UInt64>(std::numeric_limits<GSSize>::max())) return nullptr;
    return BMAllocateHandle(static_cast<GSSize>(bytes), ALLOCATE_CLEAR, 0);
}

// Texts packed row by row, each zero-terminated; a missing cell is the terminator alone.
GSHandle TextArrayHandle(const GS::Array<GS::Array<std::string>>& rows, Int32 columns)
{
    std::vector<std::u16string> cells;
    UInt64 units = 0;
    for (const auto& row : rows)
        for (const std::string& text : row) {
            cells.push_back(Units(text));
            units += cells.back().size();
        }
    // Every cell, present or missing, needs one terminator. Rows {ab, c} and {d} have 2 columns: 4
    // text units plus 2 x 2 terminators make 8 units, or 16 bytes, filled as ab0 c0 d0 0.
    units += static_cast<UInt64>(rows.GetSize()) * static_cast<UInt64>(columns);
    GSHandle handle = NewHandle(units * sizeof(char16_t));
    if (handle == nullptr) return nullptr;
    char16_t* at = reinterpret_cast<char16_t*>(*handle);
    size_t cell = 0;
    for (const auto& row : rows) {
        for (Int32 c = 0; c < columns; ++c) {
            if (static_cast<USize>(c) < row.GetSize()) {
                // cells holds just the texts that exist, in the row order of the first pass, so
                // its index moves on only here and not for a missing cell.
                const std::u16string& text = cells[cell++];
                text.copy(at, text.size());
                at += text.size();
            }
            *at++ = u'\0';
        }
    }
    return handle;
}

GSHandle NumberArrayHandle(const GS::Array<GS::Array<double>>& rows, Int32 columns)
{
    const UInt64 cells = static_cast<UInt64>(rows.GetSize()) * static_cast<UInt64>(columns);
    GSHandle handle = NewHandle(cells * sizeof(double));
    if (handle == nullptr) return nullptr;
    double* at = reinterpret_cast<double*>(*handle);
    // Rows {1, 2, 3} and {4} become the six doubles 1 2 3 4 0 0, 48 bytes in all.
    for (const auto& row : rows)
        for (Int32 c = 0; c < columns; ++c) *at++ = static_cast<USize>(c) < row.GetSize() ? row[c] : 0.0;
    return handle;
}

void Verbose(const std::string& line) { ReportVerbose(line.c_str()); }

// An array parameter takes the value's rows of its own kind.
bool SetArray(API_AddParType& record, const JsonGdlParameter& value)
{
    const bool texts = record.typeID == APIParT_CString;
    Verbose(GS::FormatText(kLogLineMax, "  +  parameter for library part is found and set (name=%s ; value=[%s])",
                           value.id, texts ? "string array" : "numerical array"));
    const Int32 rows = static_cast<Int32>(texts ? value.stringArray.GetSize() : value.numberArray.GetSize());
    const Int32 columns = texts ? LongestRow(value.stringArray) : LongestRow(value.numberArray);
    GSHandle handle = texts ? TextArrayHandle(value.stringArray, columns) : NumberArrayHandle(value.numberArray, columns);
    if (handle == nullptr) {
        Verbose(GS::FormatText(kLogLineMax, "Error: no memory for the %d x %d values of array parameter %s.", rows,
                               columns, value.id));
        return false;
    }
    // The old handle is released only after the new one exists, so a failed allocation leaves the
    // record with its former array and dimensions. The handle, dim1 and dim2 must change together,
    // since the dimensions tell how the packed cells are to be read.
    BMKillHandle(&record.arrayValue);
    record.arrayValue = handle;
    record.dim1 = rows;
    record.dim2 = columns;
    if (texts ? MissesCells(value.stringArray, columns) : MissesCells(value.numberArray, columns))
        Verbose(GS::FormatText(kLogLineMax,
                               "WARNING! Size of array parameter part was extended (param name=%s; dimension1=%d; "
                               "dimension2=%d)",
                               value.id, rows, columns));
    return true;
}

}  // namespace

void ReleaseParamList(API_AddParType**& params)
{
    const GSSize count = GS::HandleItemCount(params);
    // The array handles are reached through the records, so they have to go before the list that
    // holds them.
    for (GSSize i = 0; i < count; ++i) BMKillHandle(&(*params)[i].arrayValue);
    GS::KillTypedHandle(params);
}

bool ApplyPlacementValues(API_AddParType** params, const GS::Array<JsonGdlParameter>& values)
{
    const auto byName = FirstRecordByName(params);
    for (const JsonGdlParameter& value : values) {
        auto found = byName.find(value.id);
        if (found == byName.end()) continue;
        API_AddParType& record = (*params)[found->second];
        if (record.typeMod == API_ParSimple) {
            if (record.typeID == APIParT_CString) {
                Verbose(GS::FormatText(kLogLineMax,
                                       "  +  parameter for library part is found and set (name=%s ; value=%s)",
                                       value.id, value.stringValue));
                SetText(record, value.stringValue);
            } else {
                Verbose(GS::FormatText(kLogLineMax,
                                       "  +  parameter for library part is found and set (name=%s ; value=%g)",
                                       value.id, value.numberValue));
                record.value.real = record.typeID == APIParT_Length ? value.numberValue * Units::kMetresPerMillimetre
                                                                    : value.numberValue;
            }
        } else if (record.typeMod == API_ParArray) {
            if (!SetArray(record, value)) return false;
        }
    }
    return true;
}

void ApplyUpdateValues(API_AddParType** params, const GS::Array<JsonGdlParameter>& values)
{
    const auto byName = FirstRecordByName(params);
    for (const JsonGdlParameter& value : values) {
        auto found = byName.find(value.id);
        if (found == byName.end()) continue;
        API_AddParType& record = (*params)[found->second];
        // Array records are passed over, so no handle is allocated here and there is no failure to
        // report.
        if (record.typeMod != API_ParSimple) continue;
        // A length is stored as it comes: 2500 remains 2500 here, where ApplyPlacementValues would
        // store 2.5.
        if (record.typeID == APIParT_CString) SetText(record, value.stringValue);
        else record.value.real = value.numberValue;
    }
}
