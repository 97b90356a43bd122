// Element objects of walls, slabs and roofs: record -> JSON -> record, units,
// structures, surface overrides, strict and non-strict reading, absent keys.
#include "Bim/BimElements.hpp"
#include "Pellam/Base/JsonIO.hpp"
#include "Support/AddonFixture.hpp"
#include "Support/JsonEquivalent.hpp"

#include <string>
#include <vector>

namespace {

// Must stay equal to the bimId spelled out in the JSON texts below, letter case included, since
// the wall test compares it with the text that GetBimId().ToString() returns.
const char kBimId[] = "1B2C3D4E-0000-4000-8000-00000000000A";

class StructuralElementJsonTest : public AddonFixture {
protected:
    // Looks for a whole report line, not a part of one, so the expected text must match to the
    // final full stop. The report collects lines from every read since it was last cleared; clear
    // it first when a line has to come from a particular case.
    bool Reported(const std::string& line) const
    {
        for (const auto& r : Sim::GetOutput().report)
            if (r.text == line) return true;
        return false;
    }
};

// A null result counts as a failed parse, so the text "null" cannot be passed in directly. Tests
// that need a null, or any bare value, wrap it in brackets and take element 0. The check is an
// EXPECT because ASSERT cannot be used in a function that returns a value.
Json::Value Parse(const std::string& text)
{
    Json::Value value = ParseJson(text);
    EXPECT_FALSE(value.isNull()) << text;
    return value;
}

// A wall with every placement key, as a peer would send it.
Json::Value WallObject()
{
    // Both structure indices are given although the structure type selects one: 14 is to be read
    // and 3 ignored. The three surfaces cover an ordinary override (5), no override (-1) and
    // surface 0, which is a real override and not an empty value.
    return Parse(R"({"type": "Wall", "bimId": "1B2C3D4E-0000-4000-8000-00000000000A", "metaInfo": [],
        "placementInfo": {"levelId": 2, "layerIndex": 7, "flipped": true, "height": 3000, "offsetZ": -150,
            "thickness": 250, "refOffset": 12.5, "refLine": [{"x": 1000, "y": 2000}, {"x": 6000, "y": 2000}],
            "refLineLoc": "CoreCenter", "structureType": "BuildingMaterial", "buildingMaterialIndex": 14,
            "compositeIndex": 3, "refMat": 5, "oppMat": -1, "sideMat": 0}})");
}

// The contour repeats its first point at the end, so four corners make five points. The surfaces
// are chosen for the 16-bit rule: 70000 wraps to 70000 - 65536 = 4464, while 40000 wraps to -25536
// and so means no override. metaInfo and buildingMaterialIndex are left out, and strict reading
// accepts that for a composite slab.
Json::Value SlabObject()
{
    return Parse(R"({"type": "Slab", "bimId": "1B2C3D4E-0000-4000-8000-00000000000A",
        "placementInfo": {"levelId": -1, "layerIndex": 3, "offsetZ": 1200, "thickness": 300,
            "polygonList": [[{"x": 0, "y": 0}, {"x": 4000, "y": 0}, {"x": 4000, "y": 3000}, {"x": 0, "y": 3000},
                             {"x": 0, "y": 0}]],
            "structureType": "Composite", "compositeIndex": 9, "topMat": 4, "botMat": 70000, "sideMat": 40000}})");
}

// The angle is in degrees and the lengths in millimetres, while the record holds radians and
// metres. compositeIndex is left out because a building-material roof does not need it, even when
// read strictly.
Json::Value RoofObject()
{
    return Parse(R"({"type": "Roof", "bimId": "1B2C3D4E-0000-4000-8000-00000000000A",
        "placementInfo": {"levelId": 1, "layerIndex": 2, "offsetZ": 2800, "thickness": 200, "angle": 30,
            "polygonList": [[{"x": 0, "y": 0}, {"x": 5000, "y": 0}, {"x": 5000, "y": 4000}, {"x": 0, "y": 0}]],
            "baseLine": [{"x": 0, "y": 0}, {"x": 5000, "y": 0}],
            "structureType": "BuildingMaterial", "buildingMaterialIndex": 6, "topMat": 1, "botMat": 2,
            "sideMat": -1}})");
}

// Turns an attribute index into a plain integer, so that checks can compare it with literals and
// print it when they fail.
Int32 Index(API_AttributeIndex index) { return ACAPI_AttributeIndexValue(index); }

// These values matter beyond construction: non-strict reading leaves them in place for each key
// that is absent, so a changed default also changes what an incomplete document means.
TEST_F(StructuralElementJsonTest, NewRecordsHoldTheirInitialValues)
{
    Bim::BimElementWall wall;
    EXPECT_EQ(wall.GetKind(), 1u);
    // A new record has no usable element type. FromJson replaces this with the type of its class,
    // for example API_WallID for a wall.
    EXPECT_EQ(wall.GetElemTypeId(), API_ZombieElemID);
    EXPECT_TRUE(wall.GetBimId().IsNull());
    EXPECT_EQ(wall.GetBimIdState(), 0u);
    EXPECT_FALSE(wall.IsComplete());
    EXPECT_TRUE(wall.GetSourceJson().isNull());
    EXPECT_EQ(Index(wall.placement.buildingMaterialIndex), -1);
    EXPECT_EQ(Index(wall.placement.compositeIndex), -1);
    // An override that is not set holds index 0, which is also a valid surface once set is true.
    // Code must therefore test set and not the index, unlike the structure indices above, where -1
    // itself means none.
    for (const MaterialOverride* m : {&wall.placement.refMat, &wall.placement.oppMat, &wall.placement.sideMat}) {
        EXPECT_FALSE(m->set);
        EXPECT_EQ(Index(m->index), 0);
    }
    EXPECT_EQ(wall.placement.refLineLoc, 0u);
    EXPECT_TRUE(wall.placement.openings.IsEmpty());

    Bim::BimElementSlab slab;
    Bim::BimElementRoof roof;
    EXPECT_EQ(slab.GetKind(), 2u);
    EXPECT_EQ(roof.GetKind(), 3u);
    EXPECT_EQ(slab.placement.structureType, 0u);
    EXPECT_EQ(roof.placement.structureType, 0u);
    EXPECT_EQ(Index(slab.placement.buildingMaterialIndex), -1);
    EXPECT_EQ(Index(roof.placement.compositeIndex), -1);
    EXPECT_EQ(Bim::BimElementOpening().GetKind(), 4u);
    EXPECT_EQ(Bim::BimElementObject().GetKind(), 5u);
}

TEST_F(StructuralElementJsonTest, WallReadStrictlyAndWrittenBack)
{
    Bim::BimElementWall wall;
    ASSERT_EQ(wall.FromJson(WallObject(), true), Status::OK);
    const Bim::WallPlacement& p = wall.placement;
    EXPECT_EQ(wall.GetElemTypeId(), API_WallID);
    EXPECT_EQ(wall.GetBimId().ToString(), kBimId);
    EXPECT_EQ(wall.head.floorInd, 2);
    EXPECT_EQ(Index(wall.head.layer), 7);
    EXPECT_TRUE(p.flipped);
    EXPECT_DOUBLE_EQ(p.height, 3.0);
    EXPECT_DOUBLE_EQ(p.offsetZ, -0.15);
    EXPECT_DOUBLE_EQ(p.thickness, 0.25);
    EXPECT_DOUBLE_EQ(p.refOffset, 0.0125);
    EXPECT_DOUBLE_EQ(p.refLine[0].x, 1.0);
    EXPECT_DOUBLE_EQ(p.refLine[1].x, 6.0);
    EXPECT_DOUBLE_EQ(p.refLine[1].y, 2.0);
    EXPECT_EQ(p.refLineLoc, 4u);
    EXPECT_EQ(p.structureType, 0u);
    EXPECT_EQ(Index(p.buildingMaterialIndex), 14);
    EXPECT_EQ(Index(p.compositeIndex), -1);  // not read for a building-material wall
    EXPECT_TRUE(p.refMat.set);
    EXPECT_EQ(Index(p.refMat.index), 5);
    EXPECT_FALSE(p.oppMat.set);
    EXPECT_TRUE(p.sideMat.set);
    EXPECT_EQ(Index(p.sideMat.index), 0);
    EXPECT_TRUE(wall.GetSourceJson().isNull());  // the document reader keeps it where an update needs it

    Json::Value out;
    wall.ToJson(out);
    Json::Value expected = WallObject();
    expected["placementInfo"]["compositeIndex"] = -1;  // written only for a composite
    EXPECT_TRUE(JsonEquivalent(out, expected));
}

TEST_F(StructuralElementJsonTest, WallRefLineLocationsAndStructures)
{
    struct Case {
        const char* placement;  // replaces these keys of the full wall
        bool strict;
        Int32 result;
        UInt32 refLineLoc;
        UInt32 structureType;
        Int32 buildingMaterial;
        Int32 composite;
    };
    const Case cases[] = {
        {R"({"refLineLoc": "center"})", true, 0, 1, 0, 14, -1},
        {R"({"refLineLoc": "COREINSIDE"})", true, 0, 5, 0, 14, -1},
        {R"({"refLineLoc": "Middle"})", true, 6, 0, 0, -1, -1},
        {R"({"refLineLoc": "Middle"})", false, 0, 0, 0, 14, -1},  // left as it was
        {R"({"structureType": "composite", "compositeIndex": 3})", true, 0, 4, 1, -1, 3},
        {R"({"structureType": null, "compositeIndex": 8})", true, 0, 4, 1, -1, 8},
        {R"({"structureType": null, "compositeIndex": null})", true, 6, 4, 1, -1, -1},
        {R"({"structureType": null, "compositeIndex": null})", false, 0, 4, 1, -1, -1},
        {R"({"structureType": "Profile"})", true, 6, 4, 0, -1, -1},
        {R"({"structureType": "Profile"})", false, 0, 4, 0, -1, -1},  // neither index read
        {R"({"structureType": 1})", true, 6, 4, 0, -1, -1},
        {R"({"structureType": "BuildingMaterial", "buildingMaterialIndex": "14"})", true, 6, 4, 0, -1, -1},
    };
    for (const Case& c : cases) {
        Json::Value object = WallObject();
        const Json::Value changes = Parse(c.placement);
        for (const auto& key : changes.getMemberNames()) object["placementInfo"][key] = changes[key];
        Bim::BimElementWall wall;
        EXPECT_EQ(wall.FromJson(object, c.strict).Code(), c.result) << c.placement;
        EXPECT_EQ(wall.placement.refLineLoc, c.refLineLoc) << c.placement;
        EXPECT_EQ(wall.placement.structureType, c.structureType) << c.placement;
        EXPECT_EQ(Index(wall.placement.buildingMaterialIndex), c.buildingMaterial) << c.placement;
        EXPECT_EQ(Index(wall.placement.compositeIndex), c.composite) << c.placement;
    }
}

// Both indices are filled in for every case, 21 and 22, so the output shows that structureType
// decides which one is written and that the other becomes -1. For types other than 0 and 1 the
// name is "Unknown" and neither index is written, though the record holds both.
TEST_F(StructuralElementJsonTest, StructuresAndLocationsAreWrittenByName)
{
    struct Case {
        UInt32 structureType;
        UInt32 refLineLoc;
        const char* structureName;
        Int32 buildingMaterial;
        Int32 composite;
        const char* refLineName;
    };
    const Case cases[] = {
        {0, 0, "BuildingMaterial", 21, -1, "Outside"},
        {1, 2, "Composite", -1, 22, "Inside"},
        {2, 3, "Unknown", -1, -1, "CoreOutside"},
        {7, 6, "Unknown", -1, -1, "Unknown"},
    };
    for (const Case& c : cases) {
        Bim::BimElementWall wall;
        wall.placement.structureType = c.structureType;
        wall.placement.refLineLoc = c.refLineLoc;
        wall.placement.buildingMaterialIndex = ACAPI_MakeAttributeIndex(21);
        wall.placement.compositeIndex = ACAPI_MakeAttributeIndex(22);
        Json::Value out;
        wall.ToJson(out);
        const Json::Value& p = out["placementInfo"];
        EXPECT_EQ(p["structureType"].asString(), c.structureName);
        EXPECT_EQ(p["buildingMaterialIndex"].asInt(), c.buildingMaterial);
        EXPECT_EQ(p["compositeIndex"].asInt(), c.composite);
        EXPECT_EQ(p["refLineLoc"].asString(), c.refLineName);
    }
}

TEST_F(StructuralElementJsonTest, SurfaceOverridesTakeOnlyIntegersWithNonNegativeLow16Bits)
{
    struct Case {
        const char* value;  // the JSON text of "sideMat", or nullptr for an absent key
        bool set;
        Int32 index;
    };
    const Case cases[] = {
        {"0", true, 0},
        {"17", true, 17},
        {"-1", false, 0},
        {nullptr, false, 0},
        {"null", false, 0},
        {"3.0", false, 0},
        {"\"3\"", false, 0},
        {"true", false, 0},
        {"70000", true, 4464},
        {"40000", false, 0},
        {"4294967301", true, 5},             // 2^32 + 5: taken whole, not refused
        {"-4294967291", true, 5},            // -(2^32) + 5
        {"1099511627783", true, 7},          // 2^40 + 7
        {"18446744073709551615", false, 0},  // low 16 bits are -1
        {"18446744073709486085", true, 5},   // 2^64 - 2^16 + 5, an unsigned integer
    };
    for (const Case& c : cases) {
        const std::string shown = c.value != nullptr ? c.value : "(absent)";
        Json::Value objects[] = {WallObject(), SlabObject(), RoofObject()};
        for (Json::Value& o : objects) {
            if (c.value != nullptr) o["placementInfo"]["sideMat"] = Parse(std::string("[") + c.value + "]")[0];
            else o["placementInfo"].removeMember("sideMat");
        }
        Bim::BimElementWall wall;
        Bim::BimElementSlab slab;
        Bim::BimElementRoof roof;
        ASSERT_EQ(wall.FromJson(objects[0], true), Status::OK) << shown;
        ASSERT_EQ(slab.FromJson(objects[1], true), Status::OK) << shown;
        ASSERT_EQ(roof.FromJson(objects[2], true), Status::OK) << shown;
        for (const MaterialOverride* m : {&wall.placement.sideMat, &slab.placement.sideMat, &roof.placement.sideMat}) {
            EXPECT_EQ(m->set, c.set) << shown;
            EXPECT_EQ(Index(m->index), c.index) << shown;
        }
    }
}

// On writing, the set flag decides and not the index: surface 0 is written as 0 because it is set,
// while index 12 is written as -1 because it is not.
TEST_F(StructuralElementJsonTest, OverridesAreWrittenAsTheirSurfaceOrMinusOne)
{
    Bim::BimElementSlab slab;
    slab.placement.topMat = MaterialOverride{true, ACAPI_MakeAttributeIndex(0)};
    slab.placement.botMat = MaterialOverride{false, ACAPI_MakeAttributeIndex(12)};
    slab.placement.sideMat = MaterialOverride{true, ACAPI_MakeAttributeIndex(31)};
    Json::Value out;
    slab.ToJson(out);
    EXPECT_EQ(out["placementInfo"]["topMat"], Json::Value(0));
    EXPECT_EQ(out["placementInfo"]["botMat"], Json::Value(-1));
    EXPECT_EQ(out["placementInfo"]["sideMat"], Json::Value(31));
}

TEST_F(StructuralElementJsonTest, SlabOffsetIncludesTheExtraOffsetAndReadsBackWithoutIt)
{
    Bim::BimElementSlab slab;
    slab.head.typeID = API_SlabID;
    slab.bimId = GS::Guid(kBimId);
    slab.placement.offsetZ = 1.0;
    slab.placement.extraOffsetZ = 0.2;
    slab.placement.thickness = 0.3;
    Json::Value out;
    slab.ToJson(out);
    EXPECT_DOUBLE_EQ(out["placementInfo"]["offsetZ"].asDouble(), 1200.0);
    EXPECT_DOUBLE_EQ(out["placementInfo"]["thickness"].asDouble(), 300.0);
    EXPECT_TRUE(out["placementInfo"]["polygonList"].isNull());  // no contours

    Bim::BimElementSlab back;
    ASSERT_EQ(back.FromJson(ParseJson(WriteJson(out)), true), Status::OK);  // null taken as no contours
    EXPECT_DOUBLE_EQ(back.placement.offsetZ, 1.2);
    EXPECT_DOUBLE_EQ(back.placement.extraOffsetZ, 0.0);
    EXPECT_TRUE(back.placement.polygonList.IsEmpty());
}

TEST_F(StructuralElementJsonTest, SlabAndRoofReadStrictlyAndWrittenBack)
{
    Bim::BimElementSlab slab;
    ASSERT_EQ(slab.FromJson(SlabObject(), true), Status::OK);
    EXPECT_EQ(slab.GetElemTypeId(), API_SlabID);
    EXPECT_EQ(slab.head.floorInd, -1);
    EXPECT_DOUBLE_EQ(slab.placement.offsetZ, 1.2);
    EXPECT_DOUBLE_EQ(slab.placement.thickness, 0.3);
    ASSERT_EQ(slab.placement.polygonList.GetSize(), 1u);
    ASSERT_EQ(slab.placement.polygonList[0].GetSize(), 5u);
    EXPECT_DOUBLE_EQ(slab.placement.polygonList[0][2].x, 4.0);
    EXPECT_DOUBLE_EQ(slab.placement.polygonList[0][2].y, 3.0);
    EXPECT_EQ(slab.placement.structureType, 1u);
    EXPECT_EQ(Index(slab.placement.compositeIndex), 9);
    EXPECT_EQ(Index(slab.placement.topMat.index), 4);
    EXPECT_EQ(Index(slab.placement.botMat.index), 4464);
    EXPECT_FALSE(slab.placement.sideMat.set);

    Json::Value slabOut;
    slab.ToJson(slabOut);
    Json::Value expectedSlab = SlabObject();
    expectedSlab["metaInfo"] = Json::Value(Json::arrayValue);
    expectedSlab["placementInfo"]["buildingMaterialIndex"] = -1;
    expectedSlab["placementInfo"]["botMat"] = 4464;
    expectedSlab["placementInfo"]["sideMat"] = -1;
    EXPECT_TRUE(JsonEquivalent(slabOut, expectedSlab));

    Bim::BimElementRoof roof;
    ASSERT_EQ(roof.FromJson(RoofObject(), true), Status::OK);
    EXPECT_EQ(roof.GetElemTypeId(), API_RoofID);
    EXPECT_DOUBLE_EQ(roof.placement.offsetZ, 2.8);
    EXPECT_DOUBLE_EQ(roof.placement.angle, 0.52359877559829882);
    EXPECT_DOUBLE_EQ(roof.placement.baseLine[1].x, 5.0);
    ASSERT_EQ(roof.placement.polygonList.GetSize(), 1u);
    EXPECT_EQ(roof.placement.polygonList[0].GetSize(), 4u);
    EXPECT_EQ(Index(roof.placement.buildingMaterialIndex), 6);

    Json::Value roofOut;
    roof.ToJson(roofOut);
    Json::Value expectedRoof = RoofObject();
    expectedRoof["metaInfo"] = Json::Value(Json::arrayValue);
    expectedRoof["placementInfo"]["compositeIndex"] = -1;
    EXPECT_TRUE(JsonEquivalent(roofOut, expectedRoof));
}

TEST_F(StructuralElementJsonTest, RoofAngleInDegreesAndSlabElevationInMillimetres)
{
    struct Case {
        double radians;
        double degrees;
    };
    const Case cases[] = {{0.0, 0.0}, {0.7853981633974483, 45.0}, {3.141592653589793, 180.0}, {-0.5, -28.64788975654116}};
    for (const Case& c : cases) {
        Bim::BimElementRoof roof;
        roof.placement.angle = c.radians;
        roof.placement.offsetZ = -0.5;
        Json::Value out;
        roof.ToJson(out);
        EXPECT_DOUBLE_EQ(out["placementInfo"]["angle"].asDouble(), c.degrees);
        EXPECT_DOUBLE_EQ(out["placementInfo"]["offsetZ"].asDouble(), -500.0);
    }
    Json::Value object = RoofObject();
    object["placementInfo"]["angle"] = 180;
    Bim::BimElementRoof roof;
    ASSERT_EQ(roof.FromJson(object, true), Status::OK);
    EXPECT_DOUBLE_EQ(roof.placement.angle, 3.141592653589793);
}

TEST_F(StructuralElementJsonTest, StrictReadingRequiresEveryPlacementKey)
{
    struct Case {
        Json::Value (*object)();
        const char* key;
        bool required;  // refused when strict
        const char* line;
    };
    const Case cases[] = {
        {WallObject, "levelId", true, "Error: levelId parameter in json object is malformed, it should be an integer."},
        {WallObject, "layerIndex", false, nullptr},
        {WallObject, "flipped", true, "Error: flipped parameter in json object is malformed, it should be a boolean"},
        {WallObject, "height", true, "Error: height parameter in json object is malformed, it should be a real number."},
        {WallObject, "offsetZ", true, nullptr},
        {WallObject, "thickness", true, nullptr},
        {WallObject, "refOffset", true, nullptr},
        {WallObject, "refLine", true, "Warning: parameter is not a coord object."},
        {WallObject, "refLineLoc", true, "Error: refLineLoc parameter in json object is malformed, it should be string."},
        {WallObject, "buildingMaterialIndex", true, nullptr},
        {WallObject, "refMat", false, nullptr},
        {SlabObject, "offsetZ", true, nullptr},
        {SlabObject, "thickness", true, nullptr},
        {SlabObject, "polygonList", true, "Warning: polygonList parameter is not a array."},
        {SlabObject, "compositeIndex", true, nullptr},
        {SlabObject, "topMat", false, nullptr},
        {RoofObject, "angle", true, nullptr},
        {RoofObject, "baseLine", true, nullptr},
        {RoofObject, "polygonList", true, nullptr},
        {RoofObject, "levelId", true, nullptr},
    };
    for (const Case& c : cases) {
        Json::Value object = c.object();
        object["placementInfo"].removeMember(c.key);
        const std::string type = object["type"].asString();
        AddonResult strict = Status::OK;
        AddonResult loose = Status::OK;
        Sim::GetOutput().Clear();
        if (type == "Wall") {
            strict = Bim::BimElementWall().FromJson(object, true);
            loose = Bim::BimElementWall().FromJson(object, false);
        } else if (type == "Slab") {
            strict = Bim::BimElementSlab().FromJson(object, true);
            loose = Bim::BimElementSlab().FromJson(object, false);
        } else {
            strict = Bim::BimElementRoof().FromJson(object, true);
            loose = Bim::BimElementRoof().FromJson(object, false);
        }
        EXPECT_EQ(strict, c.required ? Status::JsonFormat : Status::OK) << type << " " << c.key;
        EXPECT_EQ(loose, Status::OK) << type << " " << c.key;
        if (c.line != nullptr) {
            EXPECT_TRUE(Reported(c.line)) << c.key << "\n" << Sim::GetOutput().ReportText();
        }
    }
}

TEST_F(StructuralElementJsonTest, NonStrictReadingKeepsInitialValuesForAbsentKeys)
{
    const Json::Value object = Parse(R"({"type": "Wall", "bimId": "1B2C3D4E-0000-4000-8000-00000000000A",
        "placementInfo": {"height": 2500, "refLineLoc": "Inside", "structureType": "BuildingMaterial"}})");
    Bim::BimElementWall wall;
    ASSERT_EQ(wall.FromJson(object, false), Status::OK);
    EXPECT_DOUBLE_EQ(wall.placement.height, 2.5);
    EXPECT_EQ(wall.placement.refLineLoc, 2u);
    EXPECT_DOUBLE_EQ(wall.placement.thickness, 0.0);
    EXPECT_EQ(wall.head.floorInd, 0);
    EXPECT_EQ(Index(wall.placement.buildingMaterialIndex), -1);
    EXPECT_FALSE(wall.placement.refMat.set);
    EXPECT_TRUE(wall.GetSourceJson().isNull());
}

TEST_F(StructuralElementJsonTest, PlacementInfoPresence)
{
    struct Case {
        const char* placement;  // nullptr: the key is absent
        bool strict;
        Int32 result;
    };
    const Case cases[] = {
        {nullptr, false, 0}, {"null", false, 0}, {nullptr, true, 6},  {"null", true, 6},
        {"5", false, 6},     {"[]", false, 6},   {"\"x\"", true, 6},
    };
    for (const Case& c : cases) {
        Json::Value object = Parse(R"({"type": "Slab", "bimId": "1B2C3D4E-0000-4000-8000-00000000000A"})");
        if (c.placement != nullptr) object["placementInfo"] = Parse(std::string("[") + c.placement + "]")[0];
        Bim::BimElementSlab slab;
        EXPECT_EQ(slab.FromJson(object, c.strict).Code(), c.result) << (c.placement ? c.placement : "(absent)");
        EXPECT_EQ(slab.GetElemTypeId(), API_SlabID);
    }
}

TEST_F(StructuralElementJsonTest, ContourListsOnReading)
{
    struct Case {
        const char* list;  // nullptr: absent
        bool strict;
        Int32 result;
        UIndex contours;
    };
    const Case cases[] = {
        {"null", true, 0, 0},   // what the writer gives for no contours
        {"null", false, 0, 0},
        {nullptr, true, 6, 0},
        {nullptr, false, 0, 0},
        {"[]", true, 0, 0},
        {"[null]", true, 6, 0},  // a null contour inside the list
        {"{}", true, 6, 0},
        {"[[{\"x\":0,\"y\":0},{\"x\":1000,\"y\":0},{\"x\":0,\"y\":1000},{\"x\":0,\"y\":0}],"
         "[{\"x\":100,\"y\":100},{\"x\":200,\"y\":100},{\"x\":100,\"y\":200},{\"x\":100,\"y\":100}]]",
         true, 0, 2},
    };
    for (const Case& c : cases) {
        Json::Value objects[] = {SlabObject(), RoofObject()};
        for (Json::Value& o : objects) {
            if (c.list != nullptr) o["placementInfo"]["polygonList"] = Parse(std::string("[") + c.list + "]")[0];
            else o["placementInfo"].removeMember("polygonList");
        }
        Bim::BimElementSlab slab;
        Bim::BimElementRoof roof;
        const std::string shown = c.list != nullptr ? c.list : "(absent)";
        EXPECT_EQ(slab.FromJson(objects[0], c.strict).Code(), c.result) << shown;
        EXPECT_EQ(roof.FromJson(objects[1], c.strict).Code(), c.result) << shown;
        if (c.result == 0) {
            EXPECT_EQ(slab.placement.polygonList.GetSize(), c.contours) << shown;
            EXPECT_EQ(roof.placement.polygonList.GetSize(), c.contours) << shown;
        }
    }
}

TEST_F(StructuralElementJsonTest, RecordToJsonToRecord)
{
    Bim::BimElementWall wall;
    wall.head.typeID = API_WallID;
    wall.head.floorInd = -2;
    wall.head.layer = ACAPI_MakeAttributeIndex(11);
    wall.bimId = GS::Guid(kBimId);
    Bim::WallPlacement& w = wall.placement;
    w.structureType = 1;
    w.compositeIndex = ACAPI_MakeAttributeIndex(40);
    w.flipped = true;
    w.refLineLoc = 3;
    w.height = 2.75;
    w.offsetZ = 0.125;
    w.thickness = 0.3;
    w.refOffset = -0.05;
    w.refLine[0] = API_Coord{-1.5, 2.25};
    w.refLine[1] = API_Coord{3.5, 2.25};
    w.oppMat = MaterialOverride{true, ACAPI_MakeAttributeIndex(19)};

    Json::Value out;
    wall.ToJson(out);
    Bim::BimElementWall back;
    ASSERT_EQ(back.FromJson(ParseJson(WriteJson(out)), true), Status::OK);
    EXPECT_EQ(back.GetBimId(), wall.GetBimId());
    EXPECT_EQ(back.head.floorInd, -2);
    EXPECT_EQ(Index(back.head.layer), 11);
    EXPECT_EQ(back.placement.structureType, 1u);
    EXPECT_EQ(Index(back.placement.compositeIndex), 40);
    EXPECT_TRUE(back.placement.flipped);
    EXPECT_EQ(back.placement.refLineLoc, 3u);
    EXPECT_DOUBLE_EQ(back.placement.height, 2.75);
    EXPECT_DOUBLE_EQ(back.placement.offsetZ, 0.125);
    EXPECT_DOUBLE_EQ(back.placement.thickness, 0.3);
    EXPECT_DOUBLE_EQ(back.placement.refOffset, -0.05);
    EXPECT_DOUBLE_EQ(back.placement.refLine[0].x, -1.5);
    EXPECT_DOUBLE_EQ(back.placement.refLine[1].y, 2.25);
    EXPECT_TRUE(back.placement.oppMat.set);
    EXPECT_EQ(Index(back.placement.oppMat.index), 19);
    EXPECT_FALSE(back.placement.refMat.set);
    EXPECT_EQ(back.GetBimIdState(), 0u);  // read from a document
}

}  // namespace
