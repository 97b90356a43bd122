// The verbs that read or change the building model as a whole: each runs one
// model command, destroyed before the answer is given.
#include "Command.hpp"
#include "VerbSteps.hpp"

namespace {

using CommandMethod = RequestStatus (Command::*)();

// A status 0 answers with the command's document (or nothing); any other status with its status reply.
RequestStatus RunCommand(Command& command, CommandMethod method, bool answersDocument, std::string& response)
{
    const RequestStatus status = (command.*method)();
    response = status != Status::OK ? GetStatusJSON(status) : answersDocument ? command.TakeResultText() : std::string();
    return status;
}

}  // namespace

RequestStatus RunExportProject(const RequestContext&, Json::Value&, std::string& response)
{
    Command command;
    return RunCommand(command, &Command::Export, true, response);
}

RequestStatus RunImportProject(const RequestContext&, Json::Value& request, std::string& response)
{
    Command command(std::move(request));
    return RunCommand(command, &Command::Import, false, response);
}

RequestStatus RunUpdateProject(const RequestContext&, Json::Value& request, std::string& response)
{
    Command command(std::move(request));
    return RunCommand(command, &Command::Update, false, response);
}

RequestStatus RunGetMetaInfo(const RequestContext&, Json::Value&, std::string& response)
{
    Command command;
    return RunCommand(command, &Command::GetMeta, true, response);
}

RequestStatus RunSetMetaInfo(const RequestContext&, Json::Value& request, std::string& response)
{
    Command command(std::move(request));
    return RunCommand(command, &Command::SetMeta, false, response);
}
