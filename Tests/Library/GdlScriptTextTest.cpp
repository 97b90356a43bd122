// The script texts of the parameter verbs as plain text: the blocks line by
// line, and rewriting that keeps everything outside the markers.
#include "Library/GdlScriptText.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace GdlScript;

// Checks the generated script texts and the functions that put them into existing scripts, all as
// plain strings without the host. SplitCrLf cuts a text at each CR LF and fails the test if
// anything is left after the last one, so the line tests also check the line endings. The rewrite
// tests take their expected text mostly from the same block functions, and so check where a block
// lands and what around it is kept. A refused rewrite returns false and leaves its output alone.
std::vector<std::string> SplitCrLf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", at)) {
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    EXPECT_EQ(at, text.size()) << "every line ends with CR LF";
    return lines;
}

const std::string kStars110(110, '*');
const std::string kStars38(38, '*');

TEST(GdlScriptText, ParameterScriptBlockLines)
{
    const std::vector<std::string> lines = SplitCrLf(ParameterScriptBlock("values{2} \"W\" 1, `A`\r\n"));
    // Stops the test on a wrong count, since the lines below are read by fixed index up to 29.
    ASSERT_EQ(lines.size(), 30u);
    // The block opens with a CR LF, which shows up as an empty first line.
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "!!!!!!! vesk Defined Section - please do not touch");
    EXPECT_EQ(lines[2], "!!!!!!!" + kStars110);
    EXPECT_EQ(lines[3], "!!!!!!! vesk Variable Definitions");
    EXPECT_EQ(lines[4], "values{2} \"W\" 1, `A`");
    EXPECT_EQ(lines[5], "!!!!!!! vesk Variable Definitions END");
    EXPECT_EQ(lines[6], "!!!" + kStars38);
    EXPECT_EQ(lines[7], "!!!Static Rules and drives");
    EXPECT_EQ(lines[9], "if GLOB_MODPAR_NAME = \"Tolv_ParamPict\" then");
    EXPECT_EQ(lines[12], "\t\tif ABS(Tolv_ParamPict[u] - 1) < EPS then CheckedIn = CheckedIn + 1");
    EXPECT_EQ(lines[17], "\t\t\tTolv_ParamPict[u] = 0");
    EXPECT_EQ(lines[26], "\tparameters Tolv_ParamPict = Tolv_ParamPict");
    EXPECT_EQ(lines[27], "endif");
    EXPECT_EQ(lines[28], "!!!!!!!" + kStars110);
    EXPECT_EQ(lines[29], "!!!!!!! vesk Defined Section END");
}

TEST(GdlScriptText, MasterScriptBlockLines)
{
    // The three texts have different contents and lengths, so a swapped or dropped one shows. They
    // go into the page, tab and generic parts, and nId is set back to 1 before each part.
    const std::vector<std::string> lines = SplitCrLf(MasterScriptBlock("P1\r\nP2\r\n", "T1\r\n", "G1\r\nG2\r\n"));
    const std::vector<std::string> expected = {
        "",
        "!!!!!!! vesk Defined Section - please do not touch",
        "!!!!!!!" + kStars110,
        "UnID = 1",
        "EPS = 0.001",
        "uiCustPageName = `Custom Object Settings`",
        "ShowPictString = `Show Picture`",
        "!!!!!!************************** Parameters for UI",
        "nId = 1",
        "dim sUIPagePars[][2]",
        "dim sPictNames[]",
        "P1",
        "P2",
        "nId = 1",
        "dim sUITabs[][2]",
        "dim iUITabType[]",
        "T1",
        "!!!!!!************************** Parameters for Generic Tab",
        "nId = 1",
        "dim iGenParams[][2]",
        "G1",
        "G2",
        "!!!!!!!" + kStars110,
        "!!!!!!! vesk Defined Section END",
    };
    EXPECT_EQ(lines, expected);
}

TEST(GdlScriptText, UserInterfaceScriptLines)
{
    const std::vector<std::string> lines = SplitCrLf(UserInterfaceScript());
    ASSERT_EQ(lines.size(), 84u);
    // One exclamation mark and 77 characters, 78 in all.
    const std::string hyphens = "!" + std::string(77, '-');
    const std::string equals = "!" + std::string(77, '=');
    const struct {
        // Counted from 1, hence the subtraction where the lines are read.
        size_t line;  // 1-based
        std::string text;
    } cases[] = {
        {1, "!!!!!!! vesk Defined Section - please do not touch"},
        {2, hyphens},
        {3, "!Tabpage Structure Definition"},
        {15, "\tif iUITabType[TABID] = 1 then gosub \"GeneralPage\""},
        {18, equals},
        {19, "end"},
        {22, "\"GeneralPage\":"},
        {43, "\t\t\t\t\tui_infield{2} Tolv_ParamPict[t], x2 - 19, dy0 - 2, 16, infHeight UI_TOOLTIP ShowPictString"},
        {45, "\t\t\t\t\t\tui_pict sPictNames[t], 340, 80, 100, 160"},
        {69, "\t\t\t\t\tui_listitem itemID, listFieldID, sUIPagePars[t][2], 0, \"\", sUIPagePars[t][1]"},
        {79, "\"HEADER\":"},
        {82, "ui_pict \"tolvane_logo\", 241, 1, 200, 50"},
        {84, "return"},
    };
    for (const auto& c : cases) EXPECT_EQ(lines[c.line - 1], c.text) << "line " << c.line;
}

TEST(GdlScriptText, AParameterScriptWithoutMarkersGetsTheBlockAppended)
{
    std::string out;
    ASSERT_TRUE(RewriteParameterScript("A = 1", "V1\r\n", out));
    // The old script has no line end of its own; the CR LF at the start of the block supplies it.
    EXPECT_EQ(out, "A = 1" + ParameterScriptBlock("V1\r\n"));
    EXPECT_EQ(out.substr(0, 7), "A = 1\r\n");  // the start marker stands on a line of its own
}

TEST(GdlScriptText, RewritingTwiceGivesWhatOnceGives)
{
    const std::string parameterScript = "! own rules\r\nA = 1\r\n";
    const std::string masterScript = "! own master\r\nB = 2\r\n";
    std::string once, twice;
    ASSERT_TRUE(RewriteParameterScript(parameterScript, "V1\r\nV2\r\n", once));
    // The second run finds the markers of the first and replaces the definitions between them
    // instead of adding another block.
    ASSERT_TRUE(RewriteParameterScript(once, "V1\r\nV2\r\n", twice));
    EXPECT_EQ(twice, once);
    ASSERT_TRUE(RewriteMasterScript(masterScript, "P\r\n", "T\r\n", "G\r\n", once));
    ASSERT_TRUE(RewriteMasterScript(once, "P\r\n", "T\r\n", "G\r\n", twice));
    EXPECT_EQ(twice, once);
    // The master block goes before the user's text, whereas the parameter block goes after it.
    EXPECT_EQ(once, MasterScriptBlock("P\r\n", "T\r\n", "G\r\n") + masterScript);
}

TEST(GdlScriptText, ASecondRunRenewsOnlyWhatStandsBetweenTheMarkers)
{
    const std::string before = "A = 1\r\n";
    // Starts with an extra empty line and ends without a line end; both must come through
    // unchanged.
    const std::string after = "\r\n! the user's own text after the block\r\nC = 3";
    std::string first, second;
    ASSERT_TRUE(RewriteParameterScript(before, "OLD1\r\nOLD2\r\n", first));
    first += after;
    ASSERT_TRUE(RewriteParameterScript(first, "NEW\r\n", second));
    // Two old definition lines give way to one new line, so the replaced stretch may change its
    // length.
    EXPECT_EQ(second, before + ParameterScriptBlock("NEW\r\n") + after);

    std::string master1, master2;
    // Empty texts for the tabs and the generic part are allowed; the second run fills them in.
    ASSERT_TRUE(RewriteMasterScript("M = 1", "OLD\r\n", "", "", master1));
    ASSERT_TRUE(RewriteMasterScript(master1, "NEW\r\n", "T\r\n", "G\r\n", master2));
    EXPECT_EQ(master2, MasterScriptBlock("NEW\r\n", "T\r\n", "G\r\n") + "M = 1");
}

TEST(GdlScriptText, AStartLineEndingInCarriageReturnAloneIsTaken)
{
    // The old text has no end marker for the whole section, and the rewrite still succeeds: a
    // parameter script needs the start marker and the two markers around the definitions.
    const std::string old = "!!!!!!! vesk Defined Section - please do not touch\r"
                            "!!!!!!! vesk Variable Definitions\rOLD\r"
                            "!!!!!!! vesk Variable Definitions END\rrest";
    std::string out;
    ASSERT_TRUE(RewriteParameterScript(old, "NEW\r\n", out));
    // Only the definitions change. The bare CRs around them stay, and the new text keeps the CR LF
    // it was passed with.
    EXPECT_EQ(out, "!!!!!!! vesk Defined Section - please do not touch\r"
                   "!!!!!!! vesk Variable Definitions\rNEW\r\n"
                   "!!!!!!! vesk Variable Definitions END\rrest");
}

// Once the start marker is there, the remaining markers must be complete and stand at the start of
// a line. Otherwise the rewrite is refused, rather than adding a second block or cutting the
// user's text at the wrong place.
TEST(GdlScriptText, MarkersFoundOnlyInPartRefuseTheRewrite)
{
    // Each case begins with a valid start marker. Without it the script would count as unmarked
    // and simply receive the block.
    const std::string start = "!!!!!!! vesk Defined Section - please do not touch\r\n";
    const struct {
        const char* what;
        std::string old;
        // Chooses the function under test: true for the parameter script, false for the master
        // script.
        bool parameterScript;
    } cases[] = {
        {"no variable definitions", start + "A = 1\r\n", true},
        {"no end of the definitions", start + "!!!!!!! vesk Variable Definitions\r\nV\r\n", true},
        {"definitions end without CR", start + "!!!!!!! vesk Variable Definitions\r\n!!!!!!! vesk Variable Definitions END",
         true},
        {"definitions start only inside a line",
         start + "x = `!!!!!!! vesk Variable Definitions\r\n!!!!!!! vesk Variable Definitions END\r\n", true},
        {"master without its end marker", start + "nId = 1\r\n", false},
        {"master end marker only inside a line", start + "s = `!!!!!!! vesk Defined Section END`\r\n", false},
    };
    for (const auto& c : cases) {
        // A known text, so that any write to the output before the refusal is noticed.
        std::string out = "untouched";
        const bool ok = c.parameterScript ? RewriteParameterScript(c.old, "V\r\n", out)
                                          : RewriteMasterScript(c.old, "P\r\n", "T\r\n", "G\r\n", out);
        EXPECT_FALSE(ok) << c.what;
        EXPECT_EQ(out, "untouched") << c.what;
    }
}

}  // namespace
