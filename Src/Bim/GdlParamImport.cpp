#include "GdlParamImport.hpp"

#include "Attributes/AttributeHandler.hpp"
#include "Bim/GdlNumbers.hpp"
#include "Pellam/Base/Log.hpp"
#include "Pellam/Base/Units.hpp"

#include "GS/TypedHandles.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

using Bim::BimGdlParam;
using Bim::GdlValueOrigin;

bool IsNumberKind(UInt32 kind)
{
    return kind == Bim::kGdlKindBool || kind == Bim::kGdlKindInteger || kind == Bim::kGdlKindReal;
}

// The record types that hold a text or no value; a number for one of them is a type mismatch.
bool TakesNoNumber(Int32 recordType)
{
    return recordType == APIParT_CString || recordType == APIParT_Separator || recordType == APIParT_Title;
}

// The number a write stores into a record of that type: host-origin values as they
// are; incoming ones in host units, attribute ids through the document's maps.
double HostNumber(const BimGdlParam& param, double value, UInt32 recordType, const AttributeHandler& handler)
{
    if (param.GetOrigin() == GdlValueOrigin::Host) return value;
    switch (recordType) {
        case Bim::kGdlTypeLength: return value * Units::kMetresPerMillimetre;
        case Bim::kGdlTypeAngle: return value * Units::kRadiansPerDegree;
        default: break;
    }
    if (param.GetValueKind() == Bim::kGdlKindReal) return value;
    const Int32 n = Bim::RoundToInt32(value);
    switch (recordType) {
        case Bim::kGdlTypeMaterial: return ACAPI_AttributeIndexValue(handler.GetSurfaceIndex(n));
        case Bim::kGdlTypeFill: return ACAPI_AttributeIndexValue(handler.GetFillIndex(n));
        case Bim::kGdlTypeBuildingMaterial: return ACAPI_AttributeIndexValue(handler.GetBuildingMaterialIndex(n));
        default: return n;
    }
}

// Host values compare as the record stores them: integers at 32 bits, lengths,
// angles and reals within the tolerance.
bool NumbersEqual(const BimGdlParam& a, double av, const BimGdlParam& b, double bv, UInt32 recordType,
                  const AttributeHandler& handler)
{
    const double x = HostNumber(a, av, recordType, handler);
    const double y = HostNumber(b, bv, recordType, handler);
    const bool integral = a.GetValueKind() != Bim::kGdlKindReal && recordType != Bim::kGdlTypeLength &&
                          recordType != Bim::kGdlTypeAngle;
    if (integral) return Bim::RoundToInt32(x) == Bim::RoundToInt32(y);
    return std::fabs(x - y) <= Units::kValueTolerance;
}

std::string NameText(const GS::UniString& name) { return name.ToCStr(GS::CC_Default); }

// The length is bounded by the field, so a name that fills it without a terminator is not read
// past its end.
std::string RecordName(const API_AddParType& record)
{
    return std::string(record.name, strnlen(record.name, sizeof record.name));
}

// The name as the host's 31-byte field holds it; false when it is longer or has
// a character the host's character code cannot hold.
bool HostParamName(const GS::UniString& name, std::string& bytes)
{
    if (!GS::EncodeText(name.Units(), GS::CC_Default, bytes)) return false;
    // An embedded zero is refused because RecordName would stop there and find a shorter name.
    return !bytes.empty() && bytes.size() <= kGdlParamNameMaxBytes && bytes.find('\0') == std::string::npos;
}

// Copies at most capacity - 1 units and a terminator, never splitting a surrogate pair.
void CopyUnits(char16_t* target, size_t capacity, const std::u16string& units)
{
    // The capacity must be at least 1, for the terminator. With a capacity of 4 and the units a, b
    // and a surrogate pair, n is first 3, then 2, so the pair is dropped whole.
    size_t n = std::min(units.size(), capacity - 1);
    if (n > 0 && n < units.size() && units[n - 1] >= 0xD800 && units[n - 1] <= 0xDBFF) --n;
    std::memcpy(target, units.data(), n * sizeof(char16_t));
    target[n] = u'\0';
}

std::u16string CutUnits(const GS::UniString& text)
{
    char16_t buffer[API_UAddParStrLen];
    CopyUnits(buffer, API_UAddParStrLen, text.Units());
    // Built from the terminated buffer, so the text ends at its first zero unit. A zero inside it
    // would otherwise count as an extra cell in the array block.
    return std::u16string(buffer);
}

GSErrCode TypeMismatch(const API_AddParType& record, bool withColon)
{
    if (withColon) Log("Error: Different parameter type: '%s'", RecordName(record).c_str());
    else Log("Error: Different parameter type '%s'", RecordName(record).c_str());
    return kGdlParamTypeMismatch;
}

// Resizes the record's array block; false (logged) when memory is short.
bool ResizeBlock(API_AddParType& record, UInt64 bytes)
{
    // An empty array for a record without a block needs no allocation.
    if (record.arrayValue == nullptr && bytes == 0) return true;
    GSHandle h = BMReallocHandle(record.arrayValue, static_cast<GSSize>(bytes), ALLOCATE_CLEAR, 0);
    if (h == nullptr) {
        Log("Error: BMReallocHandle: #%s", GetErrorName(APIERR_MEMFULL));
        return false;
    }
    // Replaced only after success, so on failure the record keeps the block it had.
    record.arrayValue = h;
    return true;
}

// Replaces a record's whole array, including its dimensions. Rows may be shorter than the second
// dimension; missing cells become an empty text or 0.
GSErrCode ImportArray(API_AddParType& record, const BimGdlParam& param, const AttributeHandler& handler)
{
    if (record.typeMod != API_ParArray) return TypeMismatch(record, false);
    const UInt64 rows = param.GetArrayDim1();
    const UInt64 columns = param.GetArrayDim2();
    constexpr UInt64 kMaxDim = static_cast<UInt64>(std::numeric_limits<Int32>::max());
    // Each dimension is limited first, so the product cannot overflow 64 bits. The last test keeps
    // the block's size in bytes within 32 bits.
    if (rows > kMaxDim || columns > kMaxDim || rows * columns > (kMaxDim / sizeof(double))) {
        Log("Error: Parameter '%s': an array of %llu x %llu values is too large", RecordName(record).c_str(),
            static_cast<unsigned long long>(rows), static_cast<unsigned long long>(columns));
        return kGdlParamTypeMismatch;
    }

    if (param.GetValueKind() == Bim::kGdlKindString) {
        if (record.typeID != APIParT_CString) return TypeMismatch(record, false);
        // The texts lie one after another, each with its terminator: the rows (a, bc) and (d) in
        // two columns give a, 0, b, c, 0, d, 0, 0.
        std::u16string block;
        for (UInt64 r = 0; r < rows; ++r) {
            const auto& row = param.GetStringArray()[static_cast<UIndex>(r)];
            for (UInt64 c = 0; c < columns; ++c) {
                if (c < row.GetSize()) block += CutUnits(row[static_cast<UIndex>(c)]);
                block.push_back(u'\0');
            }
        }
        if (block.size() > kMaxDim / sizeof(char16_t)) {
            Log("Error: Parameter '%s': its texts are too large", RecordName(record).c_str());
            return kGdlParamTypeMismatch;
        }
        if (!ResizeBlock(record, block.size() * sizeof(char16_t))) return APIERR_MEMFULL;
        if (!block.empty()) std::memcpy(*record.arrayValue, block.data(), block.size() * sizeof(char16_t));
    } else {
        if (TakesNoNumber(record.typeID)) return TypeMismatch(record, false);
        if (!ResizeBlock(record, rows * columns * sizeof(double))) return APIERR_MEMFULL;
        // Without cells there may be no block to dereference; the loops below then store nothing.
        double* cells = rows * columns > 0 ? reinterpret_cast<double*>(*record.arrayValue) : nullptr;
        for (UInt64 r = 0; r < rows; ++r) {
            const auto& row = param.GetNumberArray()[static_cast<UIndex>(r)];
            for (UInt64 c = 0; c < columns; ++c)
                cells[r * columns + c] = c < row.GetSize()
                    ? HostNumber(param, row[static_cast<UIndex>(c)], static_cast<UInt32>(record.typeID), handler)
                    : 0.0;
        }
    }
    // Set last, so after a failed allocation the old dimensions still describe the old block.
    record.dim1 = static_cast<Int32>(rows);
    record.dim2 = static_cast<Int32>(columns);
    return NoError;
}

}  // namespace

namespace Bim {

bool BimGdlParam::IsEqual(const BimGdlParam& a, const BimGdlParam& b, const AttributeHandler& handler)
{
    // Parameters of different kind or dimension are unequal whatever their values; names are
    // compared without regard to letter case.
    if (a.valueKind != b.valueKind || !a.name.IsEqual(b.name, true) || a.dimension != b.dimension) return false;
    // A document's parameter carries no host type, so the type comes from the side that has one.
    // It decides how HostNumber converts both values.
    const UInt32 recordType = a.typeId != 0 ? a.typeId : b.typeId;
    if (a.dimension == 0) {
        if (a.valueKind == kGdlKindString) return a.stringValue == b.stringValue;
        return NumbersEqual(a, a.numberValue, b, b.numberValue, recordType, handler);
    }
    // Other dimensions are not compared, in line with ImportGdlParameter, which writes nothing for
    // them.
    if (a.dimension != 1) return true;
    if (a.GetArrayDim1() != b.GetArrayDim1() || a.GetArrayDim2() != b.GetArrayDim2()) return false;
    if (a.valueKind == kGdlKindString) return a.stringArray == b.stringArray;
    for (UIndex r = 0; r < a.numberArray.GetSize(); ++r) {
        const auto& ra = a.numberArray[r];
        const auto& rb = b.numberArray[r];
        if (ra.GetSize() != rb.GetSize()) return false;
        for (UIndex c = 0; c < ra.GetSize(); ++c)
            if (!NumbersEqual(a, ra[c], b, rb[c], recordType, handler)) return false;
    }
    return true;
}

}  // namespace Bim

// Looks only at the parameters the document gives: further ones on the host's side make no
// difference, and an empty incoming list is equal.
bool GdlParamsAreEqual(const Bim::ObjectInfo& hostSide, const Bim::ObjectInfo& incoming,
                       const AttributeHandler& handler)
{
    for (const auto& entry : incoming.params) {
        const BimGdlParam* host = hostSide.params.GetPtr(entry.key);
        if (host == nullptr || !BimGdlParam::IsEqual(*host, entry.value, handler)) return false;
    }
    return true;
}

GSErrCode ImportGdlParameter(API_AddParType& record, const BimGdlParam& param, const AttributeHandler& handler,
                             bool isNew)
{
    // For an appended record, which arrives zeroed. The name is checked before anything is stored.
    if (isNew) {
        std::string name;
        if (!HostParamName(param.GetName(), name)) {
            Log("Error: Parameter name '%s' does not fit the host's 31-byte parameter name",
                NameText(param.GetName()).c_str());
            return kGdlParamTypeMismatch;
        }
        record.typeID = static_cast<API_AddParID>(param.GetTypeId());
        record.typeMod = param.GetDimension() == 1 ? API_ParArray : API_ParSimple;
        // Clears the whole field first, so a shorter name is followed by zeros and RecordName
        // finds its end.
        std::memset(record.name, 0, sizeof record.name);
        std::memcpy(record.name, name.data(), name.size());
        CopyUnits(record.uDescname, API_UAddParDescLen, param.GetDescription().Units());
    }
    const UInt32 kind = param.GetValueKind();
    if (kind == Bim::kGdlKindUnknown) {
        Log("Error: Unknown parameter type '%s'", RecordName(record).c_str());
        return kGdlParamTypeMismatch;
    }
    // Counts as success: an existing record keeps its value.
    if (kind == Bim::kGdlKindNone) {
        Log("Warning: This parameter hasn't value '%s'", RecordName(record).c_str());
        return NoError;
    }
    if (param.GetDimension() == 1) return ImportArray(record, param, handler);
    if (param.GetDimension() != 0) return NoError;

    if (record.typeMod != API_ParSimple) return TypeMismatch(record, true);
    if (kind == Bim::kGdlKindString) {
        if (record.typeID != APIParT_CString) return TypeMismatch(record, false);
        CopyUnits(record.value.uStr, API_UAddParStrLen, param.GetStringValue().Units());
        return NoError;
    }
    // Checked before the value is stored, because typeID tells the host whether the record holds a
    // number or a text.
    if (!IsNumberKind(kind) || TakesNoNumber(record.typeID)) return TypeMismatch(record, false);
    record.value.real = HostNumber(param, param.GetNumberValue(), static_cast<UInt32>(record.typeID), handler);
    return NoError;
}

namespace {

// Removes the record appended last; false when the handle could not shrink.
bool DropLastRecord(API_AddParType**& params, GSSize oldSize)
{
    const GSSize n = GS::HandleItemCount(params);
    // Released before the list shrinks, since the record holds the handle to this block.
    BMKillHandle(&(*params)[n - 1].arrayValue);
    // There was no record before, so the list is released instead of being shrunk to nothing.
    if (oldSize == 0) {
        GS::KillTypedHandle(params);
        return true;
    }
    return BMReallocHandle(reinterpret_cast<GSHandle>(params), oldSize, 0, 0) != nullptr;
}

}  // namespace

// Takes the list by reference because appending may replace the handle. The result tells of a bad
// list or of missing memory while the list changes size; failures of single parameters show in the
// log and the counts.
GSErrCode ImportGdlParameters(API_AddParType**& params, Int32 count, const Bim::ObjectInfo& incoming,
                              const AttributeHandler& handler)
{
    if (count < 0 || !GS::HandleHolds(params, static_cast<size_t>(count))) {
        Log("Error: The parameter list holds fewer than %d records", count);
        return APIERR_BADPARS;
    }
    Int32 founded = 0;
    Int32 succeeded = 0;
    Int32 errored = 0;
    for (const auto& entry : incoming.params) {
        const BimGdlParam& param = entry.value;
        Int32 at = -1;
        // Searches the records the list had at the start; the first match wins.
        for (Int32 i = 0; i < count && at < 0; ++i)
            if (GS::UniString(RecordName((*params)[i]), GS::CC_Default) == param.GetName()) at = i;

        GSErrCode result = NoError;
        if (at >= 0) {
            ++founded;
            result = ImportGdlParameter((*params)[at], param, handler, false);
        } else if (param.GetTypeId() == Bim::kGdlTypeUnknown) {
            // A document's parameters carry no host type: they only set existing ones.
            Log("Warning: The library part has no parameter '%s'; it is not added", NameText(param.GetName()).c_str());
            // Skipped parameters count neither as succeeded nor as errored.
            continue;
        } else {
            // Kept so that a record that cannot be filled can be taken off again.
            const GSSize oldSize = BMGetHandleSize(reinterpret_cast<GSHandle>(params));
            GSHandle grown = BMReallocHandle(reinterpret_cast<GSHandle>(params),
                                             oldSize + static_cast<GSSize>(sizeof(API_AddParType)), ALLOCATE_CLEAR, 0);
            if (grown == nullptr) return APIERR_MEMFULL;
            // Handed to the caller at once, so the list is released with the memo whatever happens
            // next.
            params = reinterpret_cast<API_AddParType**>(grown);
            const GSSize last = GS::HandleItemCount(params) - 1;
            result = ImportGdlParameter((*params)[last], param, handler, true);
            if (result != NoError && !DropLastRecord(params, oldSize)) return APIERR_MEMFULL;
        }
        if (result == NoError) ++succeeded;
        else ++errored;
    }
    DebugPrintf("Debug: Import Gdl Parameter: %d", static_cast<Int32>(incoming.params.GetSize()));
    DebugPrintf("Debug: Founded Gdl Parameter: %d", founded);
    DebugPrintf("Debug: Success Gdl Parameter: %d", succeeded);
    DebugPrintf("Debug: Errored Gdl Parameter: %d", errored);
    return NoError;
}

// Gathers the distinct numbers of an integer parameter, scalar or array: cells of 3, 3 and 7 give
// a set of 3 and 7. Other kinds give an empty set.
GS::HashSet<short> CollectGdlParamIndices(const BimGdlParam& param)
{
    GS::HashSet<short> indices;
    if (param.GetValueKind() != Bim::kGdlKindInteger) return indices;
    if (param.GetDimension() == 0) {
        indices.Add(static_cast<short>(Bim::RoundToInt32(param.GetNumberValue())));
        return indices;
    }
    for (const auto& row : param.GetNumberArray())
        for (double v : row) indices.Add(static_cast<short>(Bim::RoundToInt32(v)));
    return indices;
}
