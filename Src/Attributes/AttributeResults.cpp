#include "AttributeResults.hpp"

#include "AttributeText.hpp"
#include "Pellam/Base/Log.hpp"

#include <string>

AddonResult Refuse(const char* line, RequestStatus status)
{
    ReportVerbose(line);
    return status;
}

AddonResult LogCreateResult(GSErrCode err, const CreateLines& lines, const GS::UniString& name,
                            std::optional<Int32> senderId, API_AttributeIndex index)
{
    const std::string target = senderId ? "#" + std::to_string(*senderId) + " -> " + std::to_string(IndexValue(index))
                                        : "#" + std::to_string(IndexValue(index));
    const std::string text = LogText(name);
    if (err == APIERR_ATTREXIST) {
        Log("Warning: %s is exist: '%s' %s", lines.kind, text.c_str(), target.c_str());
        if (!lines.successAfterExists) return Status::OK;
    } else if (err != NoError) {
        Log("Error: ACAPI_Attribute_Create: %s", GetErrorName(err));
        return Status::Attribute;
    }
    Log("Info: %s %s success: '%s' %s", lines.kind, lines.verb, text.c_str(), target.c_str());
    return Status::OK;
}
