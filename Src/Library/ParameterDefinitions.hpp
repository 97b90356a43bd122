// Parameter definitions of the parameter verbs: each definition enters the
// library part's parameter table and gives up to four GDL lines (value list,
// page line, tab line, general-parameter line).
#pragma once
#include "Bim/ObjectInfo.hpp"
#include "Pellam/Base/RequestStatus.hpp"

#include <json/json.h>

#include <string>
#include <vector>

// What all definitions of one request share: the tab titles in order of first
// use, the variable names in order (repeats kept) and the four accumulated texts,
// each line ending with CR LF.
struct ParameterScriptLines {
    std::vector<std::string> tabTitles;
    std::vector<std::string> variables;
    std::string valueLists;
    std::string pages;
    std::string tabs;
    std::string generals;
};

// The four lines of one definition, UTF-8, without line ends; empty when not given.
struct ParameterDefinitionLines {
    std::string valueList;
    std::string page;
    std::string tab;
    std::string general;
};

// Whether a name is a GDL identifier the host can hold: a letter, then letters,
// digits or '_', at most 31 bytes.
bool IsGdlIdentifier(const std::string& name);

// Checks the definitions before anything is changed: a text that would break the
// script (a backtick, a double quote, a line break or another control character
// where it is written between backticks), a name that is not a GDL identifier or
// that the scripts use themselves (GdlScript::ReservedNameReason), a new parameter without a known
// type, a value of the wrong JSON kind or one that does not fit the parameter's
// type. Each refusal writes one verbose line: Status::OK or Status::JsonFormat.
RequestStatus CheckFamilyParameterInformations(const std::vector<const Json::Value*>& definitions,
                                               const Bim::ObjectInfo& info);

// Enters one definition into the table and gives its lines: NoError, or
// APIERR_COMMANDFAILED when the group is not a text (no lines) or an EnumValues
// entry is malformed (the value list ends at the last good entry).
GSErrCode ParseFamilyParameterInformation(const Json::Value& definition, Bim::ObjectInfo& info,
                                          std::vector<std::string>& tabTitles, std::vector<std::string>& variables,
                                          ParameterDefinitionLines& lines);

// Appends each of the four lines, with CR LF, to its accumulated text (an empty
// line too).
void AppendDefinitionLines(const ParameterDefinitionLines& lines, ParameterScriptLines& texts);
