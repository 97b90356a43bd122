// Library files fetched from a loopback server into the library folder: what
// lands there, what is refused, and that a refused or failed download never
// leaves a file under the name.
#include "LibraryDownloadFixture.hpp"

#include "Library/Download/LibraryDownload.hpp"
#include "Library/Download/LibraryFileWriter.hpp"

#include "Win/Proxy.hpp"

#include <filesystem>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
using LibraryDownloadTest = LibraryDownloadFixture;

std::string PathOf(const IO::Location& location)
{
    GS::UniString path;
    location.ToPath(&path);
    return path.ToCStr(GS::CC_UTF8);
}

// All rows write into the same folder, so their names must differ: a repeated name would be taken
// as already present and not be fetched. The last check then finds all four files side by side.
TEST_F(LibraryDownloadTest, GoodFilesLandUnderTheUrlsName)
{
    struct Case {
        const char* path;
        const char* name;
        const char* content;
    };
    // In the second row the query and fragment are dropped and "Big%20Chair.gsm" is decoded to
    // "Big Chair.gsm" for the disk. The content still shows "%20", so the server was asked for the
    // escaped path.
    const std::vector<Case> cases = {
        {"/files/Chair.gsm", "Chair.gsm", "LIB:Chair.gsm"},
        {"/files/Big%20Chair.gsm?rev=2#top", "Big Chair.gsm", "LIB:Big%20Chair.gsm"},
        {"/one/One.gsm", "One.gsm", "X"},
        {"/redirect/3/Moved.gsm", "Moved.gsm", "LIB:Moved.gsm"},  // the name of the URL asked for
    };
    for (const Case& c : cases) {
        // Alerts and report lines pile up in the host's output, so each row clears them to compare
        // only its own.
        Out().Clear();
        IO::Location file;
        EXPECT_TRUE(DownloadLibraryFile(Url(c.path), file)) << c.path;
        EXPECT_EQ(PathOf(file), folder + "/" + c.name);
        EXPECT_EQ(Content(c.name), c.content);
        EXPECT_EQ(Out().alerts, Strings{}) << c.path;
        EXPECT_EQ(Verbose(), (Strings{std::string("Filename of library = ") + c.name,
                                      "Library file is successfully downloaded."}));
    }
    EXPECT_EQ(Entries(), (Strings{"Big Chair.gsm", "Chair.gsm", "Moved.gsm", "One.gsm"}));
}

// Covers answers that arrive but must not become a file: error statuses, error bodies, an empty
// body, too much data, too many or unsuitable redirects, and a stalled transfer. The location is
// still filled in on failure.
TEST_F(LibraryDownloadTest, RefusedAnswersLeaveNoFile)
{
    struct Case {
        std::string path;
        Strings alerts;  // exact, or for libcurl's own texts one that holds the given part
        bool exact;
    };
    // Several rows depend on TestLimits. Four redirects fail where three succeed in the test
    // above, the size texts repeat maxBytes, and the slow row has to stay under 1000 bytes a
    // second for one second. Changing a limit means changing these rows too.
    const std::vector<Case> cases = {
        {"/status/404/Gone.gsm",
         {"Library file not found (404).",
          "Library file download failed (HTTP status 404): " + Url("/status/404/Gone.gsm")},
         true},
        {"/status/500/Broken.gsm", {"Library file download failed (HTTP status 500): " + Url("/status/500/Broken.gsm")},
         true},
        {"/status/302/NoWhere.gsm", {"Library file download failed (HTTP status 302): " + Url("/status/302/NoWhere.gsm")},
         true},
        {"/json/Error.gsm", {"Library file download error"}, true},
        {"/text404/Missing.gsm", {"Library file not found (404)."}, true},
        {"/empty/Empty.gsm",
         {"Library file download failed (empty body, HTTP status 200): " + Url("/empty/Empty.gsm")}, true},
        {"/endless/Endless.gsm",
         {"Library file download failed (larger than 65536 bytes): " + Url("/endless/Endless.gsm")}, true},
        {"/big/Big.gsm", {"Library file download failed (larger than 65536 bytes): " + Url("/big/Big.gsm")}, true},
        {"/redirect/4/TooFar.gsm", {"Maximum (3) redirects followed"}, false},
        {"/loop/Loop.gsm", {"Maximum (3) redirects followed"}, false},
        {"/to/file/Local.gsm", {"\"file\""}, false},
        {"/to/ftp/Remote.gsm", {"\"ftp\""}, false},
        {"/to/gopher/Old.gsm", {"\"gopher\""}, false},
        {"/slow/Slow.gsm", {"Operation too slow"}, false},
    };
    for (const Case& c : cases) {
        Out().Clear();
        IO::Location file;
        EXPECT_FALSE(DownloadLibraryFile(Url(c.path), file)) << c.path;
        // The folder must be wholly empty, so a leftover temporary file would fail the row as
        // well.
        EXPECT_EQ(Entries(), Strings{}) << c.path;
        if (c.exact) {
            EXPECT_EQ(Out().alerts, c.alerts) << c.path;
        } else {
            ASSERT_EQ(Out().alerts.size(), 1u) << c.path;
            EXPECT_NE(Out().alerts[0].find(c.alerts[0]), std::string::npos) << c.path << ": " << Out().alerts[0];
        }
        // Cutting folder.size() + 1 characters removes the folder and its slash, so
        // "<folder>/Gone.gsm" leaves "Gone.gsm". Being the only line, it also shows that no
        // success was reported.
        EXPECT_EQ(Verbose(), Strings{"Filename of library = " + PathOf(file).substr(folder.size() + 1)}) << c.path;
    }
}

// The last segments, "hostname" and "Part.gsm", are acceptable file names, so the refusal comes
// from the fetch and not from the name check. The expected words are part of libcurl's own
// message.
TEST_F(LibraryDownloadTest, ForbiddenSchemesAreNotFetchedAtAll)
{
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/Part.gsm", "gopher://127.0.0.1/Part.gsm"}) {
        Out().Clear();
        IO::Location file;
        EXPECT_FALSE(DownloadLibraryFile(url, file)) << url;
        ASSERT_EQ(Out().alerts.size(), 1u) << url;
        EXPECT_NE(Out().alerts[0].find("not supported or disabled"), std::string::npos) << Out().alerts[0];
    }
    EXPECT_EQ(Entries(), Strings{});
}

TEST_F(LibraryDownloadTest, SelfSignedCertificateIsRefused)
{
    std::string cert, key;
    // The certificate is made in base and not in the library folder, so Entries() can still be
    // compared with an empty list.
    ASSERT_TRUE(MakeSelfSignedCertificate(base, cert, key));
    LoopbackHttpServer secure(cert, key);
    ASSERT_TRUE(secure.Ok()) << secure.Error();
    // Straight to the server, and by a redirect from plain http.
    const std::string target = secure.Url("/files/Secure.gsm");
    // The second URL starts at the shared plain http server and is sent on to the secure one,
    // which shows that the certificate is also checked after a redirect.
    for (const std::string& url : {target, Url("/away/Secure.gsm?to=" + target)}) {
        Out().Clear();
        IO::Location file;
        EXPECT_FALSE(DownloadLibraryFile(url, file)) << url;
        ASSERT_EQ(Out().alerts.size(), 1u) << url;
        EXPECT_NE(Out().alerts[0].find("self-signed certificate"), std::string::npos) << Out().alerts[0];
        EXPECT_EQ(Entries(), Strings{});
    }
}

TEST_F(LibraryDownloadTest, RefusedNamesFetchNothingAndWriteNothing)
{
    // A name that is no entry of the folder here or on Windows; Windows would drop
    // a trailing dot or blank and so write over "Chair.gsm".
    WriteEntry("Chair.gsm", "OLD");
    const std::string tooLong = std::string(259 - folder.size() - 1 - 4 + 1, 'n') + ".gsm";
    struct Case {
        std::string path;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"/files/..%2F..%2FEscaped.gsm", "the name holds a path separator"},
        {"/files/..%5CEscaped.gsm", "the name holds a path separator"},
        {"/files/%2E%2E", "the name holds a parent folder step"},
        {"/files/C%3AEscaped.gsm", "the name holds a drive colon"},
        {"/files/CON", "the name is reserved on Windows"},
        {"/files/lpt1.gsm", "the name is reserved on Windows"},
        {"/files/Com9.tar.gz", "the name is reserved on Windows"},
        {"/files/nul%20.gsm", "the name is reserved on Windows"},
        {"/files/Two%0ALines.gsm", "the name holds a control character"},
        {"/files/Nul%00.gsm", "the name holds a control character"},
        {"/files/Bell%07.gsm", "the name holds a control character"},
        {"/files/Del%7F.gsm", "the name holds a control character"},
        {"/files/a%3Cb.gsm", "the name holds a character Windows does not allow"},
        {"/files/a%3Eb.gsm", "the name holds a character Windows does not allow"},
        {"/files/a%22b.gsm", "the name holds a character Windows does not allow"},
        {"/files/a%7Cb.gsm", "the name holds a character Windows does not allow"},
        {"/files/a%3Fb.gsm", "the name holds a character Windows does not allow"},
        {"/files/a*b.gsm", "the name holds a character Windows does not allow"},
        {"/files/Chair.gsm.", "the name ends with a dot or a blank"},
        {"/files/Chair.gsm%20", "the name ends with a dot or a blank"},
        {"/files/Chair.gsm.%20.", "the name ends with a dot or a blank"},
        {"/files/" + tooLong, "the file's path is longer than 259 characters"},
        {"/files/", "the name is empty"},
        {"/files/?name=Chair.gsm", "the name is empty"},
    };
    const int hitsBefore = Hits();
    for (const Case& c : cases) {
        Out().Clear();
        IO::Location file;
        EXPECT_FALSE(DownloadLibraryFile(Url(c.path), file)) << c.path;
        EXPECT_EQ(Out().alerts, Strings{std::string("Library file name refused (") + c.reason + "): " + Url(c.path)});
    }
    EXPECT_EQ(Hits(), hitsBefore + 1);  // only the count itself was asked for
    EXPECT_EQ(Entries(), Strings{"Chair.gsm"});
    EXPECT_EQ(Content("Chair.gsm"), "OLD");
    EXPECT_EQ(Entries(base), Strings{"Tolvane"});

    // One character less is a path Windows takes; a name outside ASCII counts its characters, not its bytes.
    const std::string longest = tooLong.substr(1);
    const std::string wide = std::string(longest.size() - 4 - 2, 'w') + "\xC3\xA4\xC3\xA4.gsm";
    for (const std::string& name : {longest, wide}) {
        Out().Clear();
        IO::Location file;
        EXPECT_TRUE(DownloadLibraryFile(Url("/files/" + name), file)) << name;
        EXPECT_EQ(Out().alerts, Strings{});
        EXPECT_EQ(folder.size() + 1 + longest.size(), 259u);
    }
    EXPECT_EQ(Entries(), (Strings{"Chair.gsm", longest, wide}));
}

TEST_F(LibraryDownloadTest, HttpsIsNeverRedirectedToPlainHttp)
{
    std::string cert, key;
    ASSERT_TRUE(MakeSelfSignedCertificate(base, cert, key));
    LoopbackHttpServer secure(cert, key);
    ASSERT_TRUE(secure.Ok()) << secure.Error();
    Library::DownloadLimits limits = TestLimits();
    limits.trustedCertificatesFile = cert;
    UseLimits(limits);
    auto withScheme = [](const std::string& url, const std::string& scheme) {
        return scheme + url.substr(url.find("://"));
    };
    const std::string plainTarget = Url("/files/Plain.gsm");
    const std::string secureTarget = secure.Url("/files/Secure.gsm");
    // https in any letter case, to http in any letter case: refused, nothing written.
    for (const char* from : {"https", "HTTPS", "hTtPs"}) {
        for (const char* to : {"http", "HTTP"}) {
            const std::string url = withScheme(secure.Url("/away/Plain.gsm?to=" + withScheme(plainTarget, to)), from);
            Out().Clear();
            IO::Location file;
            EXPECT_FALSE(DownloadLibraryFile(url, file)) << url;
            ASSERT_EQ(Out().alerts.size(), 1u) << url;
            EXPECT_NE(Out().alerts[0].find("\"http\""), std::string::npos) << Out().alerts[0];
            EXPECT_EQ(Entries(), Strings{}) << url;
        }
    }
    // https to https, and http up to https, go on as before.
    Out().Clear();
    IO::Location file;
    EXPECT_TRUE(DownloadLibraryFile(withScheme(secure.Url("/away/Secure.gsm?to=" + secureTarget), "HTTPS"), file));
    EXPECT_TRUE(DownloadLibraryFile(Url("/away/Upgraded.gsm?to=" + secure.Url("/files/Upgraded.gsm")), file));
    EXPECT_EQ(Out().alerts, Strings{});
    EXPECT_EQ(Content("Secure.gsm"), "LIB:Secure.gsm");
    EXPECT_EQ(Content("Upgraded.gsm"), "LIB:Upgraded.gsm");
}

// The server would answer "LIB:Desk.gsm", so finding "OLD" proves that the entry was kept. The
// call still succeeds and gives the location of the existing file.
TEST_F(LibraryDownloadTest, AnEntryOfTheNameIsNotFetchedAgain)
{
    WriteEntry("Desk.gsm", "OLD");
    const int hitsBefore = Hits();
    IO::Location file;
    EXPECT_TRUE(DownloadLibraryFile(Url("/files/Desk.gsm"), file));
    EXPECT_EQ(PathOf(file), folder + "/Desk.gsm");
    EXPECT_EQ(Content("Desk.gsm"), "OLD");
    EXPECT_EQ(Hits(), hitsBefore + 1);
    EXPECT_EQ(Out().alerts, Strings{});
    EXPECT_EQ(Verbose(), (Strings{"Filename of library = Desk.gsm",
                                  "Library exists already on local machine, nothing to download."}));
}

// Every row uses the same URL on purpose. If a failed step left Shelf.gsm behind, the next
// download would find the name taken and return true without reaching its own step.
TEST_F(LibraryDownloadTest, DiskFailuresLeaveNoFileAndTheNameStaysFree)
{
    using Library::Testing::FileStep;
    struct Case {
        FileStep step;
        const char* alertStart;
    };
    const std::vector<Case> cases = {
        {FileStep::Create, "Library file could not be written: cannot create a temporary file for "},
        {FileStep::Write, "Library file could not be written: cannot write "},
        {FileStep::Close, "Library file could not be written: cannot finish writing "},
        {FileStep::Rename, "Library file could not be written: cannot move the downloaded file to "},
    };
    for (const Case& c : cases) {
        Out().Clear();
        // The chosen step keeps failing until another is set, so it is reset to None before the
        // final download, which has to succeed.
        Library::Testing::FailFileStep(c.step);
        IO::Location file;
        EXPECT_FALSE(DownloadLibraryFile(Url("/files/Shelf.gsm"), file));
        ASSERT_EQ(Out().alerts.size(), 1u);
        // rfind with position 0 matches only at the start, so this checks the prefix and leaves
        // the system's reason after the colon open.
        EXPECT_EQ(Out().alerts[0].rfind(c.alertStart + folder + "/Shelf.gsm: ", 0), 0u) << Out().alerts[0];
        EXPECT_EQ(Entries(), Strings{});
    }
    Library::Testing::FailFileStep(FileStep::None);
    IO::Location file;
    EXPECT_TRUE(DownloadLibraryFile(Url("/files/Shelf.gsm"), file));
    EXPECT_EQ(Entries(), Strings{"Shelf.gsm"});
    EXPECT_EQ(Content("Shelf.gsm"), "LIB:Shelf.gsm");
}

// The three URLs differ but all end in Bench.gsm, so they compete for one name. An error status
// and an empty body must both leave it free for the third download.
TEST_F(LibraryDownloadTest, AFailedDownloadDoesNotHoldTheName)
{
    IO::Location file;
    EXPECT_FALSE(DownloadLibraryFile(Url("/status/500/Bench.gsm"), file));
    EXPECT_FALSE(DownloadLibraryFile(Url("/empty/Bench.gsm"), file));
    EXPECT_TRUE(DownloadLibraryFile(Url("/files/Bench.gsm"), file));
    EXPECT_EQ(Content("Bench.gsm"), "LIB:Bench.gsm");
}

TEST_F(LibraryDownloadTest, TheUsersProxyCarriesTheRequest)
{
    Win::Testing::InternetProxySettings settings;
    // The list has one entry per scheme. The https entry points to port 1, so choosing it for this
    // http URL would make the download fail.
    settings.proxy = L"https=127.0.0.1:1;http=127.0.0.1:" + std::to_wstring(server->Port());
    Win::Testing::SetInternetProxySettings(settings);
    // A name that no resolver knows: only the proxy can answer.
    IO::Location file;
    EXPECT_TRUE(DownloadLibraryFile("http://library.invalid/files/ViaProxy.gsm", file));
    EXPECT_EQ(Content("ViaProxy.gsm"), "LIB:ViaProxy.gsm");
    EXPECT_EQ(Win::Testing::UnfreedProxyTexts(), 0);
}

}  // namespace
