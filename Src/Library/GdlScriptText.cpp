#include "GdlScriptText.hpp"

#include <cctype>
#include <initializer_list>

namespace GdlScript {

// These texts are both written and later searched for; if one changes, scripts written with the
// old text are no longer recognised. kVariableDefinitionsStart is also the beginning of
// kVariableDefinitionsEnd, so a search for it must include the line end.
const char* const kStartMarker = "!!!!!!! vesk Defined Section - please do not touch";
const char* const kVariableDefinitionsStart = "!!!!!!! vesk Variable Definitions";
const char* const kVariableDefinitionsEnd = "!!!!!!! vesk Variable Definitions END";
const char* const kEndMarker = "!!!!!!! vesk Defined Section END";
const char* const kLineEnd = "\r\n";

namespace {

struct Line {
    int tabs;
    std::string text;
};

// Each line gets its tabs in front and CR LF behind: {2, "next u"} gives two tabs, the text and CR
// LF, and {0, ""} a bare line end.
std::string Lines(std::initializer_list<Line> lines)
{
    std::string out;
    for (const Line& line : lines) {
        out.append(static_cast<size_t>(line.tabs), '\t');
        out += line.text;
        out += kLineEnd;
    }
    return out;
}

std::string Stars(const char* head, size_t count) { return std::string(head) + std::string(count, '*'); }
std::string Rule(char c) { return "!" + std::string(77, c); }

// Where the line holding pos ends, its line end included.
size_t AfterLineEnd(const std::string& text, size_t pos)
{
    // In "ab\r\ncd" from 0 the CR is at 2 and the result is 4; a lone CR or LF counts as one
    // character, and a last line without an end gives the text's size.
    const size_t cr = text.find_first_of("\r\n", pos);
    if (cr == std::string::npos) return text.size();
    if (text[cr] == '\r' && cr + 1 < text.size() && text[cr + 1] == '\n') return cr + 2;
    return cr + 1;
}

// The first occurrence of the text at the start of a line, from pos on: marker
// texts inside a written line (a label, a value text) are never taken for markers.
size_t FindAtLineStart(const std::string& text, const std::string& what, size_t pos)
{
    for (size_t at = text.find(what, pos); at != std::string::npos; at = text.find(what, at + 1))
        if (at == 0 || text[at - 1] == '\n' || text[at - 1] == '\r') return at;
    return std::string::npos;
}

std::string Lower(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool IsOneOf(const std::string& lowerName, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (lowerName == Lower(name)) return true;
    return false;
}

}  // namespace

std::string ReservedNameReason(const std::string& name)
{
    const std::string lower = Lower(name);
    if (IsOneOf(lower, {"UnID", "EPS", "uiCustPageName", "ShowPictString", "nId", "sUIPagePars", "sPictNames",
                        "sUITabs", "iUITabType", "iGenParams"}))
        return "a variable of the master script's block";
    if (lower.compare(0, 5, "glob_") == 0) return "a global variable";
    if (IsOneOf(lower, {"if", "then", "else", "endif", "for", "to", "step", "next", "do", "while", "endwhile",
                        "repeat", "until", "goto", "gosub", "return", "end", "exit", "break", "continue", "call",
                        "dim", "and", "or", "not", "mod", "exor"}))
        return "a keyword";
    if (IsOneOf(lower, {"parameters", "values", "vardim1", "abs", "ui_dialog", "ui_current_page", "ui_page",
                        "ui_outfield", "ui_infield", "ui_tooltip", "ui_pict", "ui_separator", "ui_listfield",
                        "ui_listitem"}))
        return "a command or function of the scripts";
    return "";
}

std::string ParameterScriptBlock(const std::string& valueLists)
{
    std::string out = Lines({{0, ""},
                             {0, kStartMarker},
                             {0, Stars("!!!!!!!", 110)},
                             {0, kVariableDefinitionsStart}});
    // The lists go in verbatim. A non-empty text must bring its own final line end, or the end
    // marker lands mid-line and RewriteParameterScript refuses the script next time.
    out += valueLists;
    // The first rule clears every entry of Tolv_ParamPict once two are on: with [1, 0, 1]
    // CheckedIn reaches 2 at u = 3 and all three become 0. The second fills up new entries: 3
    // entries against 5 rows of sUIPagePars sets entries 4 and 5 to 0. EPS and sUIPagePars come
    // from the master block.
    out += Lines({
        {0, kVariableDefinitionsEnd},
        {0, Stars("!!!", 38)},
        {0, "!!!Static Rules and drives"},
        {0, Stars("!!!", 38)},
        {0, "if GLOB_MODPAR_NAME = \"Tolv_ParamPict\" then"},
        {1, "CheckedIn = 0"},
        {1, "for u = 1 to vardim1(Tolv_ParamPict)"},
        {2, "if ABS(Tolv_ParamPict[u] - 1) < EPS then CheckedIn = CheckedIn + 1"},
        {2, "if CheckedIn > 1.5 then u = vardim1(Tolv_ParamPict)"},
        {1, "next u"},
        {1, "if CheckedIn > 1.5 then"},
        {2, "for u = 1 to vardim1(Tolv_ParamPict)"},
        {3, "Tolv_ParamPict[u] = 0"},
        {2, "next u"},
        {2, "parameters Tolv_ParamPict = Tolv_ParamPict"},
        {1, "endif"},
        {0, "endif"},
        {0, "if vardim1(sUIPagePars) > vardim1(Tolv_ParamPict) then"},
        {1, "for u = vardim1(Tolv_ParamPict) + 1 to vardim1(sUIPagePars)"},
        {2, "Tolv_ParamPict[u] = 0"},
        {1, "next u"},
        {1, "parameters Tolv_ParamPict = Tolv_ParamPict"},
        {0, "endif"},
        {0, Stars("!!!!!!!", 110)},
        {0, kEndMarker},
    });
    return out;
}

std::string MasterScriptBlock(const std::string& pages, const std::string& tabs, const std::string& generals)
{
    std::string out = Lines({{0, ""},
                             {0, kStartMarker},
                             {0, Stars("!!!!!!!", 110)},
                             {0, "UnID = 1"},
                             {0, "EPS = 0.001"},
                             {0, "uiCustPageName = `Custom Object Settings`"},
                             {0, "ShowPictString = `Show Picture`"},
                             {0, "!!!!!!************************** Parameters for UI"},
                             {0, "nId = 1"},
                             {0, "dim sUIPagePars[][2]"},
                             {0, "dim sPictNames[]"}});
    // The arrays a fragment fills are declared before it, and nId goes back to 1 before each
    // fragment, so each can number its rows from 1.
    out += pages;
    out += Lines({{0, "nId = 1"}, {0, "dim sUITabs[][2]"}, {0, "dim iUITabType[]"}});
    out += tabs;
    out += Lines({{0, "!!!!!!************************** Parameters for Generic Tab"},
                  {0, "nId = 1"},
                  {0, "dim iGenParams[][2]"}});
    out += generals;
    out += Lines({{0, Stars("!!!!!!!", 110)}, {0, kEndMarker}});
    return out;
}

// The main part opens one page per entry of iUITabType and jumps to a subroutine by type, 1 or 2;
// another type leaves the page without fields. Each row of iGenParams pairs a tab number with a
// row of sUIPagePars, and both subroutines walk it to find their tab's parameters. The "end" line
// stops the main part from running into the subroutines.
std::string UserInterfaceScript()
{
    // On a general page x2 is 320 - 140 = 180, so labels are 180 - 10 - 20 = 150 wide, and rows
    // start at 80 and advance by 19 + 2 = 21. Setting t to the array size ends the inner loop
    // after the match.
    return Lines({
        {0, kStartMarker},
        {0, Rule('-')},
        {0, "!Tabpage Structure Definition"},
        {0, Rule('-')},
        {0, "TABID_Root = -1"},
        {0, "idxTab = 1"},
        {0, Rule('-')},
        {0, "!Show current tabpages"},
        {0, Rule('-')},
        {0, "ui_dialog uiCustPageName"},
        {0, "ui_current_page gs_ui_current_page"},
        {0, "for j = 1 to vardim1(iUITabType)"},
        {1, "TABID = j"},
        {1, "ui_page TABID, TABID_Root, sUITabs[TABID][1], sUITabs[TABID][2]"},
        {1, "if iUITabType[TABID] = 1 then gosub \"GeneralPage\""},
        {1, "if iUITabType[TABID] = 2 then gosub \"ListingPage\""},
        {0, "next j"},
        {0, Rule('=')},
        {0, "end"},
        {0, Rule('=')},
        {0, Rule('-')},
        {0, "\"GeneralPage\":"},
        {0, Rule('-')},
        {0, "gosub \"HEADER\""},
        {0, "outfHeight = 15"},
        {0, "infHeight = 19"},
        {0, "infWidth = 140"},
        {0, "descWidth2 = 160"},
        {0, "infWidth2 = 100"},
        {0, "x3 = 320"},
        {0, "x1 = 10"},
        {0, "x2 = x3 - infWidth"},
        {0, "x22 = x3 - infWidth2"},
        {0, "descWidth = x2 - x1 - 5"},
        {0, "descWidth2 = x22 - x1 - 5"},
        {0, "dy0 = 80"},
        {0, "for u = 1 to vardim1(iGenParams)"},
        {1, "if TABID = iGenParams[u][1] then"},
        {2, "for t = 1 to vardim1(sUIPagePars)"},
        {3, "if t = iGenParams[u][2] then"},
        {4, "ui_outfield sUIPagePars[t][1], x1, dy0, x2 - x1 - 20, infHeight"},
        {4, "if sPictNames[t] <> \"\" then"},
        {5, "ui_infield{2} Tolv_ParamPict[t], x2 - 19, dy0 - 2, 16, infHeight UI_TOOLTIP ShowPictString"},
        {5, "if Tolv_ParamPict[t] > 0.5 then"},
        {6, "ui_pict sPictNames[t], 340, 80, 100, 160"},
        {6, "ui_separator 340, 80, 440, 240"},
        {5, "endif"},
        {4, "endif"},
        {4, "ui_infield sUIPagePars[t][2], x3 - infWidth, dy0 - 2, infWidth, infHeight"},
        {4, "dy0 = dy0 + infHeight + 2"},
        {4, "t = vardim1(sUIPagePars)"},
        {3, "endif"},
        {2, "next t"},
        {1, "endif"},
        {0, "next u"},
        {0, "return"},
        {0, Rule('-')},
        {0, "\"ListingPage\":"},
        {0, Rule('-')},
        {0, "gosub \"HEADER\""},
        {0, "listFieldID = TABID"},
        {0, "if vardim1(iGenParams) > 0.5 then"},
        {1, "ui_listfield listFieldID, 0, 60, 440, 266 - 66, 1"},
        {1, "itemID = 1"},
        {1, "for u = 1 to vardim1(iGenParams)"},
        {2, "if TABID = iGenParams[u][1] then"},
        {3, "for t = 1 to vardim1(sUIPagePars)"},
        {4, "if t = iGenParams[u][2] then"},
        {5, "ui_listitem itemID, listFieldID, sUIPagePars[t][2], 0, \"\", sUIPagePars[t][1]"},
        {5, "itemID = itemID + 1"},
        {5, "t = vardim1(sUIPagePars)"},
        {4, "endif"},
        {3, "next t"},
        {2, "endif"},
        {1, "next u"},
        {0, "endif"},
        {0, "return"},
        {0, Rule('-')},
        {0, "\"HEADER\":"},
        {0, Rule('-')},
        {0, "ui_pict \"manufacturer_logo\", 1, 1, 240, 50"},
        {0, "ui_pict \"tolvane_logo\", 241, 1, 200, 50"},
        {0, "ui_separator 2, 55, 440, 55"},
        {0, "return"},
    });
}

// With markers present only the value lists change: the static rules stay as the old script has
// them, so an edit to ParameterScriptBlock does not reach those scripts. Passing the same lists
// again gives the same text.
bool RewriteParameterScript(const std::string& old, const std::string& valueLists, std::string& out)
{
    const size_t start = old.find(kStartMarker);
    if (start == std::string::npos) {
        out = old + ParameterScriptBlock(valueLists);
        return true;
    }
    // The start line may end with CR LF or CR alone; the end marker is followed by CR.
    const std::string definitionsStart = kVariableDefinitionsStart;
    size_t afterStartLine = std::string::npos;
    // CR LF is tried first because the CR search would match it as well and drop the LF from the
    // start line.
    const size_t withCrLf = FindAtLineStart(old, definitionsStart + "\r\n", start);
    if (withCrLf != std::string::npos) {
        afterStartLine = withCrLf + definitionsStart.size() + 2;
    } else {
        const size_t withCr = FindAtLineStart(old, definitionsStart + "\r", start);
        if (withCr != std::string::npos) afterStartLine = withCr + definitionsStart.size() + 1;
    }
    if (afterStartLine == std::string::npos) return false;
    const size_t definitionsEnd = FindAtLineStart(old, std::string(kVariableDefinitionsEnd) + "\r", afterStartLine);
    if (definitionsEnd == std::string::npos) return false;
    out = old.substr(0, afterStartLine) + valueLists + old.substr(definitionsEnd);
    return true;
}

// Unlike the parameter script, the whole block is rebuilt here, so manual changes between the
// markers are lost.
bool RewriteMasterScript(const std::string& old, const std::string& pages, const std::string& tabs,
                         const std::string& generals, std::string& out)
{
    const std::string block = MasterScriptBlock(pages, tabs, generals);
    const size_t start = old.find(kStartMarker);
    if (start == std::string::npos) {
        out = block + old;
        return true;
    }
    const size_t startLine = FindAtLineStart(old, kStartMarker, start);
    if (startLine == std::string::npos) return false;
    const size_t end = FindAtLineStart(old, kEndMarker, startLine);
    if (end == std::string::npos) return false;
    // The block's leading line end stays in front of the start marker from the first run.
    const std::string renewed = block.substr(std::string(kLineEnd).size());
    // The old end marker's line end goes with it, since the renewed block ends with its own;
    // keeping it would add an empty line on every run.
    out = old.substr(0, startLine) + renewed + old.substr(AfterLineEnd(old, end));
    return true;
}

}  // namespace GdlScript
