#include "LibraryParts.hpp"

#include "HostFunctions.hpp"

#include "IO/Location.hpp"

#include <algorithm>
#include <cstring>

namespace Sim {

namespace {

// Capacity counts units with the closing zero included, so a field of 256 keeps at most 255 and a
// longer text is cut. It must be at least 1, or the subtraction wraps.
void CopyUnits(char16_t* target, size_t capacity, const GS::UniString& text)
{
    const std::u16string& units = text.Units();
    const size_t n = std::min(units.size(), capacity - 1);
    std::memcpy(target, units.data(), n * sizeof(char16_t));
    target[n] = u'\0';
}

void CopyBytes(char* target, size_t capacity, const std::string& text)
{
    const size_t n = std::min(text.size(), capacity - 1);
    std::memcpy(target, text.data(), n);
    target[n] = '\0';
}

// The main GUID of a unique-id text: its first 38 characters, braces included.
GS::Guid MainGuidOf(const char* unID, size_t capacity)
{
    // Bounded by the field's size, so an id that fills its field without a closing zero is not
    // read past the end.
    const std::string text(unID, strnlen(unID, capacity));
    return GS::Guid(text.substr(0, 38).c_str());
}

GS::UniString BoundedUnits(const char16_t* text, size_t capacity)
{
    size_t n = 0;
    while (n < capacity && text[n] != u'\0') ++n;
    return GS::UniString(std::u16string(text, n));
}

}  // namespace

// Carries the same main GUID as GeneralObjectPart; change both together, or a search by this id no
// longer finds that part.
const char* const kGeneralObjectUnID =
    "{103E8D2C-8230-42E1-9597-46F84CCE28C0}-{00000000-0000-0000-0000-000000000000}";

SimLibPart GeneralObjectPart()
{
    SimLibPart part;
    part.type = APILib_ObjectID;
    part.name = GS::UniString("General GDL Object", GS::CC_UTF8);
    part.fileName = GS::UniString("General GDL Object.gsm", GS::CC_UTF8);
    part.mainGuid = GS::Guid("103E8D2C-8230-42E1-9597-46F84CCE28C0");
    // Keeps the part out of searches that ask for placeable parts only.
    part.isPlaceable = false;
    return part;
}

// The main GUID stands first and in braces because MainGuidOf cuts it from the start of the text.
std::string UniqueIdText(const GS::Guid& main, const GS::Guid& revision)
{
    return "{" + main.ToString() + "}-{" + revision.ToString() + "}";
}

LibraryPartStore& GetLibraryParts() { return Current().Get<LibraryPartStore>(); }

Int32 LibraryPartStore::Add(const SimLibPart& part)
{
    parts.push_back(part);
    // Taken after the push, so the first part gets index 1 and 0 stays free to mean not found.
    const Int32 index = static_cast<Int32>(parts.size());
    byMainGuid.emplace(part.mainGuid.ToString(), index);  // the first part of a GUID is the one found
    byName.emplace(part.name, index);                     // and of a name
    return index;
}

const SimLibPart* LibraryPartStore::At(Int32 index) const
{
    if (index < 1 || index > Count()) return nullptr;
    return &parts[static_cast<size_t>(index - 1)];
}

// Shares the range check of the const version; casting const away is allowed because this store
// itself is not const here.
SimLibPart* LibraryPartStore::At(Int32 index)
{
    return const_cast<SimLibPart*>(static_cast<const LibraryPartStore*>(this)->At(index));
}

Int32 LibraryPartStore::FindByMainGuid(const GS::Guid& main) const
{
    // The key is the GUID's own text form, as in Add, so the letter case in which a caller wrote
    // the id does not matter.
    auto it = byMainGuid.find(main.ToString());
    return it == byMainGuid.end() ? 0 : it->second;
}

Int32 LibraryPartStore::FindByName(const GS::UniString& name) const
{
    auto it = byName.find(name);
    return it == byName.end() ? 0 : it->second;
}

void LibraryPartStore::FillRecord(Int32 index, API_LibPart& record) const
{
    const SimLibPart& part = *At(index);
    IO::Location* location = record.location;
    std::memset(&record, 0, sizeof record);
    record.index = index;
    record.typeID = part.type;
    CopyUnits(record.docuUName, sizeof record.docuUName / sizeof(char16_t), part.name);
    CopyUnits(record.fileUName, sizeof record.fileUName / sizeof(char16_t), part.fileName);
    CopyBytes(record.ownUnID, sizeof record.ownUnID, UniqueIdText(part.mainGuid, part.revisionGuid));
    if (!part.parentUnIdText.empty())
        CopyBytes(record.parentUnID, sizeof record.parentUnID, part.parentUnIdText);
    else if (!part.parentMainGuid.IsNull())
        CopyBytes(record.parentUnID, sizeof record.parentUnID,
                  UniqueIdText(part.parentMainGuid, part.parentRevisionGuid));
    record.isPlaceable = part.isPlaceable;
    record.location = location;
    if (location != nullptr) *location = IO::Location(part.filePath);
}

GSErrCode Impl::ACAPI_LibPart_Get(API_LibPart* libPart)
{
    if (libPart == nullptr) return APIERR_BADPARS;
    const LibraryPartStore& store = GetLibraryParts();
    if (store.At(libPart->index) == nullptr) return APIERR_BADINDEX;
    store.FillRecord(libPart->index, *libPart);
    return NoError;
}

// By the main GUID of the record's own unique id (the revision is not compared);
// a record without a unique id, by its name.
GSErrCode Impl::ACAPI_LibPart_Search(API_LibPart* ancestor, bool, bool onlyPlaceable)
{
    if (ancestor == nullptr) return APIERR_BADPARS;
    const LibraryPartStore& store = GetLibraryParts();
    Int32 index = 0;
    // The name counts only when the id is empty; an id that finds nothing does not fall back to
    // the name.
    if (ancestor->ownUnID[0] == '\0') {
        const GS::UniString name = BoundedUnits(ancestor->docuUName, sizeof ancestor->docuUName / sizeof(char16_t));
        if (name.IsEmpty()) return APIERR_BADPARS;
        index = store.FindByName(name);
    } else {
        const GS::Guid main = MainGuidOf(ancestor->ownUnID, sizeof ancestor->ownUnID);
        if (main.IsNull()) return APIERR_BADPARS;
        index = store.FindByMainGuid(main);
    }
    // The index is tested first because At gives null for 0. A part that exists but is not
    // placeable gets the same error as one that is not there.
    if (index == 0 || (onlyPlaceable && !store.At(index)->isPlaceable)) return APIERR_BADNAME;
    store.FillRecord(index, *ancestor);
    return NoError;
}

GSErrCode Impl::ACAPI_LibPart_GetParams(Int32 libInd, double* a, double* b, Int32* addParNum, API_AddParType*** addPars)
{
    if (addParNum == nullptr || addPars == nullptr) return APIERR_BADPARS;
    const SimLibPart* part = GetLibraryParts().At(libInd);
    if (part == nullptr) return APIERR_BADINDEX;
    API_AddParType** handle = ParamsToHandle(part->defaults);
    // A null handle is a failure only when there are parameters to hand over. The test comes
    // before the results are written, so they stay untouched on an error.
    if (handle == nullptr && !part->defaults.params.empty()) return APIERR_MEMFULL;
    if (a != nullptr) *a = part->a;
    if (b != nullptr) *b = part->b;
    *addParNum = static_cast<Int32>(part->defaults.params.size());
    *addPars = handle;
    return NoError;
}

// Two unique ids name the same part when their main GUIDs agree (in either letter case).
GSErrCode Impl::ACAPI_LibPart_CompareUnIDs(const char* unID1, const char* unID2)
{
    if (unID1 == nullptr || unID2 == nullptr) return APIERR_BADPARS;
    const GS::Guid first = MainGuidOf(unID1, API_UniqueIDLen);
    const GS::Guid second = MainGuidOf(unID2, API_UniqueIDLen);
    if (first.IsNull() || second.IsNull()) return APIERR_BADPARS;
    return first == second ? NoError : APIERR_NOTEQUALMAIN;
}

// A part is a subtype of an ancestor when the ancestor is the part itself or one
// of its parents, followed through the library's parts by main GUID.
GSErrCode Impl::ACAPI_LibPart_CheckSubtypeOf(const char* unID, const char* ancestorUnID)
{
    if (unID == nullptr || ancestorUnID == nullptr) return APIERR_BADPARS;
    const GS::Guid ancestor = MainGuidOf(ancestorUnID, API_UniqueIDLen);
    GS::Guid current = MainGuidOf(unID, API_UniqueIDLen);
    if (ancestor.IsNull() || current.IsNull()) return APIERR_BADPARS;
    const LibraryPartStore& store = GetLibraryParts();
    // The step limit ends the walk when parents form a ring, such as A under B under A. Using "<="
    // leaves one check more than there are parts: a chain through 2 parts to a parent outside the
    // library needs 3.
    for (Int32 steps = 0; steps <= store.Count() && !current.IsNull(); ++steps) {
        // Compared before the lookup, so an ancestor that is named as a parent but not loaded
        // still matches, as does an unloaded part compared with itself.
        if (current == ancestor) return NoError;
        const Int32 index = store.FindByMainGuid(current);
        if (index == 0) break;
        current = store.At(index)->parentMainGuid;
    }
    return APIERR_NOTSUBTYPEOF;
}

}  // namespace Sim

#include "Elements.hpp"

namespace Sim {

// An index that names no part does not stop the creation: the element keeps that index and gets no
// parameters.
API_Guid CreateLibPartElement(API_ElemTypeID type, Int32 libInd)
{
    const SimLibPart* part = GetLibraryParts().At(libInd);
    return CreateLibPartElement(type, libInd, part != nullptr ? part->defaults : ParamList{});
}

API_Guid CreateLibPartElement(API_ElemTypeID type, Int32 libInd, const ParamList& params)
{
    API_Element record{};
    record.header.typeID = type;
    record.header.layer = ACAPI_MakeAttributeIndex(1);
    // Windows and doors keep their part index in the opening data, and doors are written through
    // the window member too. Any other type is treated as an object.
    if (type == API_WindowID || type == API_DoorID) record.window.openingBase.libInd = libInd;
    else record.object.libInd = libInd;
    ElementMemoData memo;
    // The parameters travel in the memo, not in the record, so both must go to Create together.
    memo.SetParams(params);
    return GetElements().Create(record, memo);
}

}  // namespace Sim
