// The library-part files of an export copied into the local library folder:
// each distinct file once, older copies replaced only by a whole new one, the
// first of two files with one name kept.
#include "Bim/ProjectCollector.hpp"
#include "Pellam/Base/Log.hpp"
#include "Support/ExportFixture.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

namespace {

// Runs the copy step against real files below the test's root folder, first through a whole
// project export and then by direct calls to CopyFilesToFolder. Each direct test writes its source
// files, creates the target folder and then compares contents, folder entries and the complete log
// text. The folder listing matters as much as the contents, since it would reveal a temporary file
// left behind by a copy.
class LibraryFileCopyTest : public ExportFixture {
protected:
    GS::HashSet<GS::UniString> Files(std::initializer_list<std::string> relative)
    {
        // Turns paths relative to the test root into the full paths that the copy receives and
        // that its log messages repeat.
        GS::HashSet<GS::UniString> set;
        for (const std::string& r : relative) set.Add(GS::UniString(root + "/" + r, GS::CC_UTF8));
        return set;
    }
    IO::Location Folder(const std::string& relative)
    {
        // The folder is created here, so the tests do not depend on the copy creating its target.
        // A folder that already exists is left as it is.
        std::filesystem::create_directories(root + "/" + relative);
        return IO::Location(GS::UniString(root + "/" + relative, GS::CC_UTF8));
    }
    std::vector<std::string> FolderEntries(const std::string& relative)
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(root + "/" + relative))
            names.push_back(e.path().filename().string());
        // A directory iterator gives entries in no specified order, so they are sorted before
        // being compared with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(LibraryFileCopyTest, ExportCopiesEachPartInUseOnce)
{
    BuildLibraryModel();
    ModelFixture::AddObject(API_ObjectID, {2.0, 2.0}, 0, chairPart);  // a second chair: one file
    // Placed before the export so that the run has something to replace; the content check below
    // tells the old door from the new one.
    WriteFile(LibraryFolder() + "/Door 01.gsm", "an older door");
    // Starts at a value other than 0, so that a request which leaves the status unset cannot pass
    // as a success.
    unsigned status = 99;
    Request(R"({"verb":"GET-PROJECT"})", &status);
    ASSERT_EQ(status, 0u);
    EXPECT_EQ(FolderEntries(LibraryFolder()),
              (std::vector<std::string>{"Chair 01.gsm", "Door 01.gsm", "Lamp 01.gsm", "Window 01.gsm"}));
    EXPECT_EQ(ReadFile(LibraryFolder() + "/Door 01.gsm"), "part Door 01.gsm");
    EXPECT_EQ(ReadFile(LibraryFolder() + "/Chair 01.gsm"), "part Chair 01.gsm");
}

// The file's identity on disk: a copy through a temporary name gives a new one.
ino_t Inode(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(LibraryFileCopyTest, ExportLeavesAByteEqualCopyAloneAndReplacesADifferentOne)
{
    BuildLibraryModel();
    WriteFile(LibraryFolder() + "/Chair 01.gsm", "part Chair 01.gsm");  // as the source holds it
    WriteFile(LibraryFolder() + "/Door 01.gsm", "part Door 01.gsn");    // same length, one byte differs
    WriteFile(LibraryFolder() + "/Lamp 01.gsm", "part Lamp");           // shorter
    const ino_t chair = Inode(root + "/" + LibraryFolder() + "/Chair 01.gsm");
    const ino_t door = Inode(root + "/" + LibraryFolder() + "/Door 01.gsm");
    unsigned status = 99;
    Request(R"({"verb":"GET-PROJECT"})", &status);
    ASSERT_EQ(status, 0u);
    EXPECT_EQ(Inode(root + "/" + LibraryFolder() + "/Chair 01.gsm"), chair);
    EXPECT_NE(Inode(root + "/" + LibraryFolder() + "/Door 01.gsm"), door);
    EXPECT_EQ(ReadFile(LibraryFolder() + "/Door 01.gsm"), "part Door 01.gsm");
    EXPECT_EQ(ReadFile(LibraryFolder() + "/Lamp 01.gsm"), "part Lamp 01.gsm");

    // A second export finds every file in place and rewrites none.
    std::vector<ino_t> before;
    for (const std::string& name : FolderEntries(LibraryFolder())) before.push_back(Inode(root + "/" + LibraryFolder() + "/" + name));
    Request(R"({"verb":"GET-PROJECT"})", &status);
    ASSERT_EQ(status, 0u);
    std::vector<ino_t> after;
    for (const std::string& name : FolderEntries(LibraryFolder())) after.push_back(Inode(root + "/" + LibraryFolder() + "/" + name));
    EXPECT_EQ(after, before);
}

// A name clash is a warning and not an error: the call still returns NoError and goes on to copy
// Other.gsm. The whole log is compared, so a second message would fail the test too.
TEST_F(LibraryFileCopyTest, SameNameFromTwoFoldersKeepsTheFirst)
{
    WriteFile("A/Part.gsm", "from A");
    WriteFile("B/Part.gsm", "from B");
    WriteFile("A/Other.gsm", "other");
    ClearLog();
    EXPECT_EQ(CopyFilesToFolder(Files({"A/Part.gsm", "B/Part.gsm", "A/Other.gsm"}), Folder("Lib"), true), NoError);
    EXPECT_EQ(ReadFile("Lib/Part.gsm"), "from A");
    EXPECT_EQ(ReadFile("Lib/Other.gsm"), "other");
    EXPECT_EQ(LogText(), "Warning: Library file '" + root +
                             "/B/Part.gsm' has the name of '" + root +
                             "/A/Part.gsm' in the library folder and is not copied\n");
    EXPECT_EQ(FolderEntries("Lib"), (std::vector<std::string>{"Other.gsm", "Part.gsm"}));  // no temporary left
}

TEST_F(LibraryFileCopyTest, FileInTheFolderItselfAndOverwrite)
{
    // Source and target are the same file here. Copying it onto itself could destroy the content,
    // so it has to survive both with and without overwrite.
    WriteFile("Lib/Own.gsm", "own");
    WriteFile("A/Kept.gsm", "new");
    WriteFile("Lib/Kept.gsm", "old");
    ClearLog();
    // Without overwrite an existing target stays; the part already in the folder is not copied onto itself.
    EXPECT_EQ(CopyFilesToFolder(Files({"Lib/Own.gsm", "A/Kept.gsm"}), Folder("Lib"), false), NoError);
    EXPECT_EQ(ReadFile("Lib/Own.gsm"), "own");
    EXPECT_EQ(ReadFile("Lib/Kept.gsm"), "old");
    EXPECT_EQ(CopyFilesToFolder(Files({"Lib/Own.gsm", "A/Kept.gsm"}), Folder("Lib"), true), NoError);
    EXPECT_EQ(ReadFile("Lib/Own.gsm"), "own");
    EXPECT_EQ(ReadFile("Lib/Kept.gsm"), "new");
    // Covers both calls: neither skipping an existing target nor replacing it writes to the log.
    EXPECT_EQ(LogText(), "");
}

// A/Gone.gsm is deliberately not written, so its copy fails while an older file of that name sits
// in the folder. That older file has to stay whole, and Later.gsm must not be copied after the
// error.
TEST_F(LibraryFileCopyTest, FailedCopyKeepsThePreviousFileAndStops)
{
    WriteFile("Lib/Gone.gsm", "previous");
    WriteFile("A/Later.gsm", "later");
    ClearLog();
    const GSErrCode err = CopyFilesToFolder(Files({"A/Gone.gsm", "A/Later.gsm"}), Folder("Lib"), true);
    EXPECT_EQ(err, IO::FileNotFoundErr);
    EXPECT_EQ(ReadFile("Lib/Gone.gsm"), "previous");
    EXPECT_FALSE(Exists("Lib/Later.gsm"));
    EXPECT_EQ(LogText(), "File copy error: '" + root + "/A/Gone.gsm' #???\n");
    // Neither a partial copy nor a temporary file may remain beside the previous one.
    EXPECT_EQ(FolderEntries("Lib"), std::vector<std::string>{"Gone.gsm"});
}

}  // namespace
