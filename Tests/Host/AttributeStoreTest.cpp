/*
 * Runs attribute calls against a simulated host of each of four versions and checks the error
 * codes, the records handed back and what the store keeps. Calls mostly go through the host's
 * function table, while the store is also reached directly to prepare data or to look at a result
 * the calls do not show. The stores come from global accessors, so a host is made before each test
 * and destroyed after it. Attributes are named by type and a one-based index, and definitions with
 * variable-length parts travel in memory handles that the caller must dispose of.
 */
#include "Sim/Attributes.hpp"
#include "Sim/Classifications.hpp"
#include "Sim/Properties.hpp"
#include "Sim/Undo.hpp"

#include "GS/MemoryHandle.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// A host of each version in turn; calls go through its function table, as the add-on's do.
class AttributeStoreTest : public ::testing::TestWithParam<Int32> {
protected:
    // The host is built from the test's parameter before the body runs, since T() reads its table
    // through this pointer.
    void SetUp() override { host = std::make_unique<Sim::Host>(GetParam()); }
    void TearDown() override { host.reset(); }

    const API_HostFunctionTable& T() const { return host->Table(); }
    // Bypasses the function table, so it can set up attributes without the checks and call records
    // of the interface.
    Sim::AttributeStore& Store() { return Sim::GetAttributes(); }
    Int32 V() const { return GetParam(); }

    API_Attribute Named(API_AttrTypeID type, const char* name)
    {
        // Zeroing the record first matters twice: pointers the test does not set are null, and the
        // last byte of the name stays zero, as the copy below stops one short of the buffer's
        // size.
        API_Attribute a{};
        a.header.typeID = type;
        std::strncpy(a.header.name, name, sizeof a.header.name - 1);
        return a;
    }

    std::unique_ptr<Sim::Host> host;
};

INSTANTIATE_TEST_SUITE_P(EveryVersion, AttributeStoreTest, ::testing::Values(24, 25, 26, 27));

TEST_P(AttributeStoreTest, TypeNumbersFollowTheBuild)
{
    // Type numbers differ by host version: building materials are 17 in 24 and 25, 16 in 26 and 12
    // in 27. Code must therefore ask Sim::AttrType for them and not use a fixed number.
    const Int32 bm = V() == 27 ? 12 : (V() == 26 ? 16 : 17);
    EXPECT_EQ(Sim::AttrType::BuildingMaterial(), bm);
    EXPECT_EQ(Sim::AttrType::Composite(), V() == 27 ? 4 : 5);
    EXPECT_EQ(Sim::AttrType::Linetype(), V() == 27 ? 2 : 3);
    // Starts at 99 so that the zero checked below shows the call wrote the count.
    UInt32 count = 99;
    EXPECT_EQ(T().ACAPI_Attribute_GetNum(bm, &count), NoError);
    EXPECT_EQ(count, 0u);
    // Another build's building-material number is no type of this host.
    const Int32 other = V() == 27 ? 16 : 12;
    // Host 27 is asked with 16, the number of host 26, and the others with 12, the number of host
    // 27. The answer is an error, not an empty count.
    EXPECT_EQ(T().ACAPI_Attribute_GetNum(other, &count), APIERR_BADPARS);
}

TEST_P(AttributeStoreTest, CreateReuseByNameAndDeletedSlots)
{
    const API_AttrTypeID type = Sim::AttrType::BuildingMaterial();
    // The record only points at these strings, so they have to outlive the Create call.
    GS::UniString id("B-1"), maker("Acme"), text("Grey");
    API_Attribute a = Named(type, "Brick");
    a.buildingMaterial.id = &id;
    a.buildingMaterial.manufacturer = &maker;
    a.buildingMaterial.description = &text;
    a.buildingMaterial.density = 1800.0;
    API_AttributeDef defs{};
    ASSERT_EQ(T().ACAPI_Attribute_Create(&a, &defs), NoError);
    EXPECT_EQ(ACAPI_AttributeIndexValue(a.header.index), 1);
    EXPECT_FALSE(APIGuid2GSGuid(a.header.guid).IsNull());

    API_Attribute again = Named(type, "Brick");
    // A taken name is an error, yet the call still fills in the index of the existing attribute. A
    // caller can thus treat APIERR_ATTREXIST as "reuse this one".
    EXPECT_EQ(T().ACAPI_Attribute_Create(&again, &defs), APIERR_ATTREXIST);
    EXPECT_EQ(ACAPI_AttributeIndexValue(again.header.index), 1);

    API_Attribute second = Named(type, "Stone");
    ASSERT_EQ(T().ACAPI_Attribute_Create(&second, &defs), NoError);
    EXPECT_EQ(ACAPI_AttributeIndexValue(second.header.index), 2);

    // Deletes through a copy of the header, which carries the type and index the call needs.
    API_Attr_Head head = a.header;
    ASSERT_EQ(T().ACAPI_Attribute_Delete(&head), NoError);
    UInt32 count = 0;
    T().ACAPI_Attribute_GetNum(type, &count);
    EXPECT_EQ(count, 2u);  // the deleted slot keeps its place
    API_Attribute read{};
    read.header.typeID = type;
    read.header.index = ACAPI_MakeAttributeIndex(1);
    // Two different failures: index 1 was used and deleted, while index 3 lies past the two slots
    // handed out so far.
    EXPECT_EQ(T().ACAPI_Attribute_Get(&read), APIERR_DELETED);
    read.header.index = ACAPI_MakeAttributeIndex(3);
    EXPECT_EQ(T().ACAPI_Attribute_Get(&read), APIERR_BADINDEX);

    // The deleted name is free again and takes a new index.
    API_Attribute reborn = Named(type, "Brick");
    ASSERT_EQ(T().ACAPI_Attribute_Create(&reborn, &defs), NoError);
    // The name gets index 3, not its former 1, so an old reference to 1 does not come to mean the
    // new attribute.
    EXPECT_EQ(ACAPI_AttributeIndexValue(reborn.header.index), 3);

    // Reading gives the texts only where holders are handed over.
    GS::UniString readName, readId;
    API_Attribute full{};
    full.header.typeID = type;
    full.header.index = ACAPI_MakeAttributeIndex(2);
    // The caller supplies the strings to be filled. "Stone" was created without an ID, so readId
    // stays empty, and manufacturer stays null because no holder was given for it.
    full.header.uniStringNamePtr = &readName;
    full.buildingMaterial.id = &readId;
    ASSERT_EQ(T().ACAPI_Attribute_Get(&full), NoError);
    EXPECT_EQ(readName, GS::UniString("Stone"));
    EXPECT_STREQ(full.header.name, "Stone");
    EXPECT_TRUE(readId.IsEmpty());
    EXPECT_EQ(full.buildingMaterial.manufacturer, nullptr);
}

TEST_P(AttributeStoreTest, NamesAreUnicodeAndCutOnAWholeCharacter)
{
    const API_AttrTypeID type = Sim::AttrType::Surface();
    // 127 two-byte characters and one more: 256 bytes, cut to 254.
    GS::UniString longName;
    // Each of these characters takes two bytes in UTF-8 but counts as one in GetLength, so the 254
    // bytes kept show up below as a length of 127.
    for (int i = 0; i < 128; ++i) longName += u'\u00E9';
    API_Attribute a{};
    a.header.typeID = type;
    // The byte name is left empty here, so the name can only come from this pointer.
    a.header.uniStringNamePtr = &longName;
    ASSERT_EQ(T().ACAPI_Attribute_Create(&a, nullptr), NoError);
    const Sim::SimAttribute* stored = Store().Surfaces().At(ACAPI_AttributeIndexValue(a.header.index));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->name.GetLength(), 127u);
    // The byte name is UTF-8; bytes that are not UTF-8 are refused.
    API_Attribute bytes = Named(type, "Caf\xC3\xA9");
    ASSERT_EQ(T().ACAPI_Attribute_Create(&bytes, nullptr), NoError);
    // Finding the attribute by its Unicode name shows that the two bytes C3 A9 were decoded to the
    // one character and not stored as two.
    EXPECT_EQ(Store().Surfaces().FindByName(GS::UniString(u"Caf\u00E9")), ACAPI_AttributeIndexValue(bytes.header.index));
    // A lone E9 is the Latin-1 form of the letter. In UTF-8 it opens a three-byte sequence, which
    // the end of the string cuts off.
    API_Attribute bad = Named(type, "Caf\xE9");
    EXPECT_EQ(T().ACAPI_Attribute_Create(&bad, nullptr), APIERR_BADNAME);
    // Search and read by name.
    API_Attr_Head head{};
    head.typeID = type;
    GS::UniString cafe(u"Caf\u00E9");
    head.uniStringNamePtr = &cafe;
    // Only the type and the name go in; the call fills in the index of the match.
    ASSERT_EQ(T().ACAPI_Attribute_Search(&head), NoError);
    EXPECT_EQ(head.index, bytes.header.index);
    API_Attr_Head missing = Named(type, "Nothing").header;
    // A name that is well formed but not found gives the same code as the malformed one above, so
    // the code alone does not tell the two apart.
    EXPECT_EQ(T().ACAPI_Attribute_Search(&missing), APIERR_BADNAME);
}

TEST_P(AttributeStoreTest, FirstLayerCannotBeChangedOrDeleted)
{
    API_Attribute layer{};
    layer.header.typeID = Sim::AttrType::Layer();
    layer.header.index = ACAPI_MakeAttributeIndex(1);
    // This layer is there without having been created by the test, so layers made later start
    // after index 1.
    ASSERT_EQ(T().ACAPI_Attribute_Get(&layer), NoError);
    EXPECT_STREQ(layer.header.name, "Default Layer");
    layer.header.flags = APILay_Hidden;
    // The record was just read and differs only in its flags, so the refusal is due to the layer
    // and not to bad data.
    EXPECT_EQ(T().ACAPI_Attribute_Modify(&layer, nullptr), APIERR_NOACCESSRIGHT);
    EXPECT_EQ(T().ACAPI_Attribute_Delete(&layer.header), APIERR_NOACCESSRIGHT);

    const Int32 other = Store().AddLayer(u"Walls", APILay_Hidden | APILay_Locked, 3);
    API_Attribute walls{};
    walls.header.typeID = Sim::AttrType::Layer();
    walls.header.index = ACAPI_MakeAttributeIndex(other);
    ASSERT_EQ(T().ACAPI_Attribute_Get(&walls), NoError);
    // Read, change one field, write back: clearing the flags removes both hidden and locked, and
    // the value 3 read with the record goes back unchanged.
    walls.header.flags = 0;
    ASSERT_EQ(T().ACAPI_Attribute_Modify(&walls, nullptr), NoError);
    EXPECT_EQ(Store().Layers().At(other)->record.header.flags, 0u);
    EXPECT_EQ(Store().Layers().At(other)->record.layer.conClassId, 3);
    // Renaming onto a taken name is refused.
    std::strcpy(walls.header.name, "Default Layer");
    // The record still carries the index of "Walls", so this is a rename, and the name belongs to
    // layer 1.
    EXPECT_EQ(T().ACAPI_Attribute_Modify(&walls, nullptr), APIERR_NAMEALREADYUSED);
}

TEST_P(AttributeStoreTest, LineTypesAndFillsTravelWithTheirDefinitions)
{
    // Taken as a baseline so the last line can show that the handles allocated here, by the test
    // or by the host for it, were all released.
    const Int64 handlesBefore = BMGetLiveHandleCount();
    API_Attribute line = Named(Sim::AttrType::Linetype(), "Dash");
    line.linetype.type = APILine_DashedLine;
    line.linetype.period = 5.0;
    // Must agree with the number of items in the handle: two items of API_DashItems are allocated
    // below.
    line.linetype.nItems = 2;
    API_AttributeDef defs{};
    defs.ltype_dashItems = reinterpret_cast<API_DashItems**>(BMAllocateHandle(2 * sizeof(API_DashItems), ALLOCATE_CLEAR, 0));
    (*defs.ltype_dashItems)[0] = API_DashItems{2.0, 1.0};
    (*defs.ltype_dashItems)[1] = API_DashItems{1.0, 1.0};
    ASSERT_EQ(T().ACAPI_Attribute_Create(&line, &defs), NoError);
    // The caller still owns the handle after Create. Disposing of it before reading back proves
    // that the store made its own copy.
    T().ACAPI_DisposeAttrDefsHdls(&defs);

    API_AttributeDef read{};
    ASSERT_EQ(T().ACAPI_Attribute_GetDef(Sim::AttrType::Linetype(), line.header.index, &read), NoError);
    // A handle carries no item count, so its byte size is what tells how many items came back.
    ASSERT_EQ(BMGetHandleSize(reinterpret_cast<GSHandle>(read.ltype_dashItems)), static_cast<GSSize>(2 * sizeof(API_DashItems)));
    EXPECT_EQ((*read.ltype_dashItems)[1].dash, 1.0);
    // GetDef allocates new handles for the caller, who has to dispose of them as well.
    T().ACAPI_DisposeAttrDefsHdls(&read);

    // A dashed line whose items are missing is refused.
    API_Attribute broken = Named(Sim::AttrType::Linetype(), "Broken");
    broken.linetype.type = APILine_DashedLine;
    broken.linetype.nItems = 3;
    API_AttributeDef none{};
    // The record announces three items but the definition has a null handle, which must be caught
    // before anything is read through it.
    EXPECT_EQ(T().ACAPI_Attribute_Create(&broken, &none), APIERR_BADPARS);

    API_Attribute fill = Named(Sim::AttrType::Fill(), "Hatch");
    fill.filltype.subType = APIFill_Vector;
    fill.filltype.linNumb = 1;
    fill.filltype.hYSpac = 0.005;
    API_AttributeDef fillDefs{};
    fillDefs.fill_lineItems = reinterpret_cast<API_FillLine**>(BMAllocateHandle(sizeof(API_FillLine), ALLOCATE_CLEAR, 0));
    (*fillDefs.fill_lineItems)[0].lFreq = 1.0;
    ASSERT_EQ(T().ACAPI_Attribute_Create(&fill, &fillDefs), NoError);
    T().ACAPI_DisposeAttrDefsHdls(&fillDefs);
    // The caller's handle is already gone, so this one line is the store's own.
    EXPECT_EQ(Store().Fills().At(ACAPI_AttributeIndexValue(fill.header.index))->fillLines.size(), 1u);
    EXPECT_EQ(BMGetLiveHandleCount(), handlesBefore);
}

TEST_P(AttributeStoreTest, CompositesNeedTheirExtendedDefinition)
{
    const API_AttrTypeID type = Sim::AttrType::Composite();
    API_Attribute c = Named(type, "Wall 300");
    // Two skins need three separating lines, one on either outer face and one between them. The
    // thicknesses 0.2 and 0.1 below add up to the total of 0.3.
    c.compWall.nComps = 2;
    c.compWall.totalThick = 0.3;
    API_AttributeDefExt ext{};
    // The plain call has no way to pass skins, so composites have to go through the Ext functions.
    EXPECT_EQ(T().ACAPI_Attribute_Create(&c, nullptr), APIERR_BADPARS);
    EXPECT_EQ(T().ACAPI_Attribute_CreateExt(&c, &ext), APIERR_BADPARS);  // no skins handed over
    ext.cwall_compItems = reinterpret_cast<API_CWallComponent**>(BMAllocateHandle(2 * sizeof(API_CWallComponent), ALLOCATE_CLEAR, 0));
    ext.cwall_compLItems = reinterpret_cast<API_CWallLineComponent**>(BMAllocateHandle(3 * sizeof(API_CWallLineComponent), ALLOCATE_CLEAR, 0));
    (*ext.cwall_compItems)[0].fillThick = 0.2;
    (*ext.cwall_compItems)[1].fillThick = 0.1;
    ASSERT_EQ(T().ACAPI_Attribute_CreateExt(&c, &ext), NoError);
    T().ACAPI_DisposeAttrDefsHdlsExt(&ext);
    // Disposing also clears the pointer, so the structure is not left pointing at freed memory.
    EXPECT_EQ(ext.cwall_compItems, nullptr);

    API_AttributeDefExt read{};
    // These handles serve twice: they are checked here and then passed back as the definition for
    // the change, so they are disposed of only after ModifyExt.
    ASSERT_EQ(T().ACAPI_Attribute_GetDefExt(type, c.header.index, &read), NoError);
    EXPECT_EQ((*read.cwall_compItems)[1].fillThick, 0.1);
    // Change: one skin less, renamed, usage bits kept as given.
    c.compWall.nComps = 1;
    c.header.flags = APICWall_ForSlab;
    std::strcpy(c.header.name, "Wall 200");
    // The record's nComps decides, not the size of the handles. They still hold two skins and
    // three lines, but with nComps at 1 the store keeps one skin and two lines.
    ASSERT_EQ(T().ACAPI_Attribute_ModifyExt(&c, &read), NoError);
    T().ACAPI_DisposeAttrDefsHdlsExt(&read);
    const Sim::SimAttribute* stored = Store().Composites().At(ACAPI_AttributeIndexValue(c.header.index));
    EXPECT_EQ(stored->skins.size(), 1u);
    EXPECT_EQ(stored->lines.size(), 2u);
    EXPECT_EQ(stored->name, GS::UniString("Wall 200"));
    // Indices start at 1, so FindByName can use 0 for "no such name". The old name must be gone
    // after the rename.
    EXPECT_EQ(Store().Composites().FindByName(GS::UniString("Wall 300")), 0);
}

TEST_P(AttributeStoreTest, SurfaceTexturesBelongToTheReader)
{
    const Int32 index = Store().AddSurface(u"Wood", 0, u"oak.jpg");
    API_Attribute s{};
    s.header.typeID = Sim::AttrType::Surface();
    s.header.index = ACAPI_MakeAttributeIndex(index);
    ASSERT_EQ(T().ACAPI_Attribute_Get(&s), NoError);
    ASSERT_NE(s.material.texture.fileLoc, nullptr);
    EXPECT_EQ(*s.material.texture.fileLoc, GS::UniString("oak.jpg"));
    // Get allocates this string and hands over ownership, so a caller reading a surface has to
    // delete it when done with it.
    delete s.material.texture.fileLoc;
}

TEST_P(AttributeStoreTest, PensAreReadByIndex)
{
    Store().AddPen(0.5, 0.25, 1.0);
    Store().AddPen(0.0, 0.0, 0.0);
    API_Attr_Head second{};
    second.typeID = Sim::AttrType::Pen();
    // Pens are numbered from 1 in the order added, so this is the black one.
    second.index = ACAPI_MakeAttributeIndex(2);
    ASSERT_EQ(T().ACAPI_Attribute_Delete(&second), NoError);
    API_Attribute pen{};
    pen.header.typeID = Sim::AttrType::Pen();
    pen.header.index = ACAPI_MakeAttributeIndex(1);
    ASSERT_EQ(T().ACAPI_Attribute_Get(&pen), NoError);
    EXPECT_EQ(pen.pen.rgb.f_green, 0.25);
    pen.header.index = ACAPI_MakeAttributeIndex(2);
    // Deleting pen 2 leaves its slot in place, as with building materials, and pen 1 keeps its
    // index.
    EXPECT_EQ(T().ACAPI_Attribute_Get(&pen), APIERR_DELETED);
    API_Attribute newPen = Named(Sim::AttrType::Pen(), "Pen");
    // Unlike the other types here, a pen cannot be created through the interface, even with a
    // name; this test adds its pens to the store directly.
    EXPECT_EQ(T().ACAPI_Attribute_Create(&newPen, nullptr), APIERR_BADPARS);
}

TEST_P(AttributeStoreTest, ClassificationsOfAttributes)
{
    const Int32 bm = Store().AddBuildingMaterial(u"Oak", {});
    Sim::ClassificationStore& c = Sim::GetClassifications();
    const API_Guid system = c.AddSystem(u"Materials");
    const API_Guid wood = c.AddItem(system, u"W", u"Wood");
    const API_Guid stone = c.AddItem(system, u"S", u"Stone");
    API_Attr_Head head{};
    head.typeID = Sim::AttrType::BuildingMaterial();
    head.index = ACAPI_MakeAttributeIndex(bm);
    ASSERT_EQ(T().ACAPI_Attribute_AddClassificationItem(&head, &wood), NoError);
    ASSERT_EQ(T().ACAPI_Attribute_AddClassificationItem(&head, &stone), NoError);  // replaces wood: one per system
    GS::Array<API_ClassificationPair> items;
    ASSERT_EQ(T().ACAPI_Attribute_GetClassificationItems(&head, &items), NoError);
    // Two items were added without error but one remains, because both belong to the same system.
    ASSERT_EQ(items.GetSize(), 1u);
    EXPECT_EQ(items[0].systemGuid, system);
    EXPECT_EQ(items[0].itemGuid, stone);
    // A newly generated GUID that was never added to the store as an item.
    const API_Guid unknown = GSGuid2APIGuid(GS::Guid::Generate());
    EXPECT_EQ(T().ACAPI_Attribute_AddClassificationItem(&head, &unknown), APIERR_BADCLASSIFICATION);
}

TEST_P(AttributeStoreTest, PropertiesOfBuildingMaterials)
{
    const API_AttrTypeID type = Sim::AttrType::BuildingMaterial();
    Sim::PropertyStore& props = Sim::GetProperties();
    // The list in braces names the attribute types a definition applies to.
    const API_Guid text = props.AddDefinition(Sim::MakePropertyDefinition(u"Finish", API_PropertyStringValueType), {type});
    API_PropertyDefinition fixedDef = Sim::MakePropertyDefinition(u"Code", API_PropertyIntegerValueType, false);
    fixedDef.definitionType = API_PropertyStaticBuiltInDefinitionType;
    const API_Guid fixed = props.AddDefinition(fixedDef, {type});
    // Applies to surfaces only, so it must not turn up in the list for a building material.
    props.AddDefinition(Sim::MakePropertyDefinition(u"Elsewhere", API_PropertyRealValueType), {Sim::AttrType::Surface()});
    const Int32 bm = Store().AddBuildingMaterial(u"Oak", {});
    API_Attr_Head head{};
    head.typeID = type;
    head.index = ACAPI_MakeAttributeIndex(bm);

    GS::Array<API_PropertyDefinition> defs;
    ASSERT_EQ(T().ACAPI_Attribute_GetPropertyDefinitions(&head, API_PropertyDefinitionFilter_All, &defs), NoError);
    // Three definitions exist, but only "Finish" and "Code" apply to this type. The user-defined
    // filter then drops the built-in "Code" and leaves one.
    ASSERT_EQ(defs.GetSize(), 2u);
    EXPECT_EQ(defs[0].name, GS::UniString("Finish"));
    ASSERT_EQ(T().ACAPI_Attribute_GetPropertyDefinitions(&head, API_PropertyDefinitionFilter_UserDefined, &defs), NoError);
    EXPECT_EQ(defs.GetSize(), 1u);

    API_Property p;
    ASSERT_EQ(T().ACAPI_Attribute_GetPropertyValue(&head, &text, &p), NoError);
    // A property never set on the attribute can still be read; it is reported as holding its
    // default.
    EXPECT_TRUE(p.isDefault);
    p.isDefault = false;
    p.status = API_Property_HasValue;
    p.value.variantStatus = API_VariantStatusNormal;
    p.value.singleVariant.type = API_PropertyStringValueType;
    p.value.singleVariant.uniStringValue = u"Oiled";
    ASSERT_EQ(T().ACAPI_Attribute_SetProperty(&head, &p), NoError);
    // Read into a fresh property, so the text can only have come from the store.
    API_Property back;
    ASSERT_EQ(T().ACAPI_Attribute_GetPropertyValue(&head, &text, &back), NoError);
    EXPECT_FALSE(back.isDefault);
    EXPECT_EQ(back.value.singleVariant.uniStringValue, GS::UniString("Oiled"));
    // A value of another type, and a definition that cannot be edited, are refused.
    p.value.singleVariant.type = API_PropertyRealValueType;
    // Only the variant's type has changed since the accepted call, so that is what is refused.
    EXPECT_EQ(T().ACAPI_Attribute_SetProperty(&head, &p), APIERR_BADPARS);
    API_Property code;
    ASSERT_EQ(T().ACAPI_Attribute_GetPropertyValue(&head, &fixed, &code), NoError);
    code.isDefault = false;
    // Reading the built-in definition works; it is the write that is rejected.
    EXPECT_EQ(T().ACAPI_Attribute_SetProperty(&head, &code), APIERR_READONLY);
}

TEST_P(AttributeStoreTest, ChangesAreJournaledAndCallsRecorded)
{
    API_Attribute a = Named(Sim::AttrType::Surface(), "Glass");
    ASSERT_EQ(T().ACAPI_Attribute_Create(&a, nullptr), NoError);
    EXPECT_EQ(host->GetCalls().Count("ACAPI_Attribute_Create"), 1);
    // No undo scope is opened here, so the creation has to appear among the changes made outside
    // one.
    ASSERT_FALSE(Sim::GetUndo().OutsideChanges().empty());
    // Makes later calls of this function return the given error. The lookup below shows that a
    // call failed this way leaves nothing in the store.
    host->GetCalls().FailOn("ACAPI_Attribute_Create", APIERR_MEMFULL);
    API_Attribute b = Named(Sim::AttrType::Surface(), "Steel");
    EXPECT_EQ(T().ACAPI_Attribute_Create(&b, nullptr), APIERR_MEMFULL);
    EXPECT_EQ(Store().Surfaces().FindByName(GS::UniString("Steel")), 0);
}

TEST_P(AttributeStoreTest, StandardAttributesMakeAUsualProject)
{
    Store().AddStandardAttributes();
    EXPECT_EQ(Store().Pens().Count(), 255);
    EXPECT_GT(Store().BuildingMaterials().Count(), 0);
    const Sim::SimAttribute* c = Store().Composites().At(1);
    ASSERT_NE(c, nullptr);
    // The same rule as for composites made through the interface: one more line than there are
    // skins.
    EXPECT_EQ(c->lines.size(), c->skins.size() + 1);
}

}  // namespace
