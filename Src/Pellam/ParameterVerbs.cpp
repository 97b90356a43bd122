// CREATE-PARAMETER, UPDATE-PARAMETER, CREATE-PARAMETERS and UPDATE-PARAMETERS:
// parameter definitions and their script lines written into the library part of
// the one selected window, door or object.
#include "Bim/LibPartRead.hpp"
#include "Library/LibPartSectionBatch.hpp"
#include "Library/ParameterDefinitions.hpp"
#include "Pellam/Base/Log.hpp"
#include "SelectedLibPartElement.hpp"
#include "VerbSteps.hpp"

#include <vector>

namespace {

// The definitions of the request: one object for the singular verbs, the
// elements of an array for the plural ones.
std::vector<const Json::Value*> Definitions(const RequestContext& context, Json::Value& request,
                                            Json::Value& commandParameters)
{
    std::vector<const Json::Value*> definitions;
    // The returned pointers point into this value, which belongs to the caller, so it must outlive
    // the list and stay unchanged while the list is in use.
    commandParameters = Member(request, "commandParameters");
    if (!commandParameters.isObject()) return definitions;
    const Json::Value& given = commandParameters["familyParameterInformations"];
    const bool plural = context.verb == "CREATE-PARAMETERS" || context.verb == "UPDATE-PARAMETERS";
    // A shape that does not fit the verb gives an empty list: an array sent with CREATE-PARAMETER
    // yields nothing, while an array of three sent with CREATE-PARAMETERS yields three pointers.
    if (!plural && given.isObject()) definitions.push_back(&given);
    if (plural && given.isArray())
        for (Json::ArrayIndex i = 0; i < given.size(); ++i) definitions.push_back(&given[i]);
    return definitions;
}

// Puts the same status into the reply and the return value, so the two cannot differ.
RequestStatus Refused(RequestStatus status, std::string& response)
{
    response = GetStatusJSON(status);
    return status;
}

}  // namespace

RequestStatus RunWriteParameterDefinitions(const RequestContext& context, Json::Value& request,
                                           std::string& response)
{
    API_Element element{};
    if (GetSingleSelectedLibPartElement(element) != NoError) {
        ShowAlert("Exactly one object need to be selected!");
        return Status::Selection;
    }
    Bim::ObjectInfo info;
    if (ReadObjectInfoOfElement(element, info) != NoError) return Refused(Status::LibPart, response);

    Json::Value commandParameters;
    const std::vector<const Json::Value*> definitions = Definitions(context, request, commandParameters);
    if (const RequestStatus status = CheckFamilyParameterInformations(definitions, info); status != Status::OK)
        return Refused(status, response);

    ParameterScriptLines lines;
    for (const Json::Value* definition : definitions) {
        ParameterDefinitionLines one;
        ParseFamilyParameterInformation(*definition, info, lines.tabTitles, lines.variables, one);
        AppendDefinitionLines(one, lines);
    }

    LibPartSectionBatch batch(GetLibPartIndex(element));
    GSErrCode err = batch.PrepareDefaults(info);
    if (err == NoError) err = batch.PrepareScripts(lines);
    if (err == NoError) err = batch.Commit();
    if (err != NoError) return Refused(Status::LibPart, response);
    return Status::OK;
}
