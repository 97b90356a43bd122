// Every request that downloads library files, over the dispatcher: LOAD,
// LOAD-MODULES, the legacy UPDATE batch, LOAD-PROJECT and UPDATE-PROJECT. Each
// is bounded in time, takes its URLs as UTF-8 and clears what an ended host left.
#include "Bim/ImportFixture.hpp"

#include "Library/Download/Fetcher.hpp"

#include <utime.h>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

struct Road {
    const char* name;
    std::function<std::string(const std::string& url)> request;
    std::string refused;  // the reply (or a part of it, for the batch) when the download fails
};

class DownloadRoadsTest : public ImportFixture {
protected:
    static std::string Quoted(const std::string& text) { return Json::Value(text).toStyledString(); }

    static std::string LoadRequest(const char* verb, const std::string& url)
    {
        return std::string(R"({"verb":")") + verb + R"(","commandParameters":{"dependencies":[{"url":)" + Quoted(url) +
               R"(}],"elementname":"Door 01"}})";
    }
    static std::string ProjectRequest(const char* verb, const std::string& url)
    {
        Json::Value request = Document();
        request["verb"] = verb;
        const char* section = std::string(verb) == "LOAD-PROJECT" ? "ElementsToCreate" : "ElementsToModify";
        request[section]["Objects"].append(Object(kTableId, kTablePart, {1, 2}, url));
        return Json::FastWriter().write(request);
    }

    static std::vector<Road> Roads()
    {
        const std::string loadRefused = R"({"status":"ERR","message":"object library download error"})";
        const std::string projectRefused = R"({"status":"ERR","message":"attribute error"})";
        return {
            {"LOAD", [](const std::string& url) { return LoadRequest("LOAD", url); }, loadRefused},
            {"LOAD-MODULES", [](const std::string& url) { return LoadRequest("LOAD-MODULES", url); }, loadRefused},
            {"legacy UPDATE batch",
             [](const std::string& url) {
                 return R"([{"verb":"UPDATE","archicadId":"00000000-0000-0000-0000-000000000001",)"
                        R"("plainIntelligentObject":{"url":)" +
                        Quoted(url) + R"(,"elementname":"Table 01"},"attributeList":[]}])";
             },
             " library download error"},
            {"LOAD-PROJECT", [](const std::string& url) { return ProjectRequest("LOAD-PROJECT", url); },
             projectRefused},
            {"UPDATE-PROJECT", [](const std::string& url) { return ProjectRequest("UPDATE-PROJECT", url); },
             projectRefused},
        };
    }

    static bool Refused(const Road& road, const std::string& reply)
    {
        return road.refused[0] == '{' ? reply == road.refused : reply.find(road.refused) != std::string::npos;
    }

    // The fixture's parts, which every road finds in the library folder.
    const Strings kParts = {"Door 01.gsm", "Table 01.gsm", "Window 01.gsm"};
};

TEST_F(DownloadRoadsTest, DrippingAndStallingServersAreCutOffOnEveryRoad)
{
    // Short limits with the same relations as the add-on's: a transfer ends at
    // the overall limit before the low-speed limit would end it.
    Library::DownloadLimits limits = TestLimits();
    limits.lowSpeedBytesPerSecond = 1000;
    limits.lowSpeedSeconds = 4;
    limits.transferTimeoutMilliseconds = 1000;
    for (const Road& road : Roads()) {
        for (const char* route : {"/drip/", "/stall/"}) {
            SCOPED_TRACE(std::string(road.name) + " " + route);
            TearDown();
            SetUp();
            UseLimits(limits);
            const std::string reply = Request(road.request(Url(route + std::string("Slow.gsm"))));
            EXPECT_TRUE(Refused(road, reply)) << reply;
            ASSERT_EQ(Out().alerts.size(), 1u);
            EXPECT_NE(Out().alerts[0].find("timed out"), std::string::npos) << Out().alerts[0];
            EXPECT_EQ(Entries(), kParts);  // nothing left behind, no temporary file either
        }
    }
}

TEST_F(DownloadRoadsTest, NonAsciiUrlsAreTakenAsUtf8OnEveryRoad)
{
    // The path's and query's bytes outside ASCII are sent percent-encoded, an
    // escape that is there already unchanged; the name is the decoded last segment.
    const std::string path = "/files/T\xC3\xBCr%20Stra\xC3\x9F" "e.gsm?v=\xC3\xA9";
    const std::string name = "T\xC3\xBCr Stra\xC3\x9F" "e.gsm";
    for (const Road& road : Roads()) {
        SCOPED_TRACE(road.name);
        TearDown();
        SetUp();
        const std::string reply = Request(road.request(Url(path)));
        EXPECT_FALSE(Refused(road, reply)) << reply;
        EXPECT_EQ(Out().alerts, Strings{});
        EXPECT_EQ(Content(name), "LIB:T%C3%BCr%20Stra%C3%9Fe.gsm");
    }
}

TEST_F(DownloadRoadsTest, StaleTemporaryFilesGoWhenTheNextDownloadStarts)
{
    auto write = [&](const std::string& entry, long ageSeconds) {
        WriteEntry(entry, "partial");
        const time_t when = std::time(nullptr) - ageSeconds;
        utimbuf times{when, when};
        ASSERT_EQ(::utime((folder + "/" + entry).c_str(), &times), 0);
    };
    const long limit = Library::kTransferTimeoutSeconds;
    write(".download-Ab3dE9", limit + 60);  // of a host that ended mid-download
    write(".download-q1w2e3", limit - 60);  // perhaps another host's download under way
    write(".download-long1234", limit + 60);
    write("Old.gsm", limit + 60);
    const std::string reply = Request(LoadRequest("LOAD", Url("/files/New.gsm")));
    EXPECT_EQ(Content("New.gsm"), "LIB:New.gsm") << reply;
    EXPECT_EQ(Entries(), (Strings{".download-long1234", ".download-q1w2e3", "Door 01.gsm",
                                  "New.gsm", "Old.gsm", "Table 01.gsm", "Window 01.gsm"}));
}

}  // namespace
