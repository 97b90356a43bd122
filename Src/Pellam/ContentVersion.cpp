#include "ContentVersion.hpp"

#include "Pellam/Base/ElementMemoGuard.hpp"
#include "GS/CharCompare.hpp"
#include "GS/MemoryHandle.hpp"
#include "GS/TextHelpers.hpp"
#include "Pellam/Base/Log.hpp"
#include "SelectedLibPartElement.hpp"

#include <cstring>

namespace {

constexpr UInt64 kContentMemoMask = 0x3FFFFFFFBFFFFFFFull;
const char kVersionName[] = "version";

}  // namespace

RequestStatus ContentVersionReply(std::string& response)
{
    API_Element element{};
    if (GetSingleSelectedLibPartElement(element) != NoError) {
        ShowAlert("Exactly one object need to be selected!");
        return Status::Selection;
    }

    ElementMemoGuard guard;
    if (ACAPI_Element_GetMemo(&element.header.guid, &guard.memo, kContentMemoMask) != NoError)
        return Status::ElementDatabase;

    std::string reply = "{ version: 0 }";
    if (guard.memo.params != nullptr) {
        // The handle stores no count, so it is derived from the sizes: a handle three times the
        // size of API_AddParType holds three parameters.
        const GSSize count = BMGetHandleSize(reinterpret_cast<GSHandle>(guard.memo.params)) /
                             static_cast<GSSize>(sizeof(API_AddParType));
        for (GSSize i = 0; i < count; ++i) {
            const API_AddParType& par = (*guard.memo.params)[i];
            // strnlen stops at the end of the field, so a name that fills it without a terminator
            // is not read past.
            const Int32 nameLength = static_cast<Int32>(strnlen(par.name, sizeof par.name));
            // 7 is the length of "version", and case is ignored, so "Version" matches too. The
            // loop runs on after a match; with several matches the last one gives the reply.
            if (CHCompareTexts(par.name, nameLength, kVersionName, 7, CHCaseInsensitive, GS::CC_Default) == 0)
                reply = "{" + GS::FormatText(0, "version: %f", par.value.real) + "}";
        }
    }
    response = reply;
    return Status::OK;
}
