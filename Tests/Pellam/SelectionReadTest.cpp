// The selection as every verb that reads it gets it from the host: what the host
// hands over with it (the marquee's handle) is released, and only the editable
// selected elements are seen.
#include "GS/MemoryHandle.hpp"
#include "Pellam/Base/AddonState.hpp"
#include "Sim/Attributes.hpp"
#include "Sim/LayerState.hpp"
#include "Support/AddonFixture.hpp"
#include "Support/ModelFixture.hpp"

#include <string>
#include <vector>

namespace {

// The verbs that read the selection, each as one request.
const char* const kSelectionRequests[] = {
    R"({"verb":"GET-CONTENT-VERSION"})",
    R"({"verb":"CREATE-PARAMETER"})",
    R"({"verb":"UPDATE-PARAMETER"})",
    R"({"verb":"CREATE-PARAMETERS"})",
    R"({"verb":"UPDATE-PARAMETERS"})",
    R"({"verb":"GET","selectionOnly":true})",
    R"({"verb":"GET-SELECTION"})",
    R"({"verb":"GET-SELECTED-COMPOSITES"})",
    R"({"verb":"UPDATE-SELECTED-COMPOSITE","composites":[{"index":1,"name":"Selected 200","availableTypes":)"
    R"({"forWall":true,"forSlab":true,"forRoof":false,"forShell":false},"components":[]}],"buildingMaterials":[],)"
    R"("surfaces":[],"patterns":[],"plainIntelligentObject":{"composite_index":1,"type":"wall"}})",
    R"({"verb":"GET-SELECTED-SLAB"})",
    R"({"verb":"GET-META"})",
    R"({"verb":"SET-META"})",
};

class SelectionReadTest : public AddonFixture {
protected:
    void SetUp() override
    {
        AddonFixture::SetUp();
        Sim::GetAttributes().AddStandardAttributes();
        wall = ModelFixture::AddWall({0, 0}, {4, 0});
        object = ModelFixture::AddObject(API_ObjectID, {1, 2});
        slab = ModelFixture::AddSlab({ModelFixture::Rectangle(0, 0, 4, 3)});
    }
    API_Guid wall, object, slab;
};

TEST_F(SelectionReadTest, EveryVerbReleasesTheMarqueeHandle)
{
    Elements().SetMarquee({{0, 0}, {5, 0}, {5, 5}, {0, 5}, {0, 0}});
    const std::vector<std::vector<API_Guid>> selections = {{}, {wall}, {object}, {slab}, {wall, object}};
    for (const char* request : kSelectionRequests) {
        for (const std::vector<API_Guid>& selection : selections) {
            Elements().Select(selection);
            Calls().ClearJournal();
            const Int64 handlesBefore = BMGetLiveHandleCount();
            Request(request);
            EXPECT_GE(Calls().Count("ACAPI_Selection_Get"), 1) << request << " " << selection.size();
            EXPECT_EQ(BMGetLiveHandleCount(), handlesBefore) << request << " " << selection.size();
        }
    }
}

// Elements on hidden or locked layers are not part of the selection the verbs ask
// for (only editable elements): such a selection answers as an empty one, and the
// editable elements of a mixed one are served as if selected alone.
TEST_F(SelectionReadTest, ElementsOnHiddenOrLockedLayersAreNotSelected)
{
    State().verboseMode = true;
    const Int32 hidden = Sim::GetAttributes().AddLayer(u"Hidden");
    const Int32 locked = Sim::GetAttributes().AddLayer(u"Locked");
    ASSERT_TRUE(Sim::SetLayerFlags(hidden, true, false));
    ASSERT_TRUE(Sim::SetLayerFlags(locked, false, true));
    const auto onLayer = [](API_Guid guid, Int32 layer) {
        Sim::GetElements().Find(guid)->record.header.layer = ACAPI_MakeAttributeIndex(layer);
        return guid;
    };
    const API_Guid hiddenSlab = onLayer(ModelFixture::AddSlab({ModelFixture::Rectangle(0, 0, 2, 2)}), hidden);
    const API_Guid lockedWall = onLayer(ModelFixture::AddWall({0, 1}, {4, 1}), locked);
    const API_Guid lockedObject = onLayer(ModelFixture::AddObject(API_ObjectID, {3, 2}), locked);
    for (const char* request : kSelectionRequests) {
        const auto answer = [&](const std::vector<API_Guid>& selection) {
            Elements().Select(selection);
            Out().Clear();
            unsigned status = 0;
            std::string response = Request(request, &status);
            const size_t stamp = response.find(R"("timestamp":")");  // GET-META's time of the answer
            if (stamp != std::string::npos) response.erase(stamp, response.find('"', stamp + 13) + 1 - stamp);
            return response + " #" + std::to_string(status) + (Out().alerts.empty() ? "" : " alert");
        };
        const std::string none = answer({});
        EXPECT_EQ(answer({hiddenSlab, lockedWall, lockedObject}), none) << request;
        // The editable element alone first: a first GET-META gives it its bimId.
        for (const auto& [mixed, editable] : {std::pair<std::vector<API_Guid>, std::vector<API_Guid>>{
                                                  {lockedObject, object}, {object}},
                                              {{slab, hiddenSlab}, {slab}},
                                              {{lockedWall, wall}, {wall}}}) {
            const std::string alone = answer(editable);
            EXPECT_EQ(answer(mixed), answer(editable)) << request << " first answer alone: " << alone;
        }
    }
}

}  // namespace
