// The new sections of one library part, all read and built before any is
// written: the default parameter values ('PARD') and the parameter, master and
// user-interface scripts. Writing goes in that order; when a write fails, the
// sections written before it get their old content back.
#pragma once
#include "Library/ParameterDefinitions.hpp"

#include "Api/ACAPI.hpp"

#include <vector>

class LibPartSectionBatch {
public:
    explicit LibPartSectionBatch(Int32 libInd) : libInd(libInd) {}
    ~LibPartSectionBatch();
    LibPartSectionBatch(const LibPartSectionBatch&) = delete;
    LibPartSectionBatch& operator=(const LibPartSectionBatch&) = delete;

    // The whole parameter table as the part's defaults (new parameters appended);
    // values read from the host go back as they are. A host error is returned.
    GSErrCode PrepareDefaults(const Bim::ObjectInfo& info);
    // The three scripts with the request's lines; a section the part lacks is
    // created. APIERR_COMMANDFAILED when a script holds its markers only in part.
    GSErrCode PrepareScripts(const ParameterScriptLines& lines);
    GSErrCode Commit();

private:
    struct Section {
        API_LibPartSection header{};
        bool isScript = false;
        bool existed = true;
        GSHandle oldData = nullptr;  // as read; a script's handle is written back with its new text
        GSHandle newData = nullptr;  // 'PARD' only
        GS::UniString oldText;
        GS::UniString newText;
    };
    GSErrCode Write(Section& section, bool restoring);
    GSErrCode PrepareScript(GSType type, std::string (*build)(const std::string&, const ParameterScriptLines&, bool&),
                            const ParameterScriptLines& lines);

    Int32 libInd;
    std::vector<Section> sections;
};
