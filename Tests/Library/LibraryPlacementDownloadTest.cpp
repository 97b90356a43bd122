// LOAD with library files to fetch first: the part is placed once its file is in
// the library folder and the folder in the host's libraries.
#include "LibraryDownloadFixture.hpp"
#include "PlacementParts.hpp"

#include "Pellam/Base/AddonState.hpp"
#include "Sim/LibraryList.hpp"
#include "Sim/Toolbox.hpp"

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Joins the download fixture, which offers the file URLs, the library folder and the hit count,
// with the placement parts. Load sends one request that lists files to fetch and then places "Door
// 01", so a test can check the folder, the library list and the door defaults after a single call.
class LibraryPlacementDownloadTest : public LibraryDownloadFixture {
protected:
    void SetUp() override
    {
        LibraryDownloadFixture::SetUp();
        parts = PlacementParts::AddAll();
    }
    std::string Load(const Strings& urls, unsigned* status)
    {
        std::string dependencies;
        // A comma goes before each entry except the first, so two URLs give
        // {"url":"a"},{"url":"b"} and an empty list leaves the array empty.
        for (const std::string& url : urls) dependencies += (dependencies.empty() ? "" : ",") + (R"({"url":")" + url + "\"}");
        return Request(R"({"verb":"LOAD-MODULES","commandParameters":{"dependencies":[)" + dependencies +
                           R"(],"elementname":"Door 01","attributes":[{"id":"A","value":900}]}})",
                       status);
    }
    bool HasLine(const std::string& line) const
    {
        for (const std::string& l : Verbose())
            if (l == line) return true;
        return false;
    }
    Sim::ToolDefaults& DoorDefaults() { return *Sim::GetElementDefaults().Of(API_DoorID); }

    PlacementParts::Indices parts;
};

// The empty URL in the middle is passed over without an error. The hit count rises by 3: two files
// and the closing count itself.
TEST_F(LibraryPlacementDownloadTest, FilesAreFetchedThenThePartPlaced)
{
    const int hits = Hits();
    unsigned status = 9;
    EXPECT_EQ(Load({Url("/files/Doors.gsm"), "", Url("/files/Handles.gsm")}, &status), R"({"status":"OK"})");
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(Hits(), hits + 3);
    EXPECT_EQ(Entries(), (Strings{"Doors.gsm", "Handles.gsm"}));
    EXPECT_EQ(Content("Doors.gsm"), "LIB:Doors.gsm");
    EXPECT_TRUE(Sim::GetLibraryList().Lists(folder));
    EXPECT_TRUE(HasLine("Library file is successfully downloaded."));
    EXPECT_EQ(DoorDefaults().record.window.openingBase.libInd, parts.door);
    // The request sends 900 for A, a length in millimetres, which is stored as 0.9 metres.
    EXPECT_DOUBLE_EQ(PlacementParts::Find(DoorDefaults().memo.params, "A")->value.real, 0.9);
    EXPECT_EQ(Sim::GetToolbox().active.typeID, API_DoorID);
}

TEST_F(LibraryPlacementDownloadTest, FileAlreadyInTheFolderIsNotFetchedAgain)
{
    // The content differs from what the server would send, so an overwritten file would show in
    // the check below.
    WriteEntry("Doors.gsm", "LIB:earlier");
    const int hits = Hits();
    unsigned status = 9;
    EXPECT_EQ(Load({Url("/files/Doors.gsm")}, &status), R"({"status":"OK"})");
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(Hits(), hits + 1);  // only the count itself
    EXPECT_EQ(Content("Doors.gsm"), "LIB:earlier");
    EXPECT_TRUE(HasLine("Library exists already on local machine, nothing to download."));
    EXPECT_EQ(DoorDefaults().record.window.openingBase.libInd, parts.door);
}

// The first file arrives and stays in the folder, but the second answers 404, and that stops the
// request with status 1 before the search. Defaults, dialogs and registry are therefore all
// untouched.
TEST_F(LibraryPlacementDownloadTest, FailedDownloadPlacesNothing)
{
    unsigned status = 0;
    EXPECT_EQ(Load({Url("/files/Doors.gsm"), Url("/status/404/Gone.gsm")}, &status),
              R"({"status":"ERR","message":"object library download error"})");
    EXPECT_EQ(status, 1u);
    EXPECT_EQ(Entries(), Strings{"Doors.gsm"});
    EXPECT_FALSE(Out().ReportContains("Searching for library part"));
    EXPECT_EQ(DoorDefaults().record.window.openingBase.libInd, 0);
    EXPECT_TRUE(Sim::GetToolbox().settingsDialogs.empty());
    EXPECT_TRUE(State().loadedLibraries.Entries().empty());
}

}  // namespace
