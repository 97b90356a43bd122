#include "LegacyUpdateBatch.hpp"

#include "Dispatcher.hpp"
#include "Pellam/Base/GdlParameterList.hpp"
#include "Pellam/Base/Log.hpp"
#include "Library/LibPartElementUpdate.hpp"
#include "Library/Download/LibraryDownload.hpp"

#include "GS/Exception.hpp"
#include "GS/TextHelpers.hpp"

#include <cstring>
#include <exception>

namespace {

const char kIdPiece[] = " archicadId: ";
// The element's id piece of the message holds at most 255 bytes before escaping.
constexpr USize kIdPieceMaxBytes = 255;

// The fallback stands in for an absent key only; a key that is present with null gives null and
// fails the caller's isString test.
Json::Value MemberOr(const Json::Value& object, const char* key, const char* fallback)
{
    return object.get(key, Json::Value(fallback));
}

// One item; appends its id piece to the message and gives its outcome's text.
// Success is the only outcome that does not count as an error.
const char* UpdateItem(const Json::Value& item, std::string& message, bool& failed)
{
    // Set first, so that each early return below counts as an error without saying so.
    failed = true;
    if (!item.isObject() && !item.isNull()) return " item is not an object";
    const Json::Value archicadId = Member(item, "archicadId");
    if (!archicadId.isString()) return " archicadId missing";
    const std::string guidText = archicadId.asString();
    std::string shown = guidText;
    // The label takes 13 bytes, which leaves 242 for the id, cut at a character boundary.
    GS::TruncateUtf8(shown, kIdPieceMaxBytes - (sizeof kIdPiece - 1));
    // Appended before the remaining checks, so that their failures name the element. The full
    // guidText, not the shortened copy, goes to the update.
    message += kIdPiece + GS::EscapeJsonString(shown);

    const Json::Value verb = Member(item, "verb");
    if (!verb.isString()) return " verb is missing";
    if (verb.asString() != "UPDATE") return " verb is not UPDATE";
    const Json::Value object = Member(item, "plainIntelligentObject");
    if (!object.isObject()) return " plainIntelligentObject is invalid";
    const Json::Value url = MemberOr(object, "url", "----");
    if (!url.isString()) return " url is invalid";
    const Json::Value elementName = MemberOr(object, "elementname", "----");
    if (!elementName.isString()) return " elementname is invalid";
    const Json::Value subcategory = MemberOr(object, "subcategory", "----");
    if (!subcategory.isString()) return " subcategory is invalid";

    // Runs before the attribute list is looked at: an item with a bad list has already had its
    // library loaded when it fails.
    if (!DownloadAndLoadLibrary(url.asString())) return " library download error";
    const Json::Value attributeList = Member(item, "attributeList");
    if (!attributeList.isArray()) return " attributeList is invalid";
    GS::Array<JsonGdlParameter> values;
    if (!ReadLegacyAttributeList(attributeList, values)) return " attributeList is invalid";

    // The C strings belong to the local values above, which live until the call returns.
    switch (UpdateLibPartElement(guidText.c_str(), elementName.asCString(), subcategory.asCString(), values)) {
        case Status::LibPart: return " library part error";
        case Status::ElementDatabase: return " element change failed";
        default: failed = false; return " element changed successfully";
    }
}

// An item that raises an exception fails alone; the batch goes on.
const char* UpdateItemGuarded(const Json::Value& item, std::string& message, bool& failed)
{
    std::string what;  // a copy: the exception is gone once its handler ends
    try {
        return UpdateItem(item, message, failed);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (const GS::GSException&) {
        what = "GS::Exception";
    } catch (...) {
        what = "an unknown exception";
    }
    // The reason goes to the verbose report alone; the answer carries just the general outcome
    // text.
    ReportVerbose(GS::FormatText(kLogLineMax, "Error: an UPDATE item failed with %s", what.c_str()).c_str());
    failed = true;
    return " element change failed";
}

}  // namespace

RequestStatus AnswerLegacyUpdateBatch(const Json::Value& items, std::string& response)
{
    if (items.empty()) {
        response = kStatusOK;
        return Status::OK;
    }
    std::string message = GS::FormatText(kLogLineMax, "%u object(s) in array", items.size());
    UInt64 errors = 0;
    for (Json::ArrayIndex i = 0; i < items.size(); ++i) {
        // Items are counted from 1. Two items may read: "2 object(s) in array, 1 object
        // archicadId: A element changed successfully, 2 object archicadId missing".
        message += GS::FormatText(kLogLineMax, ", %u object", i + 1);
        bool failed = true;
        const char* outcome = UpdateItemGuarded(items[i], message, failed);
        // The outcome has to follow the call, which may itself have added the id piece to the
        // message.
        message += outcome;
        if (failed) ++errors;
    }
    if (errors == 0) {
        response = kStatusOK;
        return Status::OK;
    }
    response = ErrorStatusText(message.c_str());
    return Status::RequestError;
}
