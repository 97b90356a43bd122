// Library files of one request fetched and the library folder put into the
// host's library list: added when missing, reloaded when listed.
#include "LibraryDownloadFixture.hpp"

#include "Library/Download/LibraryDownload.hpp"
#include "Library/Download/LibraryFolders.hpp"
#include "Pellam/Base/AddonState.hpp"
#include "Pellam/Base/Log.hpp"

#include "Api/APILibraries.hpp"
#include "Sim/LibraryList.hpp"

#include <vector>

namespace {

using Strings = std::vector<std::string>;
using LibraryLoadingTest = LibraryDownloadFixture;

// The name under which the host records the setting of the library list depends on
// API_HostVersion: SLIB from 27 on, LLIB below. The tests both count this call and make it fail,
// so they must use this constant to hold for either host.
const std::string kSetLibraries = API_HostVersion >= 27 ? "ACAPI_Environment/SLIB" : "ACAPI_Environment/LLIB";
const char* kAddedLine = "Library was not loaded before, it is successfully loaded into ArchiCAD now.";
const char* kRefreshedLine = "Library was already loaded into ArchiCAD, it is successfully refreshed now.";

GS::Array<GS::UniString> Urls(const Strings& urls)
{
    GS::Array<GS::UniString> list;
    for (const std::string& url : urls) list.Push(GS::UniString(url));
    return list;
}

Strings ListedPaths()
{
    Strings paths;
    for (const Sim::LibraryRecord& r : Sim::GetLibraryList().libraries) paths.push_back(r.path);
    return paths;
}

bool Has(const Strings& lines, const std::string& line)
{
    for (const std::string& l : lines)
        if (l == line) return true;
    return false;
}

// Two runs with the same URLs take the two branches. The first finds the folder unlisted and sets
// the list once without a reload; the second finds it listed and reloads once, so listsSet stays
// at 1 and the path appears a single time.
TEST_F(LibraryLoadingTest, FolderIsAddedOnceThenReloaded)
{
    const Strings urls = {Url("/files/Door.gsm"), Url("/files/Window.gsm")};
    EXPECT_TRUE(DownloadAndLoadLibraries(Urls(urls)));
    EXPECT_EQ(Entries(), (Strings{"Door.gsm", "Window.gsm"}));
    EXPECT_EQ(ListedPaths(), Strings{folder});
    EXPECT_EQ(Sim::GetLibraryList().listsSet, 1);
    EXPECT_EQ(Sim::GetLibraryList().reloads, 0);
    EXPECT_EQ(Calls().Count(kSetLibraries), 1);
    EXPECT_TRUE(Has(Verbose(), kAddedLine));

    // Without this clearing the added line of the first run would still be in the report, and the
    // last check of the test would fail.
    Out().Clear();
    // Asking for the count is itself a hit. If this call gives 5 and the second run fetches
    // nothing, the next call gives 6, hence the + 1 below.
    const int hitsBefore = Hits();
    EXPECT_TRUE(DownloadAndLoadLibraries(Urls(urls)));
    EXPECT_EQ(Hits(), hitsBefore + 1);  // both files were there already
    EXPECT_EQ(ListedPaths(), Strings{folder});
    EXPECT_EQ(Sim::GetLibraryList().listsSet, 1);
    EXPECT_EQ(Sim::GetLibraryList().reloads, 1);
    EXPECT_TRUE(Has(Verbose(), kRefreshedLine));
    EXPECT_FALSE(Has(Verbose(), kAddedLine));
}

// With no URLs there is nothing to fetch, yet the folder step still runs. The foreign record must
// come through with its name and type and stay in front, with the new folder appended behind it
// under an empty name.
TEST_F(LibraryLoadingTest, EmptyListStillAddsTheFolderAndKeepsOtherLibraries)
{
    Sim::GetLibraryList().libraries.push_back(Sim::LibraryRecord{"/srv/office library", "Office", 2, 0, "", ""});
    EXPECT_TRUE(DownloadAndLoadLibraries({}));
    EXPECT_EQ(ListedPaths(), (Strings{"/srv/office library", folder}));
    EXPECT_EQ(Sim::GetLibraryList().libraries[0].name, "Office");
    EXPECT_EQ(Sim::GetLibraryList().libraries[0].libraryType, 2);
    EXPECT_EQ(Sim::GetLibraryList().libraries[1].name, "");
}

// Sofa arrives, Gone answers 404 and Never is not tried, so the folder holds Sofa alone. Files
// fetched before the failure are not removed again.
TEST_F(LibraryLoadingTest, FailurePartWayKeepsEarlierFilesAndLeavesTheListAlone)
{
    const Strings urls = {Url("/files/Sofa.gsm"), Url("/status/404/Gone.gsm"), Url("/files/Never.gsm")};
    EXPECT_FALSE(DownloadAndLoadLibraries(Urls(urls)));
    EXPECT_EQ(Entries(), Strings{"Sofa.gsm"});
    EXPECT_EQ(ListedPaths(), Strings{});
    // Reading, setting and reloading the list are all at zero: a failed download returns before
    // the library list is even looked at.
    EXPECT_EQ(Calls().Count("ACAPI_Environment/GLIB"), 0);
    EXPECT_EQ(Calls().Count(kSetLibraries), 0);
    EXPECT_EQ(Calls().Count("ACAPI_Environment/RLIB"), 0);

    // A refused name ends the list the same way, before anything is fetched.
    Out().Clear();
    // %2F is an encoded slash, so the decoded name would be ../Up.gsm and point outside the
    // folder. Later.gsm has a good name but stands behind it and must not appear either.
    EXPECT_FALSE(DownloadAndLoadLibraries(Urls({Url("/files/..%2FUp.gsm"), Url("/files/Later.gsm")})));
    EXPECT_EQ(Entries(), Strings{"Sofa.gsm"});
    EXPECT_EQ(ListedPaths(), Strings{});
}

TEST_F(LibraryLoadingTest, TwoUrlsOfOneNameKeepTheFirst)
{
    const std::string first = Url("/files/Lamp.gsm");
    const std::string second = Url("/one/Lamp.gsm?variant=2");
    // The same URL comes a second time as the third entry. It gives no warning, because only a
    // different URL with an already used file name is a conflict; LogLines must therefore hold
    // exactly one line, the one about the second URL.
    EXPECT_TRUE(DownloadAndLoadLibraries(Urls({first, second, first})));
    EXPECT_EQ(Content("Lamp.gsm"), "LIB:Lamp.gsm");
    EXPECT_EQ(LogLines(), Strings{"Warning: Library file 'Lamp.gsm' of " + second + " comes from " + first +
                                  " already; the first is kept."});
    EXPECT_EQ(Out().alerts, Strings{});
}

TEST_F(LibraryLoadingTest, OneUrlIsLoadedIntoItsFolder)
{
    EXPECT_TRUE(DownloadAndLoadLibrary(Url("/files/Stool.gsm")));
    EXPECT_EQ(ListedPaths(), Strings{folder});
    EXPECT_TRUE(DownloadAndLoadLibrary(Url("/files/Stool.gsm")));
    EXPECT_EQ(Sim::GetLibraryList().reloads, 1);
    // A failed download must not touch the host: the reload count stays at the 1 that the second
    // Stool call left.
    EXPECT_FALSE(DownloadAndLoadLibrary(Url("/status/500/Broken.gsm")));
    EXPECT_EQ(Sim::GetLibraryList().reloads, 1);
}

TEST_F(LibraryLoadingTest, LibraryFolderIsMadeWhenTheMenuHasNotMadeItYet)
{
    // Cutting the stored path to an empty string puts the state back to where no folder is known,
    // so the load has to make one and store its path here.
    State().libraryFolderPath[0] = '\0';
    EXPECT_TRUE(DownloadAndLoadLibrary(Url("/files/Early.gsm")));
    const std::string made = State().libraryFolderPath;
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made.substr(made.size() - 8), "/Tolvane");
    EXPECT_EQ(Entries(made), Strings{"Early.gsm"});
    EXPECT_EQ(ListedPaths(), Strings{made});
}

TEST_F(LibraryLoadingTest, HostListErrorsAreLoggedByName)
{
    struct Case {
        std::string failingCall;
        bool listed;  // the folder is in the list beforehand
        GSErrCode result;
        std::string line;
    };
    // Each row breaks one step. The list is read first, then set if the folder is missing, so the
    // first two rows start unlisted; the reload is reached only when the folder is listed already.
    const std::vector<Case> cases = {
        {"ACAPI_Environment/GLIB", false, APIERR_GENERAL, "Error: Cannot get Libraries: #APIERR_GENERAL"},
        {kSetLibraries, false, APIERR_READONLY, "Error: Cannot load Libraries: #APIERR_READONLY\n"},
        {"ACAPI_Environment/RLIB", true, APIERR_NOLIB, "Error in APIDo_ReloadLibrariesID: APIERR_NOLIB\n"},
    };
    for (const Case& c : cases) {
        ClearLog();
        Calls().ClearFaults();
        Sim::GetLibraryList().libraries.clear();
        if (c.listed) Sim::GetLibraryList().libraries.push_back(Sim::LibraryRecord{folder, "", 0, 0, "", ""});
        Calls().FailOn(c.failingCall, c.result);
        // Starting from true forces AddLibraryFolder to write false for a listed folder. In the
        // RLIB row it returns NoError with added false, and only then does ReloadLibraries run and
        // give APIERR_NOLIB.
        bool added = true;
        GSErrCode err = AddLibraryFolder(IO::Location(GS::UniString(folder, GS::CC_UTF8)), added);
        if (err == NoError && !added) err = ReloadLibraries();
        EXPECT_EQ(err, c.result) << c.failingCall;
        EXPECT_EQ(LogLines(), Strings{c.line}) << c.failingCall;
        // The fault is still set here, so the whole download path must fail on it too, even with
        // no file to fetch. The log is compared before this call, while it holds the lines of the
        // direct calls alone.
        EXPECT_FALSE(DownloadAndLoadLibraries({})) << c.failingCall;
    }
}

TEST_F(LibraryLoadingTest, FolderThatIsNoWholePathIsRefused)
{
    for (const char* path : {"", "relative/Tolvane"}) {
        ClearLog();
        // It starts as true so that the check below proves the refusal itself sets it to false.
        bool added = true;
        EXPECT_EQ(AddLibraryFolder(IO::Location(GS::UniString(path)), added), APIERR_GENERAL) << path;
        EXPECT_FALSE(added);
        EXPECT_EQ(LogLines(), Strings{std::string("Error: Libray folder is not valid: '") + path + "'"});
    }
    EXPECT_EQ(ListedPaths(), Strings{});
}

}  // namespace
