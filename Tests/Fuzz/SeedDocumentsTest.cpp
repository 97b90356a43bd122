// The document target's seeds stay documents the add-on accepts: each, sent as the
// target sends it to the fuzz project, answers the empty success and logs no error,
// so the fuzzing starts inside the element readers, writers, creation and update.
#include "DocumentRequests.hpp"

#include "Pellam/Base/AddonState.hpp"
#include "Pellam/Base/RequestStatus.hpp"
#include "Support/AddonFixture.hpp"
#include "Support/SmallProject.hpp"
#include "Support/TempFolder.hpp"
#include "Win/StandIn.hpp"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace {

class SeedDocumentsTest : public AddonFixture {
protected:
    void SetUp() override
    {
        root = temp.Path();
        Win::SetRootFolder(root);
        AddonFixture::SetUp();
        State().verboseMode = true;
        FuzzProject();
    }
    void TearDown() override
    {
        AddonFixture::TearDown();
        Win::SetRootFolder("");
    }
    TempFolder temp{"tolvane-seeds"};
    std::string root;
};

TEST_F(SeedDocumentsTest, EachSeedIsAccepted)
{
    std::ifstream seeds(TOLVANE_FUZZ_SEEDS_DIR "/documents.jsonl");
    ASSERT_TRUE(seeds.good());
    const Sim::HostSnapshot start = host->Snapshot();
    const AddonState addon = State();
    std::string line;
    int number = 0;
    while (std::getline(seeds, line)) {
        ++number;
        if (line.empty()) continue;
        const std::vector<std::string> requests = FuzzHarness::DocumentRequests(line);
        ASSERT_EQ(requests.size(), 2u) << "seed " << number << " is no JSON object";
        for (const std::string& request : requests) {
            host->Restore(start);
            State() = addon;
            Out().Clear();
            unsigned status = 0;
            const std::string response = Request(request, &status);
            const std::string verb = request.substr(request.rfind(R"("verb":")"), 30);
            EXPECT_EQ(status, StatusCode(Status::OK)) << "seed " << number << ", " << verb;
            EXPECT_EQ(response, "") << "seed " << number << ", " << verb;
            ASSERT_FALSE(Out().textWindows.empty()) << "seed " << number << ", " << verb;
            const std::string& log = Out().textWindows.back().content;
            EXPECT_EQ(log.find("Error"), std::string::npos) << "seed " << number << ", " << verb << ":\n" << log
                                                            << Out().ReportText();
        }
    }
    EXPECT_GT(number, 0);
}

}  // namespace
