// The model commands' runner: banners and the log window, the suspend-groups
// mode, exceptions turned into 9999, and the statuses a body's result becomes.
#include "GS/Exception.hpp"
#include "Pellam/Base/AddonState.hpp"
#include "Pellam/Command.hpp"
#include "Sim/Undo.hpp"
#include "Support/ExportFixture.hpp"

#include <stdexcept>

namespace {

const char kSeparator[] = "---------------------------------------------------------------";

class CommandTest : public ExportFixture {
protected:
    // Builds the expected log text. Each line, the last one included, ends in a newline, as in the
    // log window's content.
    std::string Lines(std::initializer_list<std::string> lines)
    {
        std::string text;
        for (const std::string& l : lines) text += l + "\n";
        return text;
    }
};

TEST_F(CommandTest, ExportFramesItsLogAndShowsIt)
{
    // It starts at 99 so that the 0 below must have been written by the request.
    unsigned status = 99;
    Request(R"({"verb":"GET-PROJECT"})", &status);
    EXPECT_EQ(status, 0u);
    ASSERT_EQ(Out().textWindows.size(), 1u);
    EXPECT_EQ(Out().textWindows[0].title, GS::UniString("Tolvane - Export: 0"));
    EXPECT_EQ(Out().textWindows[0].content,
              Lines({kSeparator, "Export Start", kSeparator, "Info: Level export success: 'Ground Floor' #0", kSeparator,
                     "Export Success", kSeparator}));
    EXPECT_TRUE(Out().ReportContains("Export Success"));  // echoed to the report window
    // The log is emptied once it has been shown. Otherwise the second export's window would begin
    // with the lines of this one.
    EXPECT_TRUE(State().commandLog.IsEmpty());

    // A failed collection: its line, then "Failed" (never "Success" for a non-zero result).
    Calls().FailOn("ACAPI_Element_GetElemList", APIERR_GENERAL, 1);
    EXPECT_EQ(Request(R"({"verb":"GET-PROJECT"})", &status), R"({"status":"ERR","message":"element list error"})");
    // The host's own error code stays in the log line; the caller gets status 7 with its fixed
    // message.
    EXPECT_EQ(status, 7u);
    ASSERT_EQ(Out().textWindows.size(), 2u);
    EXPECT_EQ(Out().textWindows[1].title, GS::UniString("Tolvane - Export: 1"));
    EXPECT_EQ(Out().textWindows[1].content,
              Lines({kSeparator, "Export Start", kSeparator, "Error: ACAPI_Element_GetElemList: APIERR_GENERAL",
                     kSeparator, "Export Failed", kSeparator}));
}

TEST_F(CommandTest, MetaCommandsShowNoLogWindow)
{
    for (const char* request : {R"({"verb":"GET-META"})", R"({"verb":"SET-META","metaInfo":[]})"}) {
        Out().Clear();
        // The status starts as success, so the 7 has to come from the command. Nothing is selected
        // in either round, which gives an alert but leaves the command log empty and opens no
        // window.
        unsigned status = 0;
        EXPECT_EQ(Request(request, &status), R"({"status":"ERR","message":"element list error"})") << request;
        EXPECT_EQ(status, 7u) << request;  // nothing selected
        EXPECT_TRUE(Out().textWindows.empty()) << request;
        EXPECT_EQ(Out().alerts, std::vector<std::string>{"Please select an element!"}) << request;
        EXPECT_TRUE(State().commandLog.IsEmpty()) << request;
    }
}

TEST_F(CommandTest, SuspendGroupsOnDuringTheCommandAndRestoredAfter)
{
    // Both starting values are needed: a command that simply switched the mode off at its end
    // would pass with false and fail with true.
    for (bool before : {false, true}) {
        Sim::GetUndo().suspendGroups = before;
        bool during = false;
        // The flag is read from inside a host call that the export makes, the one moment when the
        // command is surely under way.
        Calls().OnCall("ACAPI_Element_GetElemList", [&during] { during = Sim::GetUndo().suspendGroups; });
        for (const char* request : {R"({"verb":"GET-PROJECT"})", R"({"verb":"LOAD-PROJECT"})"}) {
            during = false;
            Request(request);
            // Only the export is required to have the mode on at the sampled call. For
            // LOAD-PROJECT the test checks just that the earlier value is back.
            if (std::string(request).find("GET-PROJECT") != std::string::npos) {
                EXPECT_TRUE(during) << before;
            }
            EXPECT_EQ(Sim::GetUndo().suspendGroups, before) << request << " " << before;
        }
        // The hook holds a reference to during, which ends with this round of the loop, so it must
        // be removed before then.
        Calls().ClearFaults();
    }
}

TEST_F(CommandTest, ExceptionsBecome9999WithTheirLine)
{
    struct Case {
        const char* what;
        std::function<void()> thrower;
        const char* line;
    };
    // The first case also fixes the order of the handlers: Json::LogicError derives from
    // std::exception, so a standard handler placed first would log it as "Std::Exception". The
    // thrown 42 belongs to no exception class and can only be caught by a catch-all.
    const Case cases[] = {
        {"json", [] { throw Json::LogicError("bad value"); }, "Json::Exception: bad value"},
        {"standard", [] { throw std::runtime_error("out of order"); }, "Std::Exception: out of order"},
        {"host library", [] { throw GS::IllegalArgumentException("no such key"); }, "GS::Exception: no such key"},
        {"anything else", [] { throw 42; }, "Unknown exception"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Out().Clear();
        Sim::GetUndo().suspendGroups = false;
        // The exception is thrown inside the host call, so it leaves through the command's body
        // and the log already holds the start banner when the error line is added.
        Calls().OnCall("ACAPI_Element_GetElemList", c.thrower);
        unsigned status = 0;
        EXPECT_EQ(Request(R"({"verb":"GET-PROJECT"})", &status), R"({"status":"ERR","message":"unknown error"})");
        EXPECT_EQ(status, 9999u);
        Calls().ClearFaults();
        EXPECT_EQ(Out().alerts, std::vector<std::string>{c.line});
        ASSERT_EQ(Out().textWindows.size(), 1u);
        EXPECT_EQ(Out().textWindows[0].content,
                  Lines({kSeparator, "Export Start", kSeparator, c.line, kSeparator, "Export Failed", kSeparator}));
        EXPECT_FALSE(Sim::GetUndo().suspendGroups);  // the destructor still ran
        EXPECT_TRUE(State().commandLog.IsEmpty());
    }
}

TEST_F(CommandTest, BodyResultsBecomeStatuses)
{
    struct Case {
        GSErrCode result;
        RequestStatus failure;
        RequestStatus status;
    };
    const Case cases[] = {
        {0, Status::ElementList, Status::OK},
        {6, Status::ElementList, Status::JsonFormat},
        {14, Status::ElementDatabase, Status::MissingJsonValue},
        {9999, Status::ElementDatabase, Status::Unknown},
        {15, Status::ElementList, Status::ElementList},
        {-1, Status::ElementDatabase, Status::ElementDatabase},
        {static_cast<Int32>(0x81060001), Status::ElementList, Status::ElementList},  // APIERR_GENERAL: not 1
        {static_cast<Int32>(0x81060000), Status::ElementDatabase,
         Status::ElementDatabase},  // its low 16 bits are 0: not success
        {0x10007, Status::ElementList, Status::ElementList},
    };
    for (const Case& c : cases) EXPECT_EQ(AddonResultOf(c.result, c.failure).AsStatus(), c.status) << c.result;
}

}  // namespace
