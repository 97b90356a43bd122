// The tool of a library part, told by its parent's unique id.
#include "Library/LibPartSubtypes.hpp"
#include "Support/AddonFixture.hpp"

namespace {

using LibPartSubtypesTest = AddonFixture;

TEST_F(LibPartSubtypesTest, ParentUniqueIdsGiveTheirTool)
{
    const struct {
        const char* parent;
        API_ElemTypeID type;
    } cases[] = {
        // The door and window families, by the host's comparison (any revision, any letter case).
        {"{11E85B84-8DD1-491B-A2FE-337454A91545}-{00000000-0000-0000-0000-000000000000}", API_DoorID},
        {"{11e85b84-8dd1-491b-a2fe-337454a91545}-{00000000-0000-0000-0000-000000000000}", API_DoorID},
        {"{11E85B84-8DD1-491B-A2FE-337454A91545}-{12345678-0000-0000-0000-000000000000}", API_DoorID},
        {"{4ABD0A6E-634B-4931-B3AA-9BEE01F35CDF}-{00000000-0000-0000-0000-000000000000}", API_WindowID},
        {"{4abd0a6e-634b-4931-b3aa-9bee01f35cdf}-{ABCDEF00-0000-0000-0000-000000000000}", API_WindowID},
        // The table: first, middle and last rows; the main GUID alone decides.
        {"{F938E33A-329D-4A36-BE3E-85E126820996}-{00000000-0000-0000-0000-000000000000}", API_ObjectID},
        {"{103E8D2C-8230-42E1-9597-46F84CCE28C0}-{11111111-0000-0000-0000-000000000000}", API_ObjectID},
        {"{784EAEA1-5041-4AA6-B6F4-EF263A891EE7}", API_ObjectID},
        {"{51A838E5-0F40-4F6D-A658-CF2845581749}-{00000000-0000-0000-0000-000000000000}", API_LampID},
        // Table rows compare exactly: lower case is no row.
        {"{f938e33a-329d-4a36-be3e-85e126820996}-{00000000-0000-0000-0000-000000000000}", API_ZombieElemID},
        {"{51a838e5-0f40-4f6d-a658-cf2845581749}", API_ZombieElemID},
        {"{00000000-1111-2222-3333-444444444444}-{00000000-0000-0000-0000-000000000000}", API_ZombieElemID},
        {"F938E33A-329D-4A36-BE3E-85E126820996", API_ZombieElemID},
        {"{F938E33A-329D-4A36-BE3E-85E12682099", API_ZombieElemID},
        {"", API_ZombieElemID},
    };
    for (const auto& c : cases) EXPECT_EQ(GetElemTypeFromLibPartParentId(c.parent), c.type) << c.parent;
    EXPECT_EQ(GetElemTypeFromLibPartParentId(nullptr), API_ZombieElemID);
}

}  // namespace
