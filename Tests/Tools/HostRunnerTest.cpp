// The host runner's refusals: a file it is given that cannot be read is named,
// with what is wrong with it, and the runner exits non-zero without loading or
// sending anything.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Gives each test a temporary folder holding the two bad inputs that several cases share: a folder
// to pass where a file is expected, and a file with no permissions.
class HostRunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "tolvane-runner-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fs::create_directory(dir + "/folder");
        // The temporary stream is closed at the end of this statement, so the text is written
        // before the mode below takes all access away. Deleting the file later needs rights on its
        // folder, not on the file.
        std::ofstream(dir + "/locked.txt") << "{\"verb\":\"GET-CAD-PLATFORM\"}\n";
        ::chmod((dir + "/locked.txt").c_str(), 0);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Runs the host runner in the test folder (bounded in time); gives stdout and stderr together.
    std::string Run(const std::string& arguments, int& exitCode)
    {
        // Changing into the folder first keeps the names in the messages short and fixed. The tool
        // is ended after 30 seconds, and killed 2 seconds later if it has not stopped.
        const std::string command = "cd '" + dir + "' && timeout -k 2 30 " + std::string(TOLVANE_TOOLS_DIR) +
                                    "/tolvane-host --root root --timeout 5000 " + arguments + " 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        std::string out;
        std::array<char, 4096> buffer;
        size_t n;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
        const int status = ::pclose(pipe);
        // A shell ended by a signal has no exit code; -1 then fails the comparison with 2.
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return out;
    }

    std::string dir;
};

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

}  // namespace
