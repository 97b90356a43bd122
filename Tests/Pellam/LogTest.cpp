#include "Pellam/Base/AddonState.hpp"
#include "Pellam/Base/Log.hpp"
#include "Pellam/LogWindow.hpp"
#include "Support/AddonFixture.hpp"

namespace {

class LogTest : public AddonFixture {};

// The index must be below commandLog.GetSize(), which is why the tests check the size first.
std::string LogLine(UIndex i) { return State().commandLog[i].ToCStr(GS::CC_Default); }

TEST_F(LogTest, LinesAreCutAt511Characters)
{
    // Of the 600 characters the last 89 are dropped without an error, and the line logged next is
    // unaffected.
    std::string longText(600, 'x');
    Log("%s", longText.c_str());
    Log("Error: %s #%s", "short", GetErrorName(APIERR_NOSEL));
    ASSERT_EQ(State().commandLog.GetSize(), 2u);
    EXPECT_EQ(LogLine(0), std::string(511, 'x'));
    EXPECT_EQ(LogLine(1), "Error: short #APIERR_NOSEL");
}

TEST_F(LogTest, ChannelsWriteWhereTheyShould)
{
    State().verboseMode = false;
    ReportVerbose("not shown");
    ShowAlert("alert line");
    LogAndReport("logged %d", 3);
    DebugPrintf("Debug: only for the debugger %d", 4);
    ASSERT_EQ(Out().report.size(), 2u);
    EXPECT_EQ(Out().report[0].text, "alert line");
    EXPECT_TRUE(Out().report[0].alert);
    EXPECT_EQ(Out().report[1].text, "logged 3");
    EXPECT_TRUE(Out().report[1].alert);
    ASSERT_EQ(State().commandLog.GetSize(), 1u);
    EXPECT_EQ(LogLine(0), "logged 3");
    ASSERT_FALSE(Out().debug.empty());
    EXPECT_EQ(Out().debug.back(), "Debug: only for the debugger 4\n");  // one line, ended

    State().verboseMode = true;
    ReportVerbose("shown");
    EXPECT_EQ(Out().report.back().text, "shown");
    EXPECT_FALSE(Out().report.back().alert);
}

TEST_F(LogTest, FinishedTextsAreNeverFormats)
{
    // Used as a printf format, this text would make %s and %n look for arguments that were not
    // passed.
    ReportVerbose("100%d %s %n");
    ShowAlert("50% off %x");
    Log("%s", "keeps %d as it stands");
    EXPECT_EQ(Out().report[0].text, "100%d %s %n");
    EXPECT_EQ(Out().report[1].text, "50% off %x");
    ShowProductLog(GS::UniString("Export"));
    ASSERT_EQ(Out().textWindows.size(), 1u);
    EXPECT_EQ(Out().textWindows[0].content, "keeps %d as it stands\n");
    EXPECT_EQ(Out().report.back().text, "keeps %d as it stands");
}

TEST_F(LogTest, BannersFrameTheCommandName)
{
    LogStart(GS::UniString("Export"));
    LogSuccess(GS::UniString("Export"));
    LogFailed(GS::UniString("Import"));
    // Each banner is three lines, a separator on either side of the text, so three banners make
    // nine lines and two separators meet between neighbours.
    const std::string separator(63, '-');
    const std::vector<std::string> expected = {separator, "Export Start",   separator, separator, "Export Success",
                                               separator, separator,        "Import Failed", separator};
    ASSERT_EQ(State().commandLog.GetSize(), expected.size());
    for (UIndex i = 0; i < expected.size(); ++i) EXPECT_EQ(LogLine(i), expected[i]) << i;
}

TEST_F(LogTest, LogWindowTitleCountsTheOpenWindows)
{
    for (int i = 0; i < 3; ++i) {
        Log("line %d", i);
        ShowProductLog(GS::UniString("Export"));
        EXPECT_TRUE(State().commandLog.IsEmpty());
    }
    ASSERT_EQ(Out().textWindows.size(), 3u);
    // The number is the count of windows open beforehand, so the first title ends in 0 and the
    // third in 2.
    EXPECT_EQ(Out().textWindows[0].title.ToCStr(GS::CC_UTF8), "Tolvane - Export: 0");
    EXPECT_EQ(Out().textWindows[2].title.ToCStr(GS::CC_UTF8), "Tolvane - Export: 2");
    EXPECT_EQ(Out().textWindows[2].fileField.ToCStr(GS::CC_UTF8), "Tolvane");
    EXPECT_EQ(Out().textWindows[2].content, "line 2\n");
    // The database record current before the window was filled is current again.
    EXPECT_EQ(Calls().Count("ACAPI_Database/GDAT"), 3);
    EXPECT_EQ(Calls().Count("ACAPI_Database/RWIN"), 3);
    // Six changes for three windows are two each: one to the new window's database and one back.
    EXPECT_EQ(Calls().Count("ACAPI_Database/CDAT"), 6);
}

TEST_F(LogTest, WithoutEchoTheReportWindowStaysEmpty)
{
    Log("quiet");
    ShowLogWindow(false, GS::UniString("Tolvane"), GS::UniString("GetMeta"));
    EXPECT_TRUE(Out().report.empty());
    ASSERT_EQ(Out().textWindows.size(), 1u);
    EXPECT_EQ(Out().textWindows[0].content, "quiet\n");
}

TEST_F(LogTest, LogWindowFailures)
{
    // The host cannot list its windows: nothing opens and the log stays.
    Log("kept");
    // The failure comes before the log is touched, so the line is still there for a later attempt.
    Calls().FailOn("ACAPI_Database/GWID", APIERR_GENERAL);
    ShowLogWindow(false, GS::UniString("Tolvane"), GS::UniString("Export"));
    EXPECT_TRUE(Out().textWindows.empty());
    EXPECT_EQ(State().commandLog.GetSize(), 1u);
    Calls().ClearFaults();

    // The window cannot be opened: an alert names the reason, the log is emptied.
    const std::vector<std::pair<GSErrCode, std::string>> cases = {
        {APIERR_WINDEXIST, "API window with userRefId "}, {APIERR_BADPARS, "Cannot open APIWind_MyTextID window with userRefId "}};
    for (const auto& [error, prefix] : cases) {
        Out().Clear();
        // The line kept by the failed listing above would otherwise be echoed first and upset the
        // check on report.front().
        ClearLog();
        Log("dropped");
        Calls().FailOn("ACAPI_Database/NWIN", error);
        ShowLogWindow(true, GS::UniString("Tolvane"), GS::UniString("Export"));
        Calls().ClearFaults();
        EXPECT_TRUE(State().commandLog.IsEmpty());
        EXPECT_TRUE(Out().textWindows.empty());
        ASSERT_FALSE(Out().alerts.empty());
        const std::string& alert = Out().alerts.back();
        EXPECT_EQ(alert.rfind(prefix, 0), 0u) << alert;
        // The closing " already exists." is required for APIERR_WINDEXIST; for the other error a
        // full stop is enough.
        EXPECT_NE(alert.find(error == APIERR_WINDEXIST ? " already exists." : "."), std::string::npos);
        EXPECT_EQ(Out().report.front().text, "dropped");  // echoed before the attempt
    }
}

}  // namespace
