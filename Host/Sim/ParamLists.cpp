/*
 * Builds parameter records and converts parameter lists to and from the handle form of a memo. A
 * ParamList keeps three vectors in step, so index i means the same parameter in each; AddParam
 * extends them together. In handle form an array's values sit in a separate block that the
 * record's arrayValue points to.
 */
#include "ParamLists.hpp"

#include "GS/TypedHandles.hpp"

#include <cstring>

namespace Sim {

namespace {

void CopyName(char* target, const char* name)
{
    // strncpy writes no terminator when the name fills the space, so the last char is set by hand.
    std::strncpy(target, name, API_NameLen - 1);
    target[API_NameLen - 1] = '\0';
}

void CopyText(char16_t* target, size_t capacity, const char16_t* text)
{
    size_t n = 0;
    // One unit is kept for the terminator: with a capacity of 4, "abcd" becomes "abc".
    while (n + 1 < capacity && text[n] != u'\0') {
        target[n] = text[n];
        ++n;
    }
    target[n] = u'\0';
}

}  // namespace

API_AddParType MakeParam(API_AddParID type, const char* name, double value, const char16_t* description)
{
    API_AddParType p{};
    p.typeID = type;
    p.typeMod = API_ParSimple;
    CopyName(p.name, name);
    CopyText(p.uDescname, API_UAddParDescLen, description);
    p.value.real = value;
    return p;
}

API_AddParType MakeTextParam(const char* name, const char16_t* value, const char16_t* description)
{
    API_AddParType p = MakeParam(APIParT_CString, name, 0.0, description);
    CopyText(p.value.uStr, API_UAddParStrLen, value);
    return p;
}

API_AddParType MakeArrayParam(API_AddParID type, const char* name, Int32 dim1, Int32 dim2)
{
    API_AddParType p = MakeParam(type, name, 0.0);
    p.typeMod = API_ParArray;
    p.dim1 = dim1;
    p.dim2 = dim2;
    return p;
}

void AddParam(ParamList& list, const API_AddParType& record, std::vector<double> numbers,
              std::vector<std::u16string> texts)
{
    API_AddParType r = record;
    // The values travel in the vectors, so the list does not hold on to a block that belongs to
    // the caller's record.
    r.arrayValue = nullptr;
    list.params.push_back(r);
    list.paramArrays.push_back(std::move(numbers));
    list.paramTexts.push_back(std::move(texts));
}

// Works on a copy of the records, so the list's own arrayValue fields stay null. If a parameter
// has both numbers and texts, the numbers are used.
API_AddParType** ParamsToHandle(const ParamList& list)
{
    if (list.params.empty()) return nullptr;
    std::vector<API_AddParType> params = list.params;
    bool shortOfMemory = false;
    for (size_t i = 0; i < params.size(); ++i) {
        params[i].arrayValue = nullptr;
        if (i < list.paramArrays.size() && !list.paramArrays[i].empty()) {
            params[i].arrayValue = reinterpret_cast<GSHandle>(GS::HandleFromItems(list.paramArrays[i]));
            if (params[i].arrayValue == nullptr) shortOfMemory = true;
        } else if (i < list.paramTexts.size() && !list.paramTexts[i].empty()) {
            std::vector<char16_t> joined;
            // Texts are laid end to end, each with its terminator: "ab" and "c" take 5 units.
            for (const auto& t : list.paramTexts[i]) {
                joined.insert(joined.end(), t.begin(), t.end());
                joined.push_back(u'\0');
            }
            params[i].arrayValue = reinterpret_cast<GSHandle>(GS::HandleFromItems(joined));
            if (params[i].arrayValue == nullptr) shortOfMemory = true;
        }
    }
    // Once an array block has failed, the parameter handle is not attempted.
    API_AddParType** handle = shortOfMemory ? nullptr : GS::HandleFromItems(params);
    // Short of memory for any part: nothing is handed out, and the array blocks made so far
    // are reachable only from here.
    if (handle == nullptr)
        for (API_AddParType& par : params) BMKillHandle(&par.arrayValue);
    return handle;
}

// The list is emptied first. When false is returned it holds the parameters read before the bad
// one.
bool ParamsFromHandle(API_AddParType** handle, ParamList& list)
{
    list = ParamList{};
    const GSSize n = GS::HandleItemCount(handle);
    for (GSSize i = 0; i < n; ++i) {
        API_AddParType par = (*handle)[i];
        std::vector<double> numbers;
        std::vector<std::u16string> texts;
        // An array record with a dimension of zero or less is kept, but without values.
        if (par.typeMod != API_ParSimple && par.dim1 > 0 && par.dim2 > 0) {
            // Multiplied in 64 bits: 65536 by 65536 cells would wrap to 0 in 32 bits, and the size
            // checks would then pass.
            const UInt64 cells = static_cast<UInt64>(par.dim1) * static_cast<UInt64>(par.dim2);
            const UInt64 size = static_cast<UInt64>(BMGetHandleSize(par.arrayValue));
            if (par.typeID == APIParT_CString) {
                const UInt64 units = size / sizeof(char16_t);
                const char16_t* block = par.arrayValue != nullptr ? reinterpret_cast<char16_t*>(*par.arrayValue) : nullptr;
                UInt64 at = 0;
                for (UInt64 c = 0; c < cells; ++c) {
                    const UInt64 begin = at;
                    while (at < units && block[at] != u'\0') ++at;
                    // A text counts only if its terminator lies inside the block. With two cells
                    // and the 4 units a, b, 0, c, the second text runs off the end and the list is
                    // refused.
                    if (at >= units) return false;
                    texts.emplace_back(block + begin, block + at);
                    ++at;
                }
            } else {
                // Dividing the size avoids a product that could overflow; 2 by 3 cells need 48
                // bytes.
                if (cells > size / sizeof(double)) return false;
                const double* block = reinterpret_cast<double*>(*par.arrayValue);
                numbers.assign(block, block + cells);
            }
        }
        AddParam(list, par, std::move(numbers), std::move(texts));
    }
    return true;
}

}  // namespace Sim
