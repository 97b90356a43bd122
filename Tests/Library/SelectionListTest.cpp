// GET-SELECTION: the selected windows, doors and objects whose part lies in the
// local library folder, with the subcategory recorded for their part.
#include "Library/ElementLists.hpp"
#include "Library/ElementListsFixture.hpp"

#include <map>
#include <string>

namespace {

// Checks the JSON list made from the selected elements, first by calling GetSelectionJSON directly
// and then through the dispatcher. List passes the library folder and a lookup into the
// subcategories map, which tests edit to make a part unknown; DoorJson and ObjectJson give the
// expected entries. The dispatcher test leaves that map aside and uses the registry of loaded
// libraries in State().
class SelectionListTest : public ElementListsFixture {
protected:
    void SetUp() override
    {
        ElementListsFixture::SetUp();
        SetLibraryFolder("/lib/library folder");
        subcategories = {{doorPart, "Doors/Inner"}, {objectPart, "Seating"}};
    }

    RequestStatus List(std::string& reply)
    {
        const std::string folder(State().libraryFolderPath);
        // Returning false reports that the part has no subcategory, which ends the request with
        // MissingUuid. The map is read at call time, so a test can change it between two calls.
        return GetSelectionJSON(reply, folder, [this](Int32 libInd, std::string& subcategory) {
            auto it = subcategories.find(libInd);
            if (it == subcategories.end()) return false;
            subcategory = it->second;
            return true;
        });
    }

    // In these raw strings \t and \r\n are JSON escapes, a backslash and a letter, not control
    // characters. Yes/no parameters appear as true or false, the others as numbers or text.
    std::string DoorJson() const
    {
        return R"({"archicadId":")" + Uuid(door) +
               R"(","attributeList":[{"id":"finish","value":"Oak\tAsh\r\nGrey"},{"id":"glazed","value":false},)"
               R"({"id":"handle","value":true},{"id":"panels","value":2},{"id":"A","value":2.5},)"
               R"({"id":"mat","value":-7},{"id":"tint","value":0.25}],)"
               R"("plainIntelligentObject":{"platform":"archicad","subcategory":"Doors/Inner"}})";
    }
    std::string ObjectJson() const
    {
        return R"({"archicadId":")" + Uuid(object) +
               R"(","attributeList":[{"id":"finish","value":"Oak\tAsh"},{"id":"count","value":3}],)"
               R"("plainIntelligentObject":{"platform":"archicad","subcategory":"Seating"}})";
    }

    std::map<Int32, std::string> subcategories;
};

TEST_F(SelectionListTest, ListsTheSelectedPartsOfTheLibraryFolder)
{
    // Entries follow the order of selection, so object, window, door gives the object before the
    // door. When nothing qualifies the reply is null, not an empty array.
    const struct {
        std::vector<API_Guid> selected;
        std::string expected;
    } cases[] = {
        {{}, "null"},
        {{wall, door}, "[" + DoorJson() + "]"},              // a wall is passed over
        {{object, window, door}, "[" + ObjectJson() + "," + DoorJson() + "]"},  // the window's part lies elsewhere
        {{window}, "null"},
    };
    for (const auto& c : cases) {
        Elements().Select(c.selected);
        std::string reply = "untouched";
        EXPECT_EQ(List(reply), Status::OK) << c.expected;
        EXPECT_EQ(reply, c.expected);
    }
}

TEST_F(SelectionListTest, FailuresAndPartsWithoutASubcategory)
{
    std::string reply = "untouched";
    // The door comes first and is complete, yet the reply must stay as it was: it is written after
    // the whole walk has succeeded.
    subcategories.erase(objectPart);
    Elements().Select({door, object});
    EXPECT_EQ(List(reply), Status::MissingUuid);
    EXPECT_EQ(reply, "untouched");

    subcategories[objectPart] = "Seating";
    // A memo that cannot be read ends the request, whereas an element or part that cannot be read,
    // in the next test, is skipped.
    Calls().FailForElement("ACAPI_Element_GetMemo", object, APIERR_GENERAL);
    EXPECT_EQ(List(reply), Status::ElementDatabase);
    EXPECT_EQ(reply, "untouched");
    Calls().ClearFaults();

    Calls().FailOn("ACAPI_Selection_Get", APIERR_GENERAL);
    EXPECT_EQ(List(reply), Status::Selection);
    Calls().ClearFaults();
}

TEST_F(SelectionListTest, AnUnreadableElementOrPartIsLeftOutAndTheWalkGoesOn)
{
    Elements().Select({door, object});
    std::string reply;
    Calls().FailForElement("ACAPI_Element_Get", door, APIERR_BADID);
    EXPECT_EQ(List(reply), Status::OK);
    EXPECT_EQ(reply, "[" + ObjectJson() + "]");
    EXPECT_TRUE(LogHas("Error: the selected element " + Uuid(door) + " cannot be read; it is left out"));
    Calls().ClearFaults();

    // The number 1 picks the first call, which belongs to the door because it is selected first;
    // the object's part is then read normally.
    Calls().FailOn("ACAPI_LibPart_Get", APIERR_BADINDEX, 1);
    EXPECT_EQ(List(reply), Status::OK);
    EXPECT_EQ(reply, "[" + ObjectJson() + "]");
    EXPECT_TRUE(LogHas("Error: the library part of the selected element " + Uuid(door) +
                       " cannot be read: APIERR_BADINDEX; it is left out"));
}

TEST_F(SelectionListTest, OverTheDispatcherWithTheLoadedLibraryRegistry)
{
    unsigned status = 99;
    Elements().Select({});
    EXPECT_EQ(Request(R"({"verb":"GET-SELECTION"})", &status), "null");
    EXPECT_EQ(status, 0u);

    // Registers the door's part by hand, as loading it would. The object's part stays
    // unregistered, which the later request with both elements depends on.
    State().loadedLibraries.Add(doorPart, "Doors/Inner");
    Elements().Select({wall, door});
    EXPECT_EQ(Request(R"({"verb":"GET-SELECTION"})", &status), "[" + DoorJson() + "]");
    EXPECT_EQ(status, 0u);
    // A part in the library folder that no request loaded.
    Elements().Select({door, object});
    EXPECT_EQ(Request(R"({"verb":"GET-SELECTION"})", &status), R"({"status":"ERR","message":"missing uuid error"})");
    EXPECT_EQ(status, 8u);

    Calls().FailOn("ACAPI_Selection_Get", APIERR_GENERAL);
    EXPECT_EQ(Request(R"({"verb":"GET-SELECTION"})", &status), R"({"status":"ERR","message":"selection error"})");
    EXPECT_EQ(status, 11u);
}

}  // namespace
