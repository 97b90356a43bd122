// The tools around project files as they are run: the host runner opens one
// before the session and saves the model after it (and refuses a bad one before
// loading anything), writes the replies into a file, and the generator writes
// the same file for the same seed.
#include "Support/CommandRun.hpp"
#include "Support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The folder macros come from the build and join with the file names as string literals. The 27 in
// the add-on's name matches the host version that the first test expects.
constexpr const char* kAddon = TOLVANE_ADDON_DIR "/Tolvane_27_x64_eng.apx";
constexpr const char* kSample = TOLVANE_SAMPLES_DIR "/small-house.json";

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
// empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class ProjectFileToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = temp.Path();
    }

    // Runs a tool in the test folder (bounded in time); gives stdout and stderr together.
    std::string Run(const std::string& command, int& exitCode)
    {
        return RunCommand("cd '" + dir + "' && timeout -k 2 60 " + command + " 2>&1", &exitCode);
    }
    std::string Host(const std::string& arguments, int& exitCode)
    {
        return Run(std::string(TOLVANE_TOOLS_DIR) + "/tolvane-host --root root --timeout 10000 --addon '" + kAddon +
                       "' " + arguments,
                   exitCode);
    }

    TempFolder temp{"tolvane-tools"};
    std::string dir;
};

TEST_F(ProjectFileToolsTest, TheRunnerOpensTheProjectBeforeTheSessionAndSavesItAfter)
{
    int code = -1;
    const std::string out = Host(std::string("--project '") + kSample + "' --save-project saved.json", code);
    EXPECT_EQ(code, 0) << out;
    // One unbroken text covers the version, project and add-on lines, so it also checks their
    // order: the project is reported directly before the add-on.
    EXPECT_NE(out.find("host version 27\nproject: " + std::string(kSample) + ", 23 elements on 2 stories\nadd-on: "), std::string::npos)
        << out;
    EXPECT_NE(out.find("\nproject saved: saved.json, 23 elements\n"), std::string::npos) << out;
    // Nothing changed the model, so the saved file is the sample as it stands; the
    // library-part files the sample carries are under the root.
    EXPECT_EQ(ReadAll(dir + "/saved.json"), ReadAll(kSample));
    // Fields are separated by tabs and the file is compared whole, so a change to the library part
    // in the sample, or to this format, must be repeated here.
    EXPECT_EQ(ReadAll(dir + "/root/Library/Tolvane Window.gsm"),
              "TOLVANE-LIBPART 1\ntype\t1\nname\tTolvane Window\nmain\tBE542647-8B87-4743-874B-85D5B3FE254C\n"
              "revision\tD34D58CF-4731-4EF0-90F2-940D817A98AC\nplaceable\t1\na\t1\nb\t1\nparam\t2\tA\t1.2\n"
              "param\t2\tB\t1.5\nparam\t12\tglazing\tDouble\n");
}

TEST_F(ProjectFileToolsTest, TheRunnerRefusesAProjectItCannotOpenBeforeLoadingTheAddOn)
{
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // the runner starts. The first has an unknown version; the second has a known one but a wall
    // without a GUID, so it gets past the version check.
    std::ofstream(dir + "/version3.json") << R"({"format": "tolvane-host-project", "version": 3})";
    std::ofstream(dir + "/broken.json") << R"({"format": "tolvane-host-project", "version": 1, "elements": [{"type": "wall"}]})";
    struct Case {
        std::string arguments;
        std::string output;
    };
    const Case cases[] = {
        {"--project missing.json", "tolvane-host: cannot read the project file missing.json: No such file or directory\n"},
        {"--project root", "tolvane-host: cannot read the project file root: it is a folder, not a file\n"},
        {"--project version3.json",
         "tolvane-host: cannot open the project version3.json: version: version 1 is the one known\n"},
        {"--project broken.json --save-project never.json",
         "tolvane-host: cannot open the project broken.json: elements[0]: the element has no GUID\n"},
    };
    // This folder serves twice: as the runner's root, and as the project argument that is a folder
    // instead of a file.
    fs::create_directory(dir + "/root");
    for (const Case& c : cases) {
        int code = -1;
        // Comparing the whole output shows that nothing else was printed, such as the lines about
        // the host version or the add-on. Run sets code, so code is checked in a statement of its
        // own afterwards.
        EXPECT_EQ(Host(c.arguments, code), c.output) << c.arguments;
        EXPECT_EQ(code, 2) << c.arguments;
    }
    // The last case also asked for a save, and a refused project must not leave a file behind.
    EXPECT_FALSE(fs::exists(dir + "/never.json"));
}

// --select names elements of the opened project; a text that is no GUID, or a GUID
// no element has, is refused before the add-on is loaded.
TEST_F(ProjectFileToolsTest, TheRunnerRefusesASelectionTheProjectLacks)
{
    struct Case {
        std::string arguments;
        std::string output;
    };
    // The first GUID is one the sample has, so each refusal is about the entry after it. A comma
    // at the end makes an empty last entry, which is refused and not skipped. The last case shows
    // that a repeated --select is checked as well.
    const Case cases[] = {
        {"--select DC9EBA63-8768-4D78-9901-6341FDB36120,not-a-guid",
         "tolvane-host: cannot select \"not-a-guid\": it is no GUID\n"},
        {"--select DC9EBA63-8768-4D78-9901-6341FDB36120,", "tolvane-host: cannot select \"\": it is no GUID\n"},
        {"--select 00000000-0000-0000-0000-0000000000FF",
         "tolvane-host: cannot select 00000000-0000-0000-0000-0000000000FF: the project has no such element\n"},
        {"--select DC9EBA63-8768-4D78-9901-6341FDB36120 --select 00000000-0000-0000-0000-0000000000FF",
         "tolvane-host: cannot select 00000000-0000-0000-0000-0000000000FF: the project has no such element\n"},
    };
    for (const Case& c : cases) {
        int code = -1;
        EXPECT_EQ(Host(std::string("--project '") + kSample + "' " + c.arguments, code), c.output) << c.arguments;
        EXPECT_EQ(code, 2) << c.arguments;
    }
}

TEST_F(ProjectFileToolsTest, TheRunnerWritesEachReplyIntoTheReplyFile)
{
    // One request per line: the first has an unknown verb, the second has none, so the two replies
    // carry different messages.
    std::ofstream(dir + "/requests.txt") << "{\"verb\":\"NO-SUCH-VERB\"}\n{}\n";
    int code = -1;
    const std::string out = Host("--requests requests.txt --reply-out replies.txt", code);
    // Requests answered with an error still count as a completed run, so the exit code is 0.
    EXPECT_EQ(code, 0) << out;
    // Ids count the requests from 1. The outer status is Success because a reply arrived, while
    // the ERR is in the response, which is JSON kept as a string and hence escaped twice here.
    EXPECT_EQ(ReadAll(dir + "/replies.txt"),
              "{\"id\":\"1\", \"status\":\"Success\", \"progress\":100, \"response\":\"{\\\"status\\\":\\\"ERR\\\","
              "\\\"message\\\":\\\"invalid verb in request\\\"}\", \"errorMessage\":\"\"}\n"
              "{\"id\":\"2\", \"status\":\"Success\", \"progress\":100, \"response\":\"{\\\"status\\\":\\\"ERR\\\","
              "\\\"message\\\":\\\"request action parameter missing\\\"}\", \"errorMessage\":\"\"}\n");
}

TEST_F(ProjectFileToolsTest, TheGeneratorWritesTheSameFileForTheSameSeed)
{
    const std::string generator = std::string(TOLVANE_TOOLS_DIR) + "/tolvane-project-generator";
    int code = -1;
    // The counts add up to the number asked for: 36 + 5 + 31 + 8 + 4 + 8 + 8 = 100. They depend on
    // the seed and the generator's choices, so a change to either changes this line.
    EXPECT_EQ(Run(generator + " --out a.json --elements 100 --seed 7", code),
              "a.json: 100 elements (36 walls, 5 doors, 31 windows, 8 slabs, 4 roofs, 8 objects, 8 lamps) on 2 stories\n");
    EXPECT_EQ(code, 0);
    Run(generator + " --out b.json --elements 100 --seed 7", code);
    Run(generator + " --out c.json --elements 100 --seed 8", code);
    EXPECT_EQ(ReadAll(dir + "/a.json"), ReadAll(dir + "/b.json"));
    // Without this check a generator that ignored its seed would pass.
    EXPECT_NE(ReadAll(dir + "/a.json"), ReadAll(dir + "/c.json"));
    // The sample is the generator's house of two stories.
    Run(generator + " --out house.json --stories 2 --seed 1", code);
    // Ties the stored sample to the generator: if its output for seed 1 changes, the sample must
    // be written anew, and the element counts in the first test checked.
    EXPECT_EQ(ReadAll(dir + "/house.json"), ReadAll(kSample));
    // Zero stories is refused with the usage text. Only its first 40 characters are compared, so
    // the options listed after --out may change freely.
    EXPECT_EQ(Run(generator + " --out x.json --stories 0", code).substr(0, 40), "usage: tolvane-project-generator --out F");
    EXPECT_EQ(code, 2);
}

}  // namespace
