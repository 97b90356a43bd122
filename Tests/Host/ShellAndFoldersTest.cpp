// Shell start, folders under the root, paths, code pages and the XML reader.
#include "GS/UniString.hpp"
#include "IO/Location.hpp"
#include "Support/TempFolder.hpp"
#include "Win/StandIn.hpp"
#include "Win/WinShell.hpp"
#include "Win/XmlDom.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Checks Windows-style calls for starting programs, finding folders, handling paths, converting
// text and reading XML. The shell tests share a fixture that makes a temporary root folder, points
// the platform at it and clears the list of started programs, so each begins from the same state.
// W and U convert between the UTF-8 strings used for files and the wide strings the calls take.
std::wstring W(const std::string& s) { return GS::UniString(s, GS::CC_UTF8).ToWString(); }
std::string U(const std::wstring& s) { return GS::UniString(s.c_str()).ToCStr(GS::CC_UTF8); }

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = temp.Path();
        Win::SetRootFolder(root);
        Win::Testing::ClearStartedPrograms();
    }
    void TearDown() override
    {
        Win::SetRootFolder("");
    }
    std::string Script(const std::string& body)
    {
        const std::string path = root + "/prog.sh";
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        ::chmod(path.c_str(), 0755);
        return path;
    }
    TempFolder temp{"tolvane-shell"};
    std::string root;
};

TEST_F(ShellTest, StartsTheProgramWithItsParametersSplitAsWindowsDoes)
{
    const std::wstring file = W(Script("exit 7"));
    // Quotes keep "C:/a b/c" together, a backslash before a quote makes the quote part of the
    // text, and backslashes not followed by a quote stay as they are, so both after "plain"
    // remain.
    const std::wstring params = L"123 \"C:/a b/c\" \"quote \\\" in\" plain\\\\ en-US true";
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // Without this flag no process handle is returned, and the test needs one to wait and to read
    // the exit code. The caller then has to close it.
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpFile = file.c_str();
    info.lpParameters = params.c_str();
    info.nShow = SW_SHOWMAXIMIZED;
    ASSERT_TRUE(ShellExecuteExW(&info));
    ASSERT_NE(info.hProcess, nullptr);
    ASSERT_EQ(Win::Testing::StartedPrograms().size(), 1u);
    const auto& started = Win::Testing::StartedPrograms()[0];
    EXPECT_EQ(started.arguments,
              (std::vector<std::string>{"123", "C:/a b/c", "quote \" in", "plain\\\\", "en-US", "true"}));
    EXPECT_EQ(started.processId, GetProcessId(info.hProcess));
    // The exit code is final only once the process has ended, so the wait comes first.
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 5000), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    EXPECT_EQ(code, 7u);
    CloseHandle(info.hProcess);
}

TEST_F(ShellTest, AMissingProgramIsNotStarted)
{
    const std::wstring file = W(root + "/nothing.exe");
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.lpFile = file.c_str();
    EXPECT_FALSE(ShellExecuteExW(&info));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(Win::Testing::StartedPrograms().empty());
}

TEST_F(ShellTest, KnownFoldersModulesAndSpecialLocationsLieUnderTheRoot)
{
    const std::pair<KNOWNFOLDERID, std::string> folders[] = {
        {FOLDERID_ProgramFilesX64, "/ProgramFiles"}, {FOLDERID_RoamingAppData, "/AppData/Roaming"}};
    for (const auto& [id, relative] : folders) {
        LPWSTR path = nullptr;
        ASSERT_EQ(SHGetKnownFolderPath(id, 0, nullptr, &path), S_OK);
        EXPECT_EQ(U(path), root + relative);
        // The root starts as an empty directory, so this folder must have been created by the
        // platform code.
        EXPECT_TRUE(fs::is_directory(root + relative));
        CoTaskMemFree(path);
    }
    HMODULE module = nullptr;
    // With the from-address flag the name argument is taken as an address inside the module, hence
    // the cast. The reference count stays unchanged, so there is nothing to free.
    ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                   reinterpret_cast<LPCSTR>(&ShellExecuteExW), &module));
    wchar_t name[4096];
    ASSERT_GT(GetModuleFileNameW(module, name, 4096), 0u);
    EXPECT_EQ(U(name), root + "/AddOns/libtolvane_platform.so");
    IO::Location location;
    ASSERT_EQ(IO::fileSystem.GetSpecialLocation(IO::FileSystem::UserDocuments, &location), IO::NoErr);
    GS::UniString path;
    location.ToPath(&path);
    EXPECT_EQ(path.ToCStr(GS::CC_UTF8), root + "/Documents");
}

TEST(PathHelpers, AppendAndRemoveFileSpec)
{
    wchar_t path[MAX_PATH] = L"/a/b/file.apx";
    EXPECT_TRUE(PathRemoveFileSpecW(path));
    EXPECT_EQ(std::wstring(path), L"/a/b");
    EXPECT_TRUE(PathAppendW(path, L"zephan.config"));
    EXPECT_EQ(std::wstring(path), L"/a/b/zephan.config");
    EXPECT_TRUE(PathAppendW(path, L""));
    EXPECT_EQ(std::wstring(path), L"/a/b/zephan.config");
    // 260 characters and a terminator can't fit in the buffer. The call must fail and leave the
    // earlier path intact.
    std::wstring tooLong(MAX_PATH, L'x');
    EXPECT_FALSE(PathAppendW(path, tooLong.c_str()));
    EXPECT_EQ(std::wstring(path), L"/a/b/zephan.config");
}

TEST(CodePages, SystemCodePageIsWindows1252)
{
    wchar_t wide[16] = {};
    // A length of -1 includes the terminator, so four letters give 5.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "Caf\xE9", -1, wide, 16), 5);
    EXPECT_EQ(std::wstring(wide), L"Caf\u00E9");
    char narrow[16] = {};
    BOOL substituted = FALSE;
    // The euro sign has the code 0x80 in Windows-1252. The second character has none, so it
    // becomes a question mark and sets the flag.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"\u20AC\u4E00", 2, narrow, 16, nullptr, &substituted), 2);
    EXPECT_EQ(std::string(narrow, 2), "\x80?");
    EXPECT_TRUE(substituted);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "\xFF", 1, wide, 16), 0);
}

TEST(XmlReader, NeedsComAndRefusesToResolve)
{
    std::unique_ptr<Win::XmlDocument> doc;
    EXPECT_TRUE(FAILED(Win::XmlDocument::Create(doc)));
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    ASSERT_EQ(Win::XmlDocument::Create(doc), S_OK);
    EXPECT_EQ(doc->PutResolveExternals(false), S_OK);
    EXPECT_TRUE(FAILED(doc->PutResolveExternals(true)));
    EXPECT_TRUE(FAILED(doc->PutAsync(true)));
    // Starts as true, so the false below shows that Load wrote it. S_FALSE is still a success
    // code, so FAILED would not catch a missing file.
    bool parsed = true;
    EXPECT_EQ(doc->Load(L"/nonexistent/zephan.config", parsed), S_FALSE);
    EXPECT_FALSE(parsed);
    CoUninitialize();
}

}  // namespace
