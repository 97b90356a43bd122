#include "AttributeFixture.hpp"

#include "Sim/Classifications.hpp"
#include "Sim/Properties.hpp"

namespace {

class BuildingMaterialsTest : public AttributeFixture {
protected:
    // Parses the text anew on every call, so a test may change or remove members of its copy
    // without touching another's. The index is the sender's id for the material, not its place in
    // the store.
    static Json::Value Material(const char* name, int index = 3)
    {
        Json::Value m = Parse(R"({"name":"","id":"ID-1","description":"Grey","manufacturer":"Acme",
            "connectionPriority":5,"cutPatternID":8,"cutPatternPenColor":{"red":0,"green":0,"blue":0},
            "cutPatternBackgroundColor":{"type":"TRANSPARENT"},"cutPatternOrientation":"ELEMENTORIGIN",
            "surfaceIndex":2,"thermalConductivity":1.5,"density":2000,"heatCapacity":900,
            "embodiedEnergy":1.25,"embodiedCarbon":0.5})");
        m["name"] = name;
        m["index"] = index;
        return m;
    }
    // Goes from the sender's id through the handler's map to the store index, then to the record.
    // The pointer from At is dereferenced unchecked, so call this after an import that mapped the
    // id.
    const Sim::SimAttribute& Mapped(Int32 senderId)
    {
        return *Store().BuildingMaterials().At(Idx(handler.GetBuildingMaterialIndex(senderId)));
    }
};

TEST_F(BuildingMaterialsTest, WrittenWithPensFillAndSurface)
{
    Store().AddPen(0.0, 0.0, 0.0);
    const Int32 fill = Store().AddFill(u"Solid", APIFill_Solid);
    const Int32 surface = Store().AddSurface(u"Paint", 0);
    Sim::AttributeStore::BuildingMaterialValues v;
    v.id = u"C-30";
    v.manufacturer = u"M\u00FCller";
    v.cutFill = fill;
    v.cutMaterial = surface;
    v.cutFillPen = 1;
    v.cutFillBackgroundPen = 44;  // no such pen: its colour is left out
    v.orientation = 7;
    v.density = 2400;
    const Int32 index = Store().AddBuildingMaterial(u"Concrete", v);
    handler.AddBuildingMaterialIndex(ACAPI_MakeAttributeIndex(index));
    Json::Value materials(Json::arrayValue);
    ASSERT_EQ(GetBuildingMaterialsJSON(handler, materials), Status::OK);
    ASSERT_EQ(materials.size(), 1u);
    const Json::Value& m = materials[0];
    EXPECT_EQ(m["manufacturer"].asString(), "M\xC3\xBCller");
    EXPECT_EQ(m["cutPatternID"].asInt(), fill);
    EXPECT_EQ(m["surfaceIndex"].asInt(), surface);
    EXPECT_EQ(m["cutPatternOrientation"].asString(), "FITTOSKIN");
    EXPECT_EQ(m["cutPatternPenColor"]["type"].asString(), "NORMAL");
    EXPECT_FALSE(m.isMember("cutPatternBackgroundColor"));
    EXPECT_EQ(m["density"].asDouble(), 2400.0);
    EXPECT_TRUE(handler.usedFills.Contains(ACAPI_MakeAttributeIndex(fill)));
    EXPECT_TRUE(handler.usedSurfaces.Contains(ACAPI_MakeAttributeIndex(surface)));
}

TEST_F(BuildingMaterialsTest, ImportMapsFillsSurfacesAndPens)
{
    handler.penColors.Add(1, {0, 0, 0});
    handler.fillMap.Add(8, ACAPI_MakeAttributeIndex(5));
    handler.surfaceMap.Add(2, ACAPI_MakeAttributeIndex(6));
    ASSERT_EQ(ImportBuildingMaterial(handler, Material("Brick \xE2\x80\x93 red")), Status::OK);
    const Sim::SimAttribute& brick = Mapped(3);
    EXPECT_EQ(brick.name, GS::UniString(u"Brick \u2013 red"));
    EXPECT_EQ(brick.manufacturer, GS::UniString("Acme"));
    const API_BuildingMaterialType& b = brick.record.buildingMaterial;
    EXPECT_EQ(Idx(b.cutFill), 5);
    EXPECT_EQ(Idx(b.cutMaterial), 6);
    EXPECT_TRUE(b.hasCutMaterial);
    EXPECT_EQ(b.cutFillPen, 1);
    EXPECT_EQ(b.cutFillBackgroundPen, 0);
    EXPECT_EQ(b.cutFillOrientation, 1);
    EXPECT_EQ(b.connPriority, 5);
    EXPECT_EQ(b.embodiedEnergy, 1.25);

    // Unmapped ids: fill 1, no cut surface; missing physical values are 0 and logged.
    Json::Value other = Material("Stone", 4);
    other["cutPatternID"] = 99;
    other["surfaceIndex"] = 99;
    other["cutPatternOrientation"] = "elementorigin";
    other.removeMember("density");
    ASSERT_EQ(ImportBuildingMaterial(handler, other), Status::OK);
    const API_BuildingMaterialType& s = Mapped(4).record.buildingMaterial;
    EXPECT_EQ(Idx(s.cutFill), 1);
    EXPECT_EQ(Idx(s.cutMaterial), 0);
    EXPECT_FALSE(s.hasCutMaterial);
    EXPECT_EQ(s.cutFillOrientation, 0);
    EXPECT_EQ(s.density, 0.0);
    EXPECT_TRUE(Out().ReportContains("Error: density parameter in json object is malformed, it should be a real number."));

    // A name that exists is mapped to the existing material, which stays as it is.
    Json::Value again = Material("Stone", 9);
    again["connectionPriority"] = 77;
    ASSERT_EQ(ImportBuildingMaterial(handler, again), Status::OK);
    EXPECT_EQ(handler.GetBuildingMaterialIndex(9), handler.GetBuildingMaterialIndex(4));
    EXPECT_EQ(Mapped(9).record.buildingMaterial.connPriority, 5);
    EXPECT_TRUE(LogContains("Warning: Building Material is exist: 'Stone' #9 -> "));
}

TEST_F(BuildingMaterialsTest, MalformedMaterialsCreateNothing)
{
    struct Case {
        const char* what;
        const char* key;
        Json::Value value;
        bool remove;
    };
    const Case cases[] = {
        {"no name", "name", Json::Value(), true},
        {"numeric id", "id", Json::Value(3), false},
        {"pen not an object", "cutPatternPenColor", Json::Value("black"), false},
        {"background pen missing", "cutPatternBackgroundColor", Json::Value(), true},
        {"orientation not a text", "cutPatternOrientation", Json::Value(1), false},
        {"no sender index", "index", Json::Value(), true},
        {"surface index a text", "surfaceIndex", Json::Value("2"), false},
    };
    for (const Case& c : cases) {
        Json::Value m = Material("Bad");
        if (c.remove) m.removeMember(c.key);
        else m[c.key] = c.value;
        EXPECT_EQ(ImportBuildingMaterial(handler, m), Status::JsonFormat) << c.what;
        EXPECT_EQ(Store().BuildingMaterials().Count(), 0) << c.what;
    }
    EXPECT_EQ(ImportBuildingMaterial(handler, Json::Value("x")), Status::JsonFormat);
    EXPECT_EQ(ImportBuildingMaterials(handler, Json::Value(Json::objectValue)), Status::JsonFormat);
    EXPECT_TRUE(Out().ReportContains("Error: BuildingMaterials section is not an array."));
    EXPECT_TRUE(Out().ReportContains("Error: Building Material is not a json object."));
}

TEST_F(BuildingMaterialsTest, NameTableSkipsDeletedAndFindsByExactName)
{
    Store().AddBuildingMaterial(u"Oak", {});
    Store().AddBuildingMaterial(u"Pine", {});
    Store().AddBuildingMaterial(u"Fir", {});
    Store().BuildingMaterials().Delete(2);
    ASSERT_EQ(handler.ReadBuildingMaterials(), Status::OK);
    EXPECT_EQ(handler.buildingMaterialNames.GetSize(), 2u);
    EXPECT_EQ(Idx(handler.GetBuildingMaterialIndexByName(GS::UniString("Fir"))), 3);
    EXPECT_EQ(Idx(handler.GetBuildingMaterialIndexByName("oak")), 0);
    EXPECT_EQ(Idx(handler.GetBuildingMaterialIndexByName("Pine")), 0);

    AttributeHandler failing;
    Calls().FailOn("ACAPI_Attribute_Get", APIERR_MEMFULL, 2);
    EXPECT_EQ(failing.ReadBuildingMaterials(), Status::Attribute);
    EXPECT_TRUE(Out().ReportContains("Error: Building Material Attribute is not accessable."));
    EXPECT_EQ(failing.buildingMaterialNames.GetSize(), 1u);
}

class DerivationTest : public BuildingMaterialsTest {
protected:
    void SetUp() override
    {
        BuildingMaterialsTest::SetUp();
        Sim::AttributeStore::BuildingMaterialValues v;
        v.id = u"B-1";
        v.description = u"base text";
        v.connPriority = 7;
        v.density = 1000;
        v.cutFill = 3;
        Store().AddBuildingMaterial(u"Base One", v);
        v.connPriority = 9;
        base = Store().AddBuildingMaterial(u"Base Two", v);
        const API_AttrTypeID type = Sim::AttrType::BuildingMaterial();
        finish = Sim::GetProperties().AddDefinition(Sim::MakePropertyDefinition(u"Finish", API_PropertyStringValueType), {type});
        grade = Sim::GetProperties().AddDefinition(Sim::MakePropertyDefinition(u"Grade", API_PropertyIntegerValueType), {type});
        locked = Sim::GetProperties().AddDefinition(
            Sim::MakePropertyDefinition(u"Locked", API_PropertyRealValueType, false), {type});
        API_PropertyValue oiled;
        oiled.variantStatus = API_VariantStatusNormal;
        oiled.singleVariant.type = API_PropertyStringValueType;
        oiled.singleVariant.uniStringValue = u"oiled";
        Sim::GetProperties().SetValue(type, base, finish, oiled);
        system = Sim::GetClassifications().AddSystem(u"Materials");
        item = Sim::GetClassifications().AddItem(system, u"W");
        Store().BuildingMaterials().At(base)->classificationItems.push_back(item);
        ASSERT_EQ(handler.ReadBuildingMaterials(), Status::OK);
    }
    AddonResult Derive(const std::string& json)
    {
        const Json::Value r = Parse(json);
        return handler.ImportBuildingMaterialFromBase(r["name"], r["baseMaterials"], r["baseParameters"],
                                                      r["parameters"]);
    }
    std::string Guid(const API_Guid& g) { return APIGuid2GSGuid(g).ToString(); }

    Int32 base = 0;
    API_Guid finish{}, grade{}, locked{}, system{}, item{};
};

TEST_F(DerivationTest, CopiesTheFirstKnownBaseAndAppliesTheRequest)
{
    const std::string request = R"({"name":"Derived \u00E9","baseMaterials":["Nope","Base Two","Base One"],
        "baseParameters":{"density":2500,"heatCapacity":800,"description":"new text","manufacturer":"Maker"},
        "parameters":[{"guid":")" + Guid(grade) + R"(","value":4},{"guid":")" + Guid(locked) + R"(","value":1.5}]})";
    ASSERT_EQ(Derive(request), Status::OK);
    const Int32 index = Idx(handler.GetBuildingMaterialIndexByName(GS::UniString(u"Derived \u00E9")));
    ASSERT_EQ(index, 3);
    const Sim::SimAttribute& d = *Store().BuildingMaterials().At(index);
    EXPECT_EQ(d.record.buildingMaterial.connPriority, 9);
    EXPECT_EQ(Idx(d.record.buildingMaterial.cutFill), 3);
    EXPECT_EQ(d.record.buildingMaterial.density, 2500.0);
    EXPECT_EQ(d.record.buildingMaterial.thermalConductivity, 0.0);
    EXPECT_EQ(d.description, GS::UniString("new text"));
    EXPECT_TRUE(d.id.IsEmpty());
    EXPECT_NE(d.record.header.guid, Store().BuildingMaterials().At(base)->record.header.guid);
    ASSERT_EQ(d.classificationItems.size(), 1u);
    EXPECT_EQ(d.classificationItems[0], item);
    const API_AttrTypeID type = Sim::AttrType::BuildingMaterial();
    ASSERT_NE(Sim::GetProperties().Value(type, index, finish), nullptr);
    EXPECT_EQ(Sim::GetProperties().Value(type, index, finish)->singleVariant.uniStringValue, GS::UniString("oiled"));
    ASSERT_NE(Sim::GetProperties().Value(type, index, grade), nullptr);
    EXPECT_EQ(Sim::GetProperties().Value(type, index, grade)->singleVariant.intValue, 4);
    EXPECT_EQ(Sim::GetProperties().Value(type, index, locked), nullptr);  // not editable: not written

    // A name the table holds creates nothing.
    const int creates = Calls().Count("ACAPI_Attribute_Create");
    EXPECT_EQ(Derive(request), Status::OK);
    EXPECT_EQ(Calls().Count("ACAPI_Attribute_Create"), creates);
}

// Each definition of the base in turn takes the entries that name it, in the
// request's order (an object's members in the order of their keys), every one of
// them written: the last one's value stays.
TEST_F(DerivationTest, ParametersApplyPerDefinitionInTheirOrder)
{
    struct Case {
        std::string parameters;
        Int32 grade;
        const char* finish;
        int writes;  // the base's one property value, then one per entry that names a definition
    };
    const std::string g = Guid(grade), f = Guid(finish);
    const Case cases[] = {
        {R"([{"guid":")" + g + R"(","value":1},{"guid":")" + f + R"(","value":"waxed"},{"guid":")" + g + R"(","value":3}])",
         3, "waxed", 4},
        {R"({"b":{"guid":")" + g + R"(","value":5},"a":{"guid":")" + g + R"(","value":7}})", 5, "oiled", 3},
        {R"([{"guid":"6E5A2C71-0C4B-4B8E-9B44-1F0D5E3A7C21","value":"names no definition"}])", 0, "oiled", 1},
    };
    const API_AttrTypeID type = Sim::AttrType::BuildingMaterial();
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "Ordered " + std::to_string(++n);
        const int writes = Calls().Count("ACAPI_Attribute_SetProperty");
        ASSERT_EQ(
            Derive(R"({"name":")" + name + R"(","baseMaterials":["Base Two"],"parameters":)" + c.parameters + "}"),
            Status::OK)
            << c.parameters << Out().ReportText();
        const Int32 index = Idx(handler.GetBuildingMaterialIndexByName(name.c_str()));
        ASSERT_NE(index, 0);
        EXPECT_EQ(Calls().Count("ACAPI_Attribute_SetProperty") - writes, c.writes) << c.parameters;
        const API_PropertyValue* gradeValue = Sim::GetProperties().Value(type, index, grade);
        EXPECT_EQ(gradeValue != nullptr ? gradeValue->singleVariant.intValue : 0, c.grade) << c.parameters;
        ASSERT_NE(Sim::GetProperties().Value(type, index, finish), nullptr) << c.parameters;
        EXPECT_EQ(Sim::GetProperties().Value(type, index, finish)->singleVariant.uniStringValue, GS::UniString(c.finish))
            << c.parameters;
    }
}

TEST_F(DerivationTest, WithoutAKnownBaseTheFirstMaterialIsCopied)
{
    ASSERT_EQ(Derive(R"({"name":"Plain"})"), Status::OK);
    const Sim::SimAttribute& d = *Store().BuildingMaterials().At(3);
    EXPECT_EQ(d.record.buildingMaterial.connPriority, 7);
    EXPECT_TRUE(d.classificationItems.empty());
}

TEST_F(DerivationTest, FailuresChangeNothingElse)
{
    // The create fails: nothing is classified or written anywhere.
    Calls().FailOn("ACAPI_Attribute_Create", APIERR_MEMFULL);
    EXPECT_EQ(Derive(R"({"name":"Failing","baseMaterials":["Base Two"]})"), Status::Attribute);
    Calls().ClearFaults();
    EXPECT_EQ(Calls().Count("ACAPI_Attribute_AddClassificationItem"), 0);
    EXPECT_EQ(Calls().Count("ACAPI_Attribute_SetProperty"), 0);
    EXPECT_EQ(Store().BuildingMaterials().Count(), 2);

    // The name exists in the host though the table did not hold it: the existing material stays as it is.
    const Int32 other = Store().AddBuildingMaterial(u"Elsewhere", {});
    EXPECT_EQ(Derive(R"({"name":"Elsewhere","baseMaterials":["Base Two"]})"), Status::OK);
    EXPECT_TRUE(Store().BuildingMaterials().At(other)->classificationItems.empty());
    EXPECT_EQ(Calls().Count("ACAPI_Attribute_SetProperty"), 0);
    EXPECT_EQ(Idx(handler.GetBuildingMaterialIndexByName("Elsewhere")), other);

    // The base cannot be read.
    Store().BuildingMaterials().Delete(1);
    EXPECT_EQ(Derive(R"({"name":"Orphan","baseMaterials":["Nope"]})"), Status::Attribute);
    EXPECT_EQ(Store().BuildingMaterials().Count(), 3);
}

TEST_F(DerivationTest, MalformedRequestsCreateNothing)
{
    const std::string wrongType = R"({"name":"X","parameters":[{"guid":")" + Guid(grade) + R"(","value":"four"}]})";
    const std::string cases[] = {
        R"({"baseMaterials":["Base One"]})",
        R"({"name":5})",
        R"({"name":""})",
        R"({"name":"X","baseMaterials":"Base One"})",
        R"({"name":"X","baseMaterials":[1]})",
        R"({"name":"X","baseParameters":{"density":"heavy"}})",
        R"({"name":"X","baseParameters":{"description":3}})",
        R"({"name":"X","baseParameters":[]})",
        R"({"name":"X","parameters":[{"value":1}]})",
        R"({"name":"X","parameters":5})",
        wrongType,
    };
    for (const std::string& json : cases) {
        EXPECT_EQ(Derive(json), Status::JsonFormat) << json;
        EXPECT_EQ(Store().BuildingMaterials().Count(), 2) << json;
    }
}

}  // namespace
