// The simulated host's library parts, parameter handles, element properties,
// property groups and classification items, through its function table.
#include "Sim/Classifications.hpp"
#include "Sim/Elements.hpp"
#include "Sim/LibraryFiles.hpp"
#include "Sim/LibraryParts.hpp"
#include "Sim/ParamLists.hpp"
#include "Sim/Properties.hpp"

#include "GS/MemoryHandle.hpp"
#include "GS/TypedHandles.hpp"
#include "IO/Location.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

namespace {

// Runs each test against a simulated host of the version given as the parameter. The tests reach
// the host in two ways: through its function table, as an add-on would, and through the Sim
// stores, to prepare data or look behind the table. They count on the stores being empty at the
// start, for instance when the first library part must get index 1.
class LibraryPartsAndPropertiesTest : public ::testing::TestWithParam<Int32> {
protected:
    void SetUp() override { host = std::make_unique<Sim::Host>(GetParam()); }
    void TearDown() override { host.reset(); }
    const API_HostFunctionTable& T() const { return host->Table(); }

    // Adds a door part whose names and revision are fixed, so that parts differ only in their main
    // GUID and parent. Returns the part's index, which counts from 1. A null parentMain leaves the
    // parent GUID at its default, and the parent's revision is not set in either case.
    Int32 AddDoorPart(const char* main, const char* parentMain)
    {
        Sim::SimLibPart part;
        part.type = APILib_DoorID;
        part.name = GS::UniString("Door 18", GS::CC_UTF8);
        part.fileName = GS::UniString("Door 18.gsm", GS::CC_UTF8);
        part.filePath = GS::UniString("/library/Door 18.gsm", GS::CC_UTF8);
        part.mainGuid = GS::Guid(main);
        part.revisionGuid = GS::Guid("11111111-2222-3333-4444-555555555555");
        if (parentMain != nullptr) part.parentMainGuid = GS::Guid(parentMain);
        return Sim::GetLibraryParts().Add(part);
    }

    API_PropertyGroup Group(const char* name)
    {
        API_PropertyGroup g;
        g.name = GS::UniString(name, GS::CC_UTF8);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one. The call also fills in g.guid, which the tests use afterwards
        // to refer to the group.
        EXPECT_EQ(T().ACAPI_Property_CreatePropertyGroup(&g), NoError);
        return g;
    }

    // Only fills in a definition; the caller still has to register it with
    // ACAPI_Property_CreatePropertyDefinition. The default value gets the same variant type as the
    // definition itself, and availability stays empty for the caller to extend.
    API_PropertyDefinition Definition(const API_PropertyGroup& g, const char* name, API_VariantType type)
    {
        API_PropertyDefinition d;
        d.groupGuid = g.guid;
        d.name = GS::UniString(name, GS::CC_UTF8);
        d.valueType = type;
        d.defaultValue.basicValue.variantStatus = API_VariantStatusNormal;
        d.defaultValue.basicValue.singleVariant.type = type;
        return d;
    }

    std::unique_ptr<Sim::Host> host;
};

// Each TEST_P below runs four times, once per host version, and must give the same results in all
// of them.
INSTANTIATE_TEST_SUITE_P(EveryVersion, LibraryPartsAndPropertiesTest, ::testing::Values(24, 25, 26, 27));

TEST_P(LibraryPartsAndPropertiesTest, LibraryPartByIndexAndByUniqueId)
{
    const Int32 parent = AddDoorPart("AAAAAAAA-0000-0000-0000-000000000001", nullptr);
    const Int32 door = AddDoorPart("BBBBBBBB-0000-0000-0000-000000000002", "AAAAAAAA-0000-0000-0000-000000000001");
    ASSERT_EQ(parent, 1);
    ASSERT_EQ(door, 2);

    IO::Location location;
    API_LibPart part;
    std::memset(&part, 0, sizeof part);
    part.index = door;
    // The caller supplies the location object and the host writes the file's path into it, so it
    // must outlive the call.
    part.location = &location;
    ASSERT_EQ(T().ACAPI_LibPart_Get(&part), NoError);
    EXPECT_EQ(part.typeID, APILib_DoorID);
    EXPECT_EQ(GS::UniString(part.docuUName), GS::UniString("Door 18", GS::CC_UTF8));
    EXPECT_EQ(GS::UniString(part.fileUName), GS::UniString("Door 18.gsm", GS::CC_UTF8));
    // A unique ID is the main GUID and the revision GUID, each in braces, joined by a hyphen. The
    // parent's ID below has a zero revision because the part records only its parent's main GUID.
    EXPECT_STREQ(part.ownUnID, "{BBBBBBBB-0000-0000-0000-000000000002}-{11111111-2222-3333-4444-555555555555}");
    EXPECT_STREQ(part.parentUnID, "{AAAAAAAA-0000-0000-0000-000000000001}-{00000000-0000-0000-0000-000000000000}");
    GS::UniString path;
    location.ToPath(&path);
    EXPECT_EQ(path, GS::UniString("/library/Door 18.gsm", GS::CC_UTF8));

    // With two parts the valid indices are 1 and 2, so 0 and 3 are the nearest values outside on
    // either side.
    for (Int32 bad : {0, 3, -1}) {
        std::memset(&part, 0, sizeof part);
        part.index = bad;
        EXPECT_EQ(T().ACAPI_LibPart_Get(&part), APIERR_BADINDEX) << bad;
    }

    // The search matches the main GUID whatever the revision asked.
    std::memset(&part, 0, sizeof part);
    // The part was added with revision 11111111-2222-3333-4444-555555555555, so the zero revision
    // asked here does not equal it.
    std::strcpy(part.ownUnID, "{AAAAAAAA-0000-0000-0000-000000000001}-{00000000-0000-0000-0000-000000000000}");
    ASSERT_EQ(T().ACAPI_LibPart_Search(&part, false, false), NoError);
    EXPECT_EQ(part.index, 1);
    std::memset(&part, 0, sizeof part);
    std::strcpy(part.ownUnID, "{CCCCCCCC-0000-0000-0000-000000000003}-{00000000-0000-0000-0000-000000000000}");
    EXPECT_EQ(T().ACAPI_LibPart_Search(&part, false, false), APIERR_BADNAME);
}

TEST_P(LibraryPartsAndPropertiesTest, SubtypeFollowsTheParentChain)
{
    // The general object must be in the library as well, since the part added next names its main
    // GUID as parent and the check walks from part to parent.
    Sim::GetLibraryParts().Add(Sim::GeneralObjectPart());
    AddDoorPart("AAAAAAAA-0000-0000-0000-000000000001", "103E8D2C-8230-42E1-9597-46F84CCE28C0");
    const char* child = "{AAAAAAAA-0000-0000-0000-000000000001}-{00000000-0000-0000-0000-000000000000}";
    const char* unrelated = "{DDDDDDDD-0000-0000-0000-000000000004}-{00000000-0000-0000-0000-000000000000}";
    EXPECT_EQ(T().ACAPI_LibPart_CheckSubtypeOf(child, Sim::kGeneralObjectUnID), NoError);
    // A part counts as a subtype of itself.
    EXPECT_EQ(T().ACAPI_LibPart_CheckSubtypeOf(Sim::kGeneralObjectUnID, Sim::kGeneralObjectUnID), NoError);
    // An ID that no part in the library has gives "not a subtype", whereas the empty ID below is
    // refused as a bad parameter.
    EXPECT_EQ(T().ACAPI_LibPart_CheckSubtypeOf(unrelated, Sim::kGeneralObjectUnID), APIERR_NOTSUBTYPEOF);
    EXPECT_EQ(T().ACAPI_LibPart_CheckSubtypeOf("", Sim::kGeneralObjectUnID), APIERR_BADPARS);
}

TEST_P(LibraryPartsAndPropertiesTest, MemoParametersCarryTheirArraysAndShortBlocksAreRefused)
{
    Sim::ParamList list;
    Sim::AddParam(list, Sim::MakeParam(APIParT_Length, "A", 1.2));
    Sim::AddParam(list, Sim::MakeArrayParam(APIParT_RealNum, "grid", 2, 2), {1, 2, 3, 4});
    Sim::AddParam(list, Sim::MakeArrayParam(APIParT_CString, "labels", 1, 2), {}, {u"x", u"yz"});
    // Counted before the handle is built, so that the last check covers the record block and the
    // array blocks inside it.
    const Int64 handles = BMGetLiveHandleCount();
    API_AddParType** h = Sim::ParamsToHandle(list);
    ASSERT_EQ(GS::HandleItemCount(h), 3);
    // Two by two reals of 8 bytes each, 32 bytes in all.
    EXPECT_EQ(BMGetHandleSize((*h)[1].arrayValue), 4 * 8);
    // Texts are packed one after another, each with its terminator: x, 0, y, z, 0 make five UTF-16
    // units of 2 bytes.
    EXPECT_EQ(BMGetHandleSize((*h)[2].arrayValue), 5 * 2);  // "x\0yz\0"
    Sim::ParamList back;
    ASSERT_TRUE(Sim::ParamsFromHandle(h, back));
    EXPECT_EQ(back.paramArrays[1], (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(back.paramTexts[2], (std::vector<std::u16string>{u"x", u"yz"}));

    // A record whose dimensions claim more than its block holds.
    (*h)[1].dim1 = 3;
    // Three rows of two reals need 48 bytes and the block has 32; reading by the dimensions alone
    // would run past its end.
    EXPECT_FALSE(Sim::ParamsFromHandle(h, back));
    (*h)[1].dim1 = 2;
    (*h)[2].dim2 = 3;
    // The second record has its true size back, so this refusal can come only from the third: it
    // claims three texts and its block holds two terminators.
    EXPECT_FALSE(Sim::ParamsFromHandle(h, back));

    API_ElementMemo memo{};
    memo.params = h;
    // Disposing the memo frees the parameter handle together with the array handles in its
    // records, so h must not be used or killed after this.
    ASSERT_EQ(T().ACAPI_DisposeElemMemoHdls(&memo), NoError);
    EXPECT_EQ(BMGetLiveHandleCount(), handles);
}

TEST_P(LibraryPartsAndPropertiesTest, ElementDefinitionsAreAvailableByClassification)
{
    Sim::ClassificationStore& classes = Sim::GetClassifications();
    const API_Guid system = classes.AddSystem(GS::UniString("Sys", GS::CC_UTF8));
    const API_Guid walls = classes.AddItem(system, GS::UniString("W", GS::CC_UTF8));
    const API_Guid doors = classes.AddItem(system, GS::UniString("D", GS::CC_UTF8));
    const API_Guid element = Sim::GetElements().Create(API_WallID);
    const API_Guid unclassified = Sim::GetElements().Create(API_WallID);
    ASSERT_TRUE(classes.Classify(element, walls));

    const API_PropertyGroup g = Group("Ours");
    API_PropertyDefinition d = Definition(g, "Fire", API_PropertyStringValueType);
    // Available for doors only, while the element under test is classified as a wall.
    d.availability.Push(doors);
    ASSERT_EQ(T().ACAPI_Property_CreatePropertyDefinition(&d), NoError);

    GS::Array<API_PropertyDefinition> listed;
    ASSERT_EQ(T().ACAPI_Element_GetPropertyDefinitions(&element, API_PropertyDefinitionFilter_UserDefined, &listed),
              NoError);
    // The element has a classification, and it is not among those the definition is available for,
    // so the definition is not listed.
    EXPECT_EQ(listed.GetSize(), 0u);
    ASSERT_EQ(T().ACAPI_Element_GetPropertyDefinitions(&unclassified, API_PropertyDefinitionFilter_UserDefined,
                                                        &listed), NoError);
    // An element without any classification is offered the definition all the same: availability
    // narrows the choice only for classified elements.
    EXPECT_EQ(listed.GetSize(), 1u);

    API_Property p;
    p.definition = d;
    p.isDefault = false;
    p.value.variantStatus = API_VariantStatusNormal;
    p.value.singleVariant.type = API_PropertyStringValueType;
    p.value.singleVariant.uniStringValue = GS::UniString("EI30", GS::CC_UTF8);
    // Writing follows the same rule as listing: a property that is not available for the element
    // is refused, with a code other than the one for a wrong value type at the end of this test.
    EXPECT_EQ(T().ACAPI_Element_SetProperty(&element, &p), APIERR_BADPROPERTY);

    d.availability.Push(walls);
    // The change is addressed by the GUID in d, which the create call filled in. The definition is
    // now available for doors and walls, and one match is enough for the write that follows.
    ASSERT_EQ(T().ACAPI_Property_ChangePropertyDefinition(&d), NoError);
    ASSERT_EQ(T().ACAPI_Element_SetProperty(&element, &p), NoError);
    GS::Array<API_PropertyDefinition> asked{d};
    GS::Array<API_Property> read;
    ASSERT_EQ(T().ACAPI_Element_GetProperties(&element, &asked, &read), NoError);
    ASSERT_EQ(read.GetSize(), 1u);
    EXPECT_FALSE(read[0].isDefault);
    EXPECT_EQ(read[0].value.singleVariant.uniStringValue, GS::UniString("EI30", GS::CC_UTF8));
    ASSERT_EQ(T().ACAPI_Element_GetProperties(&unclassified, &asked, &read), NoError);
    // The value was written to the other element, so this one answers with the definition's
    // default.
    EXPECT_TRUE(read[0].isDefault);

    // A value of another type is refused.
    p.value.singleVariant.type = API_PropertyRealValueType;
    EXPECT_EQ(T().ACAPI_Element_SetProperty(&element, &p), APIERR_BADPARS);
}

// Puts the faulty property second, so that code which stored values while checking them would
// already have written the first one when it met the fault.
TEST_P(LibraryPartsAndPropertiesTest, SetPropertiesWritesAllOrNothing)
{
    const API_Guid element = Sim::GetElements().Create(API_WallID);
    const API_PropertyGroup g = Group("Ours");
    API_PropertyDefinition a = Definition(g, "A", API_PropertyIntegerValueType);
    API_PropertyDefinition b = Definition(g, "B", API_PropertyIntegerValueType);
    ASSERT_EQ(T().ACAPI_Property_CreatePropertyDefinition(&a), NoError);
    ASSERT_EQ(T().ACAPI_Property_CreatePropertyDefinition(&b), NoError);
    API_Property pa;
    pa.definition = a;
    pa.isDefault = false;
    pa.value.variantStatus = API_VariantStatusNormal;
    pa.value.singleVariant.type = API_PropertyIntegerValueType;
    pa.value.singleVariant.intValue = 5;
    // A copy of pa, value 5 included; only the definition and the variant type are then changed.
    API_Property pb = pa;
    pb.definition = b;
    pb.value.singleVariant.type = API_PropertyStringValueType;  // wrong type
    GS::Array<API_Property> both{pa, pb};
    EXPECT_EQ(T().ACAPI_Element_SetProperties(&element, &both), APIERR_BADPARS);
    // ElementValue gives null where the element has no value of its own, so null here proves that
    // the valid first property was not stored either.
    EXPECT_EQ(Sim::GetProperties().ElementValue(element, a.guid), nullptr);
    both[1].value.singleVariant.type = API_PropertyIntegerValueType;
    ASSERT_EQ(T().ACAPI_Element_SetProperties(&element, &both), NoError);
    ASSERT_NE(Sim::GetProperties().ElementValue(element, b.guid), nullptr);
    // Writing a property with isDefault set removes the element's own value, even though the
    // variant still carries 5.
    both[0].isDefault = true;
    both[1].isDefault = true;
    ASSERT_EQ(T().ACAPI_Element_SetProperties(&element, &both), NoError);
    EXPECT_EQ(Sim::GetProperties().ElementValue(element, a.guid), nullptr);
    EXPECT_EQ(Sim::GetProperties().ElementValue(element, b.guid), nullptr);
}

TEST_P(LibraryPartsAndPropertiesTest, GroupsAndDefinitionsRefuseWhatTheHostRefuses)
{
    const API_PropertyGroup g = Group("Ours");
    API_PropertyGroup again;
    // Names are compared without regard to case, so "ours" collides with "Ours".
    again.name = GS::UniString("ours", GS::CC_UTF8);
    EXPECT_EQ(T().ACAPI_Property_CreatePropertyGroup(&again), APIERR_NAMEALREADYUSED);
    API_PropertyGroup nameless;
    EXPECT_EQ(T().ACAPI_Property_CreatePropertyGroup(&nameless), APIERR_BADNAME);
    API_PropertyGroup byGuid;
    // The lookup goes by GUID alone; the name is left empty on the way in and filled in by the
    // host.
    byGuid.guid = g.guid;
    ASSERT_EQ(T().ACAPI_Property_GetPropertyGroup(&byGuid), NoError);
    EXPECT_EQ(byGuid.name, GS::UniString("Ours", GS::CC_UTF8));
    byGuid.guid = APINULLGuid;
    EXPECT_EQ(T().ACAPI_Property_GetPropertyGroup(&byGuid), APIERR_BADID);

    // One attempt to create a definition in group g, with the code it must return. The order
    // matters: "fine" creates X, which the next case then collides with as "x", although its value
    // type differs.
    struct Case {
        const char* what;
        const char* name;
        API_VariantType type;
        bool otherGroup;
        bool unknownItem;
        GSErrCode expected;
    } cases[] = {
        {"fine", "X", API_PropertyRealValueType, false, false, NoError},
        {"same name", "x", API_PropertyIntegerValueType, false, false, APIERR_NAMEALREADYUSED},
        {"no name", "", API_PropertyRealValueType, false, false, APIERR_BADNAME},
        {"no type", "Y", API_PropertyUndefinedValueType, false, false, APIERR_BADPARS},
        {"unknown group", "Z", API_PropertyRealValueType, true, false, APIERR_BADID},
        {"unknown item", "V", API_PropertyRealValueType, false, true, APIERR_BADCLASSIFICATION},
    };
    for (const Case& c : cases) {
        API_PropertyDefinition d = Definition(g, c.name, c.type);
        // A freshly generated GUID belongs to no group, and in the next line to no classification
        // item.
        if (c.otherGroup) d.groupGuid = GSGuid2APIGuid(GS::Guid::Generate());
        if (c.unknownItem) d.availability.Push(GSGuid2APIGuid(GS::Guid::Generate()));
        EXPECT_EQ(T().ACAPI_Property_CreatePropertyDefinition(&d), c.expected) << c.what;
    }
    GS::Array<API_PropertyDefinition> inGroup;
    ASSERT_EQ(T().ACAPI_Property_GetPropertyDefinitions(&g.guid, &inGroup), NoError);
    // Only the first case may leave a definition behind; the five refused ones must add nothing to
    // the group.
    ASSERT_EQ(inGroup.GetSize(), 1u);
    EXPECT_EQ(inGroup[0].name, GS::UniString("X", GS::CC_UTF8));
}

// Builds the tree S1 with roots A and B, where A holds A1 and A1 holds A1x, and reads it level by
// level.
TEST_P(LibraryPartsAndPropertiesTest, ClassificationItemsRootsChildrenAndElements)
{
    Sim::ClassificationStore& classes = Sim::GetClassifications();
    const API_Guid s1 = classes.AddSystem(GS::UniString("S1", GS::CC_UTF8));
    const API_Guid a = classes.AddItem(s1, GS::UniString("A", GS::CC_UTF8));
    const API_Guid a1 = classes.AddChildItem(a, GS::UniString("A1", GS::CC_UTF8));
    const API_Guid b = classes.AddItem(s1, GS::UniString("B", GS::CC_UTF8));
    classes.AddChildItem(a1, GS::UniString("A1x", GS::CC_UTF8));

    GS::Array<API_ClassificationSystem> systems;
    ASSERT_EQ(T().ACAPI_Classification_GetClassificationSystems(&systems), NoError);
    ASSERT_EQ(systems.GetSize(), 1u);
    GS::Array<API_ClassificationItem> items;
    ASSERT_EQ(T().ACAPI_Classification_GetClassificationSystemRootItems(&s1, &items), NoError);
    // Only the direct children of the system are given, in the order they were added; A1 and A1x
    // are not among them.
    ASSERT_EQ(items.GetSize(), 2u);
    EXPECT_EQ(items[0].id, GS::UniString("A", GS::CC_UTF8));
    EXPECT_EQ(items[1].id, GS::UniString("B", GS::CC_UTF8));
    ASSERT_EQ(T().ACAPI_Classification_GetClassificationItemChildren(&a1, &items), NoError);
    ASSERT_EQ(items.GetSize(), 1u);
    EXPECT_EQ(items[0].id, GS::UniString("A1x", GS::CC_UTF8));
    const API_Guid unknown = GSGuid2APIGuid(GS::Guid::Generate());
    // An unknown GUID is an error, not an empty list, so a caller can tell a leaf item from a
    // wrong ID.
    EXPECT_EQ(T().ACAPI_Classification_GetClassificationItemChildren(&unknown, &items), APIERR_BADID);
    EXPECT_EQ(T().ACAPI_Classification_GetClassificationSystemRootItems(&unknown, &items), APIERR_BADID);

    // One item per system: classifying again replaces it.
    const API_Guid element = Sim::GetElements().Create(API_WallID);
    classes.Classify(element, a1);
    classes.Classify(element, b);
    GS::Array<API_ClassificationPair> pairs;
    ASSERT_EQ(T().ACAPI_Element_GetClassificationItems(&element, &pairs), NoError);
    ASSERT_EQ(pairs.GetSize(), 1u);
    EXPECT_EQ(pairs[0].itemGuid, b);
    // Classify was given only the item; the system in the pair is found from the item.
    EXPECT_EQ(pairs[0].systemGuid, s1);
}

// A library part's file carries its array parameters, numbers and texts, so a
// part loaded from it has what the part that wrote it had.
TEST(LibraryPartFile, ArrayParametersSurviveTheFile)
{
    Sim::SimLibPart part;
    part.type = APILib_ObjectID;
    part.name = GS::UniString("Table", GS::CC_UTF8);
    part.mainGuid = GS::Guid("DAD3FD17-BBDB-4504-9FC1-DF3D081BB8AB");
    Sim::AddParam(part.defaults, Sim::MakeParam(APIParT_Length, "A", 1.6));
    Sim::AddParam(part.defaults, Sim::MakeArrayParam(APIParT_Mater, "leg_mats", 2, 2), {4.0, 2.0, 4.0, 0.5});
    Sim::AddParam(part.defaults, Sim::MakeArrayParam(APIParT_CString, "labels", 1, 3), {},
                  {u"a b", u"", u"tab\there"});
    Sim::AddParam(part.defaults, Sim::MakeArrayParam(APIParT_Length, "none", 0, 0));
    const std::string path = (std::filesystem::temp_directory_path() / "tolvane-array-part.gsm").string();
    ASSERT_TRUE(Sim::WriteLibraryPartFile(path, part));
    Sim::SimLibPart read;
    ASSERT_TRUE(Sim::ReadLibraryPartFile(path, read)) << Sim::LibraryPartFileText(part);
    std::filesystem::remove(path);
    ASSERT_EQ(read.defaults.params.size(), 4u);
    const API_AddParType& mats = read.defaults.params[1];
    EXPECT_EQ(mats.typeMod, API_ParArray);
    EXPECT_EQ(mats.typeID, APIParT_Mater);
    EXPECT_EQ(mats.dim1, 2);
    EXPECT_EQ(mats.dim2, 2);
    EXPECT_EQ(read.defaults.paramArrays[1], (std::vector<double>{4.0, 2.0, 4.0, 0.5}));
    EXPECT_EQ(read.defaults.paramTexts[2], (std::vector<std::u16string>{u"a b", u"", u"tab here"}));
    EXPECT_EQ(read.defaults.params[3].typeMod, API_ParArray);
    EXPECT_TRUE(read.defaults.paramArrays[3].empty());
    EXPECT_EQ(Sim::LibraryPartFileText(read), Sim::LibraryPartFileText(part));  // the file reads back as written
}

}  // namespace
