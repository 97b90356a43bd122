// The script texts that the parameter verbs write into a library part: the
// marker-delimited block of the parameter script, the block in front of the
// master script and the whole user-interface script. Plain UTF-8 text in and
// out, every line ending with CR LF; nothing here talks to the host.
#pragma once
#include <string>

namespace GdlScript {

extern const char* const kStartMarker;
extern const char* const kVariableDefinitionsStart;
extern const char* const kVariableDefinitionsEnd;
extern const char* const kEndMarker;
extern const char* const kLineEnd;  // CR LF

// The block appended to a parameter script without markers (it begins with a line end).
std::string ParameterScriptBlock(const std::string& valueLists);
// The block put in front of a master script without markers (it begins with a line end).
std::string MasterScriptBlock(const std::string& pages, const std::string& tabs, const std::string& generals);
// The user-interface script, which replaces the old one whole.
std::string UserInterfaceScript();

// Why a parameter of this name would change what the scripts written here do
// ("" when it would not), compared without regard to letter case as the host's
// scripts compare names: a name the master block declares (it runs before every
// other script of the part and would override the parameter's value), a global
// variable (GLOB_...), a keyword, or a command or function the scripts call.
// Their local variables and the part's own parameters they read are no such names.
std::string ReservedNameReason(const std::string& name);

// The new parameter script: the block appended when the old text has no start
// marker; else the value lists between the variable-definition markers renewed and
// everything outside them kept. False (out untouched) when those markers are missing.
bool RewriteParameterScript(const std::string& old, const std::string& valueLists, std::string& out);
// The new master script: the block put in front when the old text has no start
// marker; else the block between the start and end markers renewed, everything
// outside kept. False (out untouched) when the end marker is missing.
bool RewriteMasterScript(const std::string& old, const std::string& pages, const std::string& tabs,
                         const std::string& generals, std::string& out);

}  // namespace GdlScript
