// The model generator makes the asked number of elements in the fixed mix of
// its houses, every one of them one that a project file saves and opens again.
#include "Generator/ModelGenerator.hpp"
#include "Support/TempFolder.hpp"

#include "Sim/Attributes.hpp"
#include "Sim/Elements.hpp"
#include "Sim/LibraryParts.hpp"
#include "Sim/ProjectFile/ProjectFile.hpp"
#include "Sim/Stories.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct TypeCounts {
    size_t walls, doors, windows, slabs, roofs, objects, lamps;
};

TypeCounts CountByType()
{
    const Sim::ElementStore& e = Sim::GetElements();
    return {e.AllOfType(API_WallID).size(),  e.AllOfType(API_DoorID).size(),   e.AllOfType(API_WindowID).size(),
            e.AllOfType(API_SlabID).size(),  e.AllOfType(API_RoofID).size(),   e.AllOfType(API_ObjectID).size(),
            e.AllOfType(API_LampID).size()};
}

TEST(ModelGenerator, MakesTheAskedElementsInItsMixAndTheyOpenFromTheSavedFile)
{
    struct Case {
        size_t elements;
        int stories;
        TypeCounts expected;
    };
    const Case cases[] = {
        {0, 2, {8, 1, 7, 2, 1, 2, 2}},         // one house of two stories
        {100, 2, {36, 5, 31, 8, 4, 8, 8}},     // four houses and the walls and windows of a fifth's ground story
        {25, 1, {9, 2, 6, 2, 2, 2, 2}},        // two one-story houses and the first wall of a third
        {1000, 4, {356, 23, 333, 89, 22, 89, 88}},
    };
    for (const Case& c : cases) {
        Sim::Host host(27);
        const TempFolder temp("tolvane-generator");
        const std::string& dir = temp.Path();
        const Generator::Counts made = Generator::BuildModel({c.elements, c.stories, 5}, dir);
        EXPECT_EQ(made.Total(), c.elements == 0 ? 23u : c.elements);
        std::string error;
        ASSERT_TRUE(Sim::SaveProjectFile(dir + "/p.json", dir, error)) << error;
        ASSERT_TRUE(Sim::OpenProjectFile(dir + "/p.json", dir, error)) << error;
        const TypeCounts got = CountByType();
        const TypeCounts& want = c.expected;
        EXPECT_EQ(got.walls, want.walls) << c.elements;
        EXPECT_EQ(got.doors, want.doors) << c.elements;
        EXPECT_EQ(got.windows, want.windows) << c.elements;
        EXPECT_EQ(got.slabs, want.slabs) << c.elements;
        EXPECT_EQ(got.roofs, want.roofs) << c.elements;
        EXPECT_EQ(got.objects, want.objects) << c.elements;
        EXPECT_EQ(got.lamps, want.lamps) << c.elements;
        EXPECT_EQ(Sim::GetStories().All().size(), static_cast<size_t>(c.stories));
        // The attributes in use and the library parts with their files under the root.
        EXPECT_EQ(Sim::GetAttributes().Layers().Count(), 6);
        EXPECT_EQ(Sim::GetAttributes().Composites().Count(), 3);
        EXPECT_TRUE(Sim::GetAttributes().BuildingMaterials().At(5)->deleted);
        ASSERT_EQ(Sim::GetLibraryParts().Count(), 5);
        EXPECT_EQ(Sim::GetLibraryParts().At(2)->filePath.ToCStr(GS::CC_UTF8), dir + "/Library/Tolvane Door.gsm");
        EXPECT_TRUE(fs::is_regular_file(dir + "/Library/Tolvane Door.gsm"));
    }
}

}  // namespace
