/*
 * Turns a part's defaults into section bytes and back, and answers the calls that read, update and
 * add sections. The parameter section is never stored as bytes: it is built from the part's sizes
 * and default list when read, and parsed back into them when updated. Script texts and details
 * live in the section store, keyed by part index. Updates and adds both go through WriteSection,
 * which a flag tells apart. ParamSectionToHandle and ParamSectionFromHandle must keep the same
 * field order, as the data has no field tags.
 */
#include "LibPartSections.hpp"

#include "HostFunctions.hpp"
#include "LibraryParts.hpp"

#include "GS/TypedHandles.hpp"

#include <cstring>
#include <string>
#include <vector>

namespace Sim {

namespace {

// Tested before anything else in the data is used, so that a handle with other content, such as a
// script's text, is refused.
constexpr UInt32 kParamSectionMagic = 0x50415244;  // "PARD"

// Stands at the very start of the data and is copied as raw memory, padding included. Its fixed
// size lets ACAPI_LibPart_SetDetails_ParamDef replace the details without parsing the parameters.
// Changing a field makes data built with the old layout unreadable.
struct ParamSectionHead {
    UInt32 magic;
    double a;
    double b;
    API_LibPartDetails details;
    Int32 count;
};

// Appends values as raw bytes without alignment, so only trivially copyable types may be put.
class Writer {
public:
    template <typename T>
    void Put(const T& value)
    {
        const char* p = reinterpret_cast<const char*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    // The length goes first and counts UTF-16 units, not bytes: "ab" takes 4 bytes of length and 4
    // bytes of text.
    void PutUnits(const std::u16string& text)
    {
        Put(static_cast<UInt32>(text.size()));
        const char* p = reinterpret_cast<const char*>(text.data());
        bytes.insert(bytes.end(), p, p + text.size() * sizeof(char16_t));
    }
    std::vector<char> bytes;
};

// Walks bytes it does not own, so the handle must stay locked in place and alive while it reads.
// The position never passes the size, which keeps "size - at" from wrapping below zero.
class Reader {
public:
    Reader(const char* data, size_t size) : data(data), size(size) {}
    template <typename T>
    bool Get(T& value)
    {
        if (size - at < sizeof(T)) return false;
        std::memcpy(&value, data + at, sizeof(T));
        at += sizeof(T);
        return true;
    }
    bool GetUnits(std::u16string& text)
    {
        UInt32 n = 0;
        // Dividing the bytes left, instead of multiplying n, cannot overflow. With 5 bytes left
        // there is room for 5 / 2 = 2 units, so a length of 3 is refused.
        if (!Get(n) || (size - at) / sizeof(char16_t) < n) return false;
        text.resize(n);
        std::memcpy(&text[0], data + at, n * sizeof(char16_t));
        at += n * sizeof(char16_t);
        return true;
    }
    bool AtEnd() const { return at == size; }

private:
    const char* data;
    size_t size;
    size_t at = 0;
};

// A plain range test with both ends included; it relies on the parameter types being numbered
// between these two.
bool KnownParamType(Int32 type) { return type >= APIParT_Integer && type <= APIParT_Dictionary; }

// A list the host can keep as defaults: every record typed and named.
bool ValidDefaults(const ParamList& list)
{
    // An empty list passes, so a part may end up with no parameters at all.
    for (const API_AddParType& p : list.params)
        if (!KnownParamType(p.typeID) || p.name[0] == '\0' || (p.typeMod != API_ParSimple && p.typeMod != API_ParArray))
            return false;
    return true;
}

// Limits writing only: ACAPI_LibPart_GetSection looks up whatever type it is asked for, and
// SetScript stores any type.
bool IsScript(GSType type)
{
    return type == API_Sect1DScript || type == API_SectVLScript || type == API_SectUIScript;
}

// The handle's size is exactly the UTF-8 byte count, with no closing zero, so a reader must take
// the length from the handle. TextOf does so on the way back.
GSHandle TextHandle(const GS::UniString& text)
{
    const std::string utf8 = text.ToCStr(GS::CC_UTF8);
    GSHandle h = BMAllocateHandle(static_cast<GSSize>(utf8.size()), ALLOCATE_CLEAR, 0);
    if (h != nullptr && !utf8.empty()) std::memcpy(*h, utf8.data(), utf8.size());
    return h;
}

// The new text of a script section: the text when given, else the handle's UTF-8 bytes.
bool TextOf(GSHandle handle, const GS::UniString* text, GS::UniString& out)
{
    // When both a text and a handle are given, the text wins and the handle is not looked at.
    if (text != nullptr) {
        out = *text;
        return true;
    }
    // A null handle is an error, while a handle of size 0 gives an empty text and so an empty
    // script.
    if (handle == nullptr) return false;
    out = GS::UniString(std::string(*handle, static_cast<size_t>(BMGetHandleSize(handle))), GS::CC_UTF8);
    return true;
}

// Checks run from the outside in: arguments, part, read-only state, then the section itself.
// Nothing of the part's content changes unless all of them pass.
GSErrCode WriteSection(Int32 libInd, const API_LibPartSection* section, GSHandle handle, GS::UniString* text,
                       bool adding)
{
    if (section == nullptr) return APIERR_BADPARS;
    SimLibPart* part = GetLibraryParts().At(libInd);
    if (part == nullptr) return APIERR_BADINDEX;
    LibPartSectionStore& store = GetLibPartSections();
    SimLibPartSections& own = store.Of(libInd);
    // Tested before the section type, so it stops parameter and script writes alike.
    if (own.readOnly) return APIERR_READONLY;
    if (section->sectType == API_SectParamDef) {
        // A part has its default list from the start, even if empty, so this section can be
        // updated but never added.
        if (adding) return APIERR_NAMEALREADYUSED;
        double a = 0.0, b = 0.0;
        API_LibPartDetails details{};
        ParamList list;
        // Parsed into locals first, so that broken data or one invalid parameter leaves the old
        // defaults, sizes and details whole.
        if (!ParamSectionFromHandle(handle, a, b, details, list) || !ValidDefaults(list)) return APIERR_BADPARS;
        part->defaults = std::move(list);
        part->a = a;
        part->b = b;
        own.details = details;
        return NoError;
    }
    if (!IsScript(section->sectType)) return APIERR_BADPARS;
    // Type and sub-ident together name a script: the same type with sub-idents 0 and 1 makes two
    // separate sections.
    const auto key = std::make_pair(section->sectType, section->subIdent);
    const bool present = own.scripts.count(key) != 0;
    if (adding && present) return APIERR_NAMEALREADYUSED;
    if (!adding && !present) return APIERR_NOLIBSECT;
    GS::UniString newText;
    if (!TextOf(handle, text, newText)) return APIERR_BADPARS;
    own.scripts[key] = newText;
    return NoError;
}

}  // namespace

LibPartSectionStore& GetLibPartSections() { return Current().Get<LibPartSectionStore>(); }

// Unlike Of, this makes no entry. Null therefore means that nothing was ever set for the part, and
// callers fall back to default details and no scripts.
const SimLibPartSections* LibPartSectionStore::Find(Int32 libInd) const
{
    auto it = parts.find(libInd);
    return it == parts.end() ? nullptr : &it->second;
}

// Sees only sub-ident 0, the one SetScript writes. A script added under another sub-ident is
// reached through ACAPI_LibPart_GetSection.
const GS::UniString* LibPartSectionStore::Script(Int32 libInd, GSType type) const
{
    const SimLibPartSections* own = Find(libInd);
    if (own == nullptr) return nullptr;
    auto it = own->scripts.find({type, 0});
    return it == own->scripts.end() ? nullptr : &it->second;
}

// After the head comes, for each parameter, its record, a count with the numbers, then a count
// with the texts. Two numbers and no text take the record plus 4 + 16 + 4 bytes.
GSHandle ParamSectionToHandle(double a, double b, const API_LibPartDetails& details, const ParamList& list)
{
    Writer w;
    ParamSectionHead head{};
    head.magic = kParamSectionMagic;
    head.a = a;
    head.b = b;
    head.details = details;
    head.count = static_cast<Int32>(list.params.size());
    w.Put(head);
    for (size_t i = 0; i < list.params.size(); ++i) {
        API_AddParType p = list.params[i];
        // An address means nothing in stored data; the array's values follow the record instead.
        p.arrayValue = nullptr;
        w.Put(p);
        const std::vector<double> noNumbers;
        const std::vector<std::u16string> noTexts;
        // The value lists may be shorter than the parameter list; a parameter beyond their end is
        // written with a count of 0.
        const auto& numbers = i < list.paramArrays.size() ? list.paramArrays[i] : noNumbers;
        const auto& texts = i < list.paramTexts.size() ? list.paramTexts[i] : noTexts;
        w.Put(static_cast<UInt32>(numbers.size()));
        for (double v : numbers) w.Put(v);
        w.Put(static_cast<UInt32>(texts.size()));
        for (const auto& t : texts) w.PutUnits(t);
    }
    return reinterpret_cast<GSHandle>(GS::HandleFromItems(w.bytes));
}

// The caller's list is emptied at once and may be partly filled on failure, but a, b and details
// are written only after the whole data has been read.
bool ParamSectionFromHandle(GSHandle handle, double& a, double& b, API_LibPartDetails& details, ParamList& list)
{
    list = ParamList{};
    if (handle == nullptr) return false;
    Reader r(*handle, static_cast<size_t>(BMGetHandleSize(handle)));
    ParamSectionHead head{};
    if (!r.Get(head) || head.magic != kParamSectionMagic || head.count < 0) return false;
    for (Int32 i = 0; i < head.count; ++i) {
        API_AddParType p{};
        UInt32 n = 0;
        if (!r.Get(p) || !r.Get(n)) return false;
        std::vector<double> numbers(n);
        for (double& v : numbers)
            if (!r.Get(v)) return false;
        if (!r.Get(n)) return false;
        std::vector<std::u16string> texts(n);
        for (auto& t : texts)
            if (!r.GetUnits(t)) return false;
        AddParam(list, p, std::move(numbers), std::move(texts));
    }
    // Left-over bytes mean that the counts and the data disagree, so the whole is refused.
    if (!r.AtEnd()) return false;
    a = head.a;
    b = head.b;
    details = head.details;
    return true;
}

GSErrCode Impl::ACAPI_LibPart_GetDetails(Int32 libInd, API_LibPartDetails* details)
{
    if (details == nullptr) return APIERR_BADPARS;
    if (GetLibraryParts().At(libInd) == nullptr) return APIERR_BADINDEX;
    const SimLibPartSections* own = GetLibPartSections().Find(libInd);
    *details = own != nullptr ? own->details : API_LibPartDetails{};
    return NoError;
}

// Here a and b are inputs, not results. The new section carries default details;
// ACAPI_LibPart_SetDetails_ParamDef can then put real ones in before the handle goes to
// ACAPI_LibPart_UpdateSection.
GSErrCode Impl::ACAPI_LibPart_GetSect_ParamDef(const API_LibPart* libPart, API_AddParType** addPars, double* a,
                                               double* b, GSHandle, GSHandle* sectionHdl)
{
    if (libPart == nullptr || a == nullptr || b == nullptr || sectionHdl == nullptr) return APIERR_BADPARS;
    if (GetLibraryParts().At(libPart->index) == nullptr) return APIERR_BADINDEX;
    ParamList list;
    if (!ParamsFromHandle(addPars, list) || !ValidDefaults(list)) return APIERR_BADPARS;
    *sectionHdl = ParamSectionToHandle(*a, *b, API_LibPartDetails{}, list);
    return *sectionHdl != nullptr ? NoError : APIERR_MEMFULL;
}

// Changes the caller's handle in place. Only the head is copied out and back, so the parameters
// behind it and the handle's size stay as they are.
GSErrCode Impl::ACAPI_LibPart_SetDetails_ParamDef(const API_LibPart* libPart, GSHandle paramHdl,
                                                  const API_LibPartDetails* details)
{
    if (libPart == nullptr || details == nullptr || paramHdl == nullptr) return APIERR_BADPARS;
    if (static_cast<size_t>(BMGetHandleSize(paramHdl)) < sizeof(ParamSectionHead)) return APIERR_BADPARS;
    ParamSectionHead head{};
    std::memcpy(&head, *paramHdl, sizeof head);
    if (head.magic != kParamSectionMagic) return APIERR_BADPARS;
    head.details = *details;
    std::memcpy(*paramHdl, &head, sizeof head);
    return NoError;
}

// The parameter section exists for every part and is built afresh on each call, so changing the
// returned handle does not touch the part. A script must have been stored before.
GSErrCode Impl::ACAPI_LibPart_GetSection(Int32 libInd, API_LibPartSection* section, GSHandle* sectionHdl,
                                         GS::UniString* sectionStr)
{
    if (section == nullptr || sectionHdl == nullptr) return APIERR_BADPARS;
    *sectionHdl = nullptr;
    const SimLibPart* part = GetLibraryParts().At(libInd);
    if (part == nullptr) return APIERR_BADINDEX;
    const SimLibPartSections* own = GetLibPartSections().Find(libInd);
    if (section->sectType == API_SectParamDef) {
        const API_LibPartDetails details = own != nullptr ? own->details : API_LibPartDetails{};
        *sectionHdl = ParamSectionToHandle(part->a, part->b, details, part->defaults);
        return *sectionHdl != nullptr ? NoError : APIERR_MEMFULL;
    }
    if (own == nullptr) return APIERR_NOLIBSECT;
    auto it = own->scripts.find({section->sectType, section->subIdent});
    if (it == own->scripts.end()) return APIERR_NOLIBSECT;
    *sectionHdl = TextHandle(it->second);
    // Filled for scripts only; for the parameter section the caller's string keeps its old
    // content.
    if (sectionStr != nullptr) *sectionStr = it->second;
    return *sectionHdl != nullptr ? NoError : APIERR_MEMFULL;
}

GSErrCode Impl::ACAPI_LibPart_UpdateSection(Int32 libInd, const API_LibPartSection* section, GSHandle sectionHdl,
                                            GS::UniString* sectionStr)
{
    return WriteSection(libInd, section, sectionHdl, sectionStr, false);
}

GSErrCode Impl::ACAPI_LibPart_AddSection(Int32 libInd, const API_LibPartSection* section, GSHandle sectionHdl,
                                         GS::UniString* sectionStr)
{
    return WriteSection(libInd, section, sectionHdl, sectionStr, true);
}

}  // namespace Sim
