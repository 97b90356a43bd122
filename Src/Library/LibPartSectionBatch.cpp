#include "LibPartSectionBatch.hpp"

#include "Attributes/AttributeHandler.hpp"
#include "Bim/GdlParamImport.hpp"
#include "Library/GdlScriptText.hpp"
#include "Library/LibPartParamValues.hpp"
#include "Pellam/Base/Log.hpp"

#include "GS/MemoryHandle.hpp"

#include <cstring>

namespace {

// A part's parameter list as the host hands it over: the records' array handles
// and the list itself are released on every path.
struct ParamListGuard {
    ~ParamListGuard() { ReleaseParamList(params); }
    API_AddParType** params = nullptr;
};

const char* SectionName(GSType type)
{
    if (type == API_SectParamDef) return "PARD";
    if (type == API_SectVLScript) return "VLSC";
    if (type == API_Sect1DScript) return "1DSC";
    return "UISC";
}

GSErrCode Failed(const char* call, GSErrCode err)
{
    Log("Error: %s: %s", call, GetErrorName(err));
    return err;
}

std::string Utf8(const GS::UniString& text) { return text.ToCStr(GS::CC_UTF8); }

// The builders share one signature, so that PrepareScript can take any of them as a function
// pointer and learn through ok whether the old script could be rewritten.
std::string BuildParameterScript(const std::string& old, const ParameterScriptLines& lines, bool& ok)
{
    std::string out;
    ok = GdlScript::RewriteParameterScript(old, lines.valueLists, out);
    return out;
}

std::string BuildMasterScript(const std::string& old, const ParameterScriptLines& lines, bool& ok)
{
    std::string out;
    ok = GdlScript::RewriteMasterScript(old, lines.pages, lines.tabs, lines.generals, out);
    return out;
}

// The old script is ignored: this section is replaced whole, so it cannot be refused over its
// markers as the two others can.
std::string BuildUserInterfaceScript(const std::string&, const ParameterScriptLines&, bool& ok)
{
    ok = true;
    return GdlScript::UserInterfaceScript();
}

}  // namespace

LibPartSectionBatch::~LibPartSectionBatch()
{
    // Section has no destructor that frees handles, so copies made while the vector grows do no
    // harm and this loop is the one place that releases them.
    for (Section& s : sections) {
        BMKillHandle(&s.oldData);
        BMKillHandle(&s.newData);
    }
}

GSErrCode LibPartSectionBatch::PrepareDefaults(const Bim::ObjectInfo& info)
{
    API_LibPartDetails details;
    std::memset(&details, 0, sizeof details);
    // The details are read from the part here and put into the new 'PARD' data further down,
    // before that data is queued for writing.
    if (GSErrCode err = ACAPI_LibPart_GetDetails(libInd, &details)) return Failed("ACAPI_LibPart_GetDetails", err);
    double a = 0.0;
    double b = 0.0;
    Int32 count = 0;
    ParamListGuard list;
    if (GSErrCode err = ACAPI_LibPart_GetParams(libInd, &a, &b, &count, &list.params))
        return Failed("ACAPI_LibPart_GetParams", err);
    API_LibPart part;
    std::memset(&part, 0, sizeof part);
    part.index = libInd;
    if (GSErrCode err = ACAPI_LibPart_Get(&part)) return Failed("ACAPI_LibPart_Get", err);

    const AttributeHandler handler;
    if (GSErrCode err = ImportGdlParameters(list.params, count, info, handler)) return err;

    Section section;
    section.header.sectType = API_SectParamDef;
    // The section joins the vector before its handles are filled, so the destructor frees them
    // even when a later call fails. The reference stays valid because nothing else is pushed in
    // this method.
    sections.push_back(section);
    Section& pard = sections.back();
    if (GSErrCode err = ACAPI_LibPart_GetSect_ParamDef(&part, list.params, &a, &b, nullptr, &pard.newData))
        return Failed("ACAPI_LibPart_GetSect_ParamDef", err);
    if (GSErrCode err = ACAPI_LibPart_SetDetails_ParamDef(&part, pard.newData, &details))
        return Failed("ACAPI_LibPart_SetDetails_ParamDef", err);
    if (GSErrCode err = ACAPI_LibPart_GetSection(libInd, &pard.header, &pard.oldData, nullptr))
        return Failed("ACAPI_LibPart_GetSection", err);
    return NoError;
}

GSErrCode LibPartSectionBatch::PrepareScript(GSType type,
                                             std::string (*build)(const std::string&, const ParameterScriptLines&, bool&),
                                             const ParameterScriptLines& lines)
{
    sections.push_back(Section());
    Section& s = sections.back();
    s.header.sectType = type;
    s.isScript = true;
    const GSErrCode err = ACAPI_LibPart_GetSection(libInd, &s.header, &s.oldData, &s.oldText);
    // A part without this script is no error: the builder starts from an empty text, and existed
    // tells Write to add the section instead of updating it.
    if (err == APIERR_NOLIBSECT) {
        s.existed = false;
        s.oldText = GS::UniString();
    } else if (err != NoError) {
        return Failed("ACAPI_LibPart_GetSection", err);
    }
    bool ok = false;
    const std::string text = build(Utf8(s.oldText), lines, ok);
    if (!ok) {
        Log("Error: the '%s' script of the library part holds its markers only in part; nothing is written",
            SectionName(type));
        return APIERR_COMMANDFAILED;
    }
    s.newText = GS::UniString(text, GS::CC_UTF8);
    return NoError;
}

GSErrCode LibPartSectionBatch::PrepareScripts(const ParameterScriptLines& lines)
{
    if (GSErrCode err = PrepareScript(API_SectVLScript, &BuildParameterScript, lines)) return err;
    if (GSErrCode err = PrepareScript(API_Sect1DScript, &BuildMasterScript, lines)) return err;
    return PrepareScript(API_SectUIScript, &BuildUserInterfaceScript, lines);
}

GSErrCode LibPartSectionBatch::Write(Section& s, bool restoring)
{
    GS::UniString text = restoring ? s.oldText : s.newText;
    if (!s.isScript) {
        GSHandle data = restoring ? s.oldData : s.newData;
        return ACAPI_LibPart_UpdateSection(libInd, &s.header, data, nullptr);
    }
    // A section created by this batch stays, emptied, when its writing is undone.
    if (!s.existed && !restoring) return ACAPI_LibPart_AddSection(libInd, &s.header, nullptr, &text);
    return ACAPI_LibPart_UpdateSection(libInd, &s.header, s.oldData, &text);
}

GSErrCode LibPartSectionBatch::Commit()
{
    for (size_t i = 0; i < sections.size(); ++i) {
        const GSErrCode err = Write(sections[i], false);
        if (err == NoError) continue;
        Log("Error: writing the '%s' section of the library part failed: %s", SectionName(sections[i].header.sectType),
            GetErrorName(err));
        // Undoing starts below the failed section and runs backwards: for i = 2 it restores 1,
        // then 0, and for i = 0 nothing. A section that cannot be restored is logged and the loop
        // goes on; the caller still gets the error of the failed write.
        for (size_t j = i; j-- > 0;)
            if (GSErrCode undo = Write(sections[j], true))
                Log("Error: the '%s' section of the library part could not be restored: %s",
                    SectionName(sections[j].header.sectType), GetErrorName(undo));
        return err;
    }
    return NoError;
}
