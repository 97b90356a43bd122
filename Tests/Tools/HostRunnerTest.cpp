// The host runner as it is run: a file it is given that cannot be read is named,
// with what is wrong with it, and the runner exits non-zero without loading or
// sending anything; a relative root is a whole path to the add-on; what the host
// shows is printed in UTF-8; --timeout bounds each wait for the browser.
#include "Support/CommandRun.hpp"
#include "Support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class HostRunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = temp.Path();
        fs::create_directory(dir + "/folder");
        std::ofstream(dir + "/locked.txt") << "{\"verb\":\"GET-CAD-PLATFORM\"}\n";
        ::chmod((dir + "/locked.txt").c_str(), 0);
    }

    // Runs the host runner in the test folder (bounded in time); gives stdout and stderr together.
    std::string Run(const std::string& arguments, int& exitCode)
    {
        const std::string command = "cd '" + dir + "' && timeout -k 2 30 " + std::string(TOLVANE_TOOLS_DIR) +
                                    "/tolvane-host --root root --timeout 5000 " + arguments + " 2>&1";
        return RunCommand(command, &exitCode);
    }

    TempFolder temp{"tolvane-runner"};
    std::string dir;
};

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The reply envelopes among the lines of the output.
std::vector<std::string> Replies(const std::string& out)
{
    std::vector<std::string> replies;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("{\"id\":", 0) == 0) replies.push_back(line);
    return replies;
}

const std::string kAddon = std::string(TOLVANE_ADDON_DIR) + "/Tolvane_27_x64_eng.apx";

TEST_F(HostRunnerTest, AFileThatCannotBeReadIsNamedWithWhatIsWrong)
{
    const std::string addon = std::string(TOLVANE_ADDON_DIR) + "/Tolvane_27_x64_eng.apx";
    struct Case {
        std::string arguments;
        std::string output;
    };
    // The first four cases name an add-on by its full path, so the requests or raw file is the
    // only bad input. In the last case both files are missing and the requests file is the one
    // named, which fixes the order: requests are read before the add-on.
    const Case cases[] = {
        {"--addon '" + addon + "' --requests missing.txt",
         "tolvane-host: cannot read the requests file missing.txt: No such file or directory\n"},
        {"--addon '" + addon + "' --raw missing.txt",
         "tolvane-host: cannot read the raw messages file missing.txt: No such file or directory\n"},
        {"--addon '" + addon + "' --requests folder",
         "tolvane-host: cannot read the requests file folder: it is a folder, not a file\n"},
        {"--addon '" + addon + "' --raw folder",
         "tolvane-host: cannot read the raw messages file folder: it is a folder, not a file\n"},
        {"--addon nowhere.apx", "tolvane-host: cannot read the add-on nowhere.apx: No such file or directory\n"},
        {"--addon nowhere.apx --requests missing.txt",
         "tolvane-host: cannot read the requests file missing.txt: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        int code = 0;
        // The output is compared whole, so a line printed before or after the refusal would fail
        // the case too.
        EXPECT_EQ(Run(c.arguments, code), c.output) << c.arguments;
        EXPECT_EQ(code, 2) << c.arguments;
    }
}

TEST_F(HostRunnerTest, AFileWithoutReadPermissionIsRefused)
{
    // Root may read a file of mode 0, so the refusal tested here would not happen.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const std::string addon = std::string(TOLVANE_ADDON_DIR) + "/Tolvane_27_x64_eng.apx";
    int code = 0;
    EXPECT_EQ(Run("--addon '" + addon + "' --requests locked.txt", code),
              "tolvane-host: cannot read the requests file locked.txt: Permission denied\n");
    EXPECT_EQ(code, 2);
}

TEST_F(HostRunnerTest, AnExistingFileWithoutAVersionInItsNameStillNeedsOne)
{
    // The file exists and can be read, so the refusal is not about reading. Its name has no number
    // like the 27 in Tolvane_27_x64_eng.apx, and the runner asks for the version before the
    // contents, which are no library, could matter.
    std::ofstream(dir + "/addon.so") << "not an add-on";
    int code = 0;
    EXPECT_EQ(Run("--addon addon.so", code),
              "tolvane-host: cannot tell the host version; give --host-version 24..27\n");
    EXPECT_EQ(code, 2);
}

// The root is given relative to the working folder (the fixture runs in the test
// folder with --root root): the local library folder under it is still a whole
// path, so the host takes it as a library folder and LOAD finds its part there.
TEST_F(HostRunnerTest, ARelativeRootGivesTheAddOnWholePaths)
{
    fs::create_directories(dir + "/root/Documents/Tolvane");
    std::ofstream(dir + "/root/Documents/Tolvane/Tolvane Window.gsm")
        << "TOLVANE-LIBPART 1\ntype\t1\nname\tTolvane Window\nmain\tBE542647-8B87-4743-874B-85D5B3FE254C\n"
           "revision\tD34D58CF-4731-4EF0-90F2-940D817A98AC\nplaceable\t1\na\t1\nb\t1\n";
    std::ofstream(dir + "/requests.txt")
        << R"({"verb":"LOAD","commandParameters":{"dependencies":[{"url":"http://127.0.0.1:9/Tolvane%20Window.gsm"}],)"
           R"("elementname":"Tolvane Window","attributes":[]}})"
        << "\n";
    int code = 0;
    const std::string out = Run("--addon '" + kAddon + "' --requests requests.txt", code);
    EXPECT_EQ(code, 0) << out;
    const std::vector<std::string> replies = Replies(out);
    ASSERT_EQ(replies.size(), 1u) << out;
    EXPECT_NE(replies[0].find(R"(\"status\":\"OK\")"), std::string::npos) << replies[0];
    EXPECT_EQ(out.find("folder is not valid"), std::string::npos) << out;
}

// The report window and the text windows hold the host's 8-bit text; the runner
// prints them in UTF-8 as it prints everything else.
TEST_F(HostRunnerTest, TheReportAndTheTextWindowsArePrintedInUtf8)
{
    std::string project = ReadAll(TOLVANE_SAMPLES_DIR "/small-house.json");
    const size_t at = project.find("\"Floor 1\"");
    ASSERT_NE(at, std::string::npos);
    project.replace(at, 9, "\"\xC3\x89tage 1\"");
    std::ofstream(dir + "/house.json", std::ios::binary) << project;
    std::ofstream(dir + "/config.ini") << "VerboseMode\n";
    std::ofstream(dir + "/requests.txt") << "{\"verb\":\"GET-PROJECT\"}\n";
    int code = 0;
    const std::string out =
        Run("--addon '" + kAddon + "' --project house.json --config-ini config.ini --requests requests.txt", code);
    EXPECT_EQ(code, 0) << out;
    const std::string line = "Info: Level export success: '\xC3\x89tage 1' #1\n";
    EXPECT_NE(out.find("\nreport: " + line), std::string::npos) << out;
    const size_t window = out.find("\ntext window \"");
    ASSERT_NE(window, std::string::npos) << out;
    EXPECT_NE(out.find("\n" + line, window), std::string::npos) << out;
    EXPECT_EQ(out.find("\xC9tage"), std::string::npos);
}

// --timeout bounds each wait for the browser's next message: a browser that pauses
// less than that between its requests is served to its last one however long the
// session takes, one that stays silent longer is left and told of on stderr.
TEST_F(HostRunnerTest, TheTimeoutBoundsEachWaitForTheBrowserNotTheSession)
{
    const std::string request = R"({"Id":"%","Request":"{\"verb\":\"GET-CAD-PLATFORM\"}"})";
    auto envelope = [&](int id) {
        std::string text = request;
        text.replace(text.find('%'), 1, std::to_string(id));
        return text;
    };
    struct Case {
        std::vector<std::string> lines;
        int timeoutMs;
        size_t replies;
        bool silence;
    };
    const Case cases[] = {
        // Three pauses of a second: the session lasts longer than the timeout, no wait does.
        {{envelope(1), "@pause 1000", envelope(2), "@pause 1000", envelope(3), "@pause 1000", envelope(4)}, 2000, 4,
         false},
        {{envelope(1), "@pause 4000", envelope(2)}, 1000, 1, true},
    };
    for (const Case& c : cases) {
        {
            std::ofstream raw(dir + "/raw.txt");
            for (const auto& line : c.lines) raw << line << "\n";
        }
        int code = 0;
        const std::string out =
            Run("--addon '" + kAddon + "' --raw raw.txt --timeout " + std::to_string(c.timeoutMs), code);
        EXPECT_EQ(code, 0) << out;
        EXPECT_EQ(Replies(out).size(), c.replies) << out;
        const std::string note = "tolvane-host: no message from the browser for " + std::to_string(c.timeoutMs) +
                                 " ms (--timeout): serving ends\n";
        EXPECT_EQ(out.find(note) != std::string::npos, c.silence) << out;
        EXPECT_NE(out.find("\nbrowser: closed\n"), std::string::npos) << out;
    }
}

// --help shows what --timeout bounds and its default.
TEST_F(HostRunnerTest, TheHelpShowsTheTimeoutAndItsDefault)
{
    int code = 0;
    const std::string out = Run("--help", code);
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find("--timeout bounds each wait for the browser's next message, not the whole session\n"
                       "(default 20000 ms)"),
              std::string::npos)
        << out;
}

}  // namespace
