// Element objects of doors, windows, objects and lamps: the placement keys, the
// orientation flags, the host wall's bimId and the library part with its parameters.
#include "Bim/BimElements.hpp"
#include "Pellam/Base/JsonIO.hpp"
#include "Support/AddonFixture.hpp"
#include "Support/JsonEquivalent.hpp"

#include <string>

namespace {

// Adds nothing to the base; it gives these tests a group name of their own. GoogleTest builds a
// new fixture object for each test.
class LibPartElementJsonTest : public AddonFixture {};

const char kObjectInfo[] = R"({"archicadId": "BBBBBBBB-0000-4000-8000-000000000001", "name": "Door 90",
    "parent": "", "downloadUrl": "", "downloadDependencies": [],
    "attributeList": [{"id": "A", "value": 900.0}, {"id": "gs_frame", "value": true}]})";

// A complete door that passes strict reading. Tests that remove or replace a single key therefore
// know that a refusal comes from that key. It is also the expected output when the door is written
// back.
Json::Value DoorObject()
{
    Json::Value door = ParseJson(R"({"type": "Door", "bimId": "00000000-0000-4000-8000-000000000005",
        "metaInfo": [],
        "placementInfo": {"levelId": 0, "layerIndex": 4, "hostLocation": 1500, "sillHeight": 0, "width": 900,
            "height": 2100, "revealDepth": 50, "handFlipped": true, "faceFlipped": false,
            "hostId": "00000000-0000-4000-8000-000000000001"}})");
    door["objectInfo"] = ParseJson(kObjectInfo);
    return door;
}

// The counterpart for objects that stand free: a location and a rotation in degrees instead of a
// host wall. It also has to pass strict reading unchanged.
Json::Value LampObject()
{
    Json::Value lamp = ParseJson(R"({"type": "Lamp", "bimId": "00000000-0000-4000-8000-000000000006",
        "metaInfo": [],
        "placementInfo": {"levelId": 1, "layerIndex": 2, "rotationZ": 90,
            "location": {"x": 1000, "y": 2000, "z": 500}, "reflected": true}})");
    lamp["objectInfo"] = ParseJson(kObjectInfo);
    // The shared part information carries the door's name, so the lamp gets its own here.
    lamp["objectInfo"]["name"] = "Lamp 1";
    return lamp;
}

TEST_F(LibPartElementJsonTest, DoorReadStrictlyAndWrittenBack)
{
    Bim::BimElementOpening door;
    ASSERT_EQ(door.FromJson(DoorObject(), true), Status::OK) << Out().ReportText();
    const Bim::OpeningPlacement& p = door.placement;
    EXPECT_EQ(door.GetElemTypeId(), API_DoorID);
    EXPECT_EQ(ACAPI_AttributeIndexValue(door.head.layer), 4);
    EXPECT_DOUBLE_EQ(p.hostLocation, 1.5);
    EXPECT_DOUBLE_EQ(p.width, 0.9);
    EXPECT_DOUBLE_EQ(p.height, 2.1);
    EXPECT_DOUBLE_EQ(p.revealDepth, 0.05);
    EXPECT_TRUE(p.oFlipped);
    EXPECT_TRUE(p.refSide);
    EXPECT_TRUE(p.reflected);
    EXPECT_EQ(p.hostFlag, 0);
    EXPECT_EQ(p.hostWall.bimId.ToString(), "00000000-0000-4000-8000-000000000001");
    EXPECT_EQ(p.objectInfo.docuName.ToCStr(GS::CC_UTF8), "Door 90");
    EXPECT_EQ(p.objectInfo.params.GetSize(), 2u);

    Json::Value out;
    door.ToJson(out);
    EXPECT_TRUE(JsonEquivalent(out, DoorObject()));
}

TEST_F(LibPartElementJsonTest, OrientationFlagsBetweenHostAndDocument)
{
    struct Case {
        bool oFlipped;
        bool reflected;
        bool faceFlipped;
        bool handFlipped;
    };
    const Case cases[] = {
        {true, true, false, true},
        {true, false, false, false},
        {false, true, true, false},
        {false, false, true, true},
    };
    for (const Case& c : cases) {
        Bim::BimElementOpening door;
        door.head.typeID = API_DoorID;
        door.bimId = GS::Guid("00000000-0000-4000-8000-000000000005");
        door.placement.oFlipped = c.oFlipped;
        door.placement.refSide = c.oFlipped;
        door.placement.reflected = c.reflected;
        door.placement.hostWall.bimId = GS::Guid("00000000-0000-4000-8000-000000000001");
        door.placement.objectInfo.libPartGuid = GS::Guid("BBBBBBBB-0000-4000-8000-000000000001");
        Json::Value out;
        door.ToJson(out);
        EXPECT_EQ(out["placementInfo"]["faceFlipped"].asBool(), c.faceFlipped);
        EXPECT_EQ(out["placementInfo"]["handFlipped"].asBool(), c.handFlipped);

        Bim::BimElementOpening back;
        ASSERT_EQ(back.FromJson(out, false), Status::OK);
        EXPECT_EQ(back.placement.oFlipped, c.oFlipped);
        EXPECT_EQ(back.placement.refSide, c.oFlipped);
        EXPECT_EQ(back.placement.reflected, c.reflected);
    }
}

TEST_F(LibPartElementJsonTest, HostWallId)
{
    struct Case {
        const char* hostId;  // nullptr: absent
        bool strict;
        Int32 result;
        bool isNull;
    };
    const Case cases[] = {
        {"\"00000000-0000-4000-8000-000000000001\"", true, 0, false},
        {nullptr, false, 0, true},
        {nullptr, true, 6, true},
        {"\"\"", false, 6, true},  // refused in every section
        {"\"00000000-0000-0000-0000-000000000000\"", false, 6, true},
        {"12", true, 6, true},
    };
    for (const Case& c : cases) {
        Json::Value object = DoorObject();
        if (c.hostId != nullptr) object["placementInfo"]["hostId"] = ParseJson(std::string("[") + c.hostId + "]")[0];
        else object["placementInfo"].removeMember("hostId");
        Bim::BimElementOpening door;
        const std::string shown = c.hostId != nullptr ? c.hostId : "(absent)";
        EXPECT_EQ(door.FromJson(object, c.strict).Code(), c.result) << shown;
        if (c.result == 0) {
            EXPECT_EQ(door.placement.hostWall.bimId.IsNull(), c.isNull) << shown;
        }
    }
}

TEST_F(LibPartElementJsonTest, OpeningWithoutPlacementAndAbsentFlags)
{
    Bim::BimElementOpening deleted;
    EXPECT_EQ(deleted.FromJson(ParseJson(R"({"type": "Window", "bimId": "00000000-0000-4000-8000-000000000005"})"),
                               false),
              Status::OK);
    EXPECT_EQ(deleted.GetElemTypeId(), API_WindowID);
    EXPECT_TRUE(deleted.placement.hostWall.bimId.IsNull());

    // Flags that are not given leave the three host flags as a new record holds them.
    Bim::BimElementOpening modified;
    EXPECT_EQ(modified.FromJson(ParseJson(R"({"type": "Window", "bimId": "00000000-0000-4000-8000-000000000005",
        "placementInfo": {"width": 1200}})"), false),
              Status::OK);
    EXPECT_DOUBLE_EQ(modified.placement.width, 1.2);
    EXPECT_FALSE(modified.placement.oFlipped);
    EXPECT_FALSE(modified.placement.refSide);
    EXPECT_FALSE(modified.placement.reflected);

    Json::Value noFlag = DoorObject();
    noFlag["placementInfo"].removeMember("faceFlipped");
    EXPECT_EQ(Bim::BimElementOpening().FromJson(noFlag, true), Status::JsonFormat);
    EXPECT_TRUE(Out().ReportContains("Error: faceFlipped parameter in json object is malformed, it should be a boolean"));
}

TEST_F(LibPartElementJsonTest, ObjectLocationAndRotation)
{
    Bim::BimElementObject lamp;
    lamp.head.typeID = API_LampID;
    lamp.head.floorInd = 1;
    lamp.head.layer = ACAPI_MakeAttributeIndex(2);
    lamp.bimId = GS::Guid("00000000-0000-4000-8000-000000000006");
    lamp.placement.location = API_Coord{1.0, 2.0};
    lamp.placement.locationZ = 0.5;
    lamp.placement.rotationZ = 1.5707963267948966;
    lamp.placement.reflected = true;
    lamp.placement.objectInfo.docuName = GS::UniString("Lamp 1");
    lamp.placement.objectInfo.libPartGuid = GS::Guid("BBBBBBBB-0000-4000-8000-000000000001");
    Bim::BimGdlParam width;
    width.SetName(GS::UniString("A"));
    width.SetTypeId(Bim::kGdlTypeLength);
    width.SetValueKind(Bim::kGdlKindReal);
    width.SetNumber(0.9);  // metres, as read from the host
    width.SetOrigin(Bim::GdlValueOrigin::Host);
    lamp.placement.objectInfo.params.Add(width.GetName(), width);
    Bim::BimGdlParam frame;
    frame.SetName(GS::UniString("gs_frame"));
    frame.SetTypeId(Bim::kGdlTypeBool);
    frame.SetValueKind(Bim::kGdlKindBool);
    frame.SetNumber(1.0);
    frame.SetOrigin(Bim::GdlValueOrigin::Host);
    lamp.placement.objectInfo.params.Add(frame.GetName(), frame);

    Json::Value out;
    lamp.ToJson(out);
    EXPECT_TRUE(JsonEquivalent(out, LampObject()));

    Bim::BimElementObject back;
    ASSERT_EQ(back.FromJson(LampObject(), true), Status::OK) << Out().ReportText();
    EXPECT_EQ(back.GetElemTypeId(), API_LampID);
    EXPECT_DOUBLE_EQ(back.placement.location.x, 1.0);
    EXPECT_DOUBLE_EQ(back.placement.location.y, 2.0);
    EXPECT_DOUBLE_EQ(back.placement.locationZ, 0.5);
    EXPECT_DOUBLE_EQ(back.placement.rotationZ, 1.5707963267948966);
    EXPECT_TRUE(back.placement.reflected);
    EXPECT_EQ(back.placement.objectInfo.params.GetSize(), 2u);

    Json::Value noZ = LampObject();
    noZ["placementInfo"]["location"].removeMember("z");
    EXPECT_EQ(Bim::BimElementObject().FromJson(noZ, true), Status::JsonFormat);
    Bim::BimElementObject loose;
    EXPECT_EQ(loose.FromJson(noZ, false), Status::OK);
    EXPECT_DOUBLE_EQ(loose.placement.location.y, 2.0);
    EXPECT_DOUBLE_EQ(loose.placement.locationZ, 0.0);
}

TEST_F(LibPartElementJsonTest, LibraryPartWithoutParametersReadsBackStrictly)
{
    struct Case {
        const char* type;
        bool opening;
    };
    for (const Case& c : {Case{"Window", true}, Case{"Object", false}}) {
        Json::Value out;
        if (c.opening) {
            Bim::BimElementOpening window;
            window.head.typeID = API_WindowID;
            window.bimId = GS::Guid::Generate();
            window.placement.hostWall.bimId = GS::Guid::Generate();
            window.placement.objectInfo.libPartGuid = GS::Guid::Generate();
            window.ToJson(out);
        } else {
            Bim::BimElementObject object;
            object.head.typeID = API_ObjectID;
            object.bimId = GS::Guid::Generate();
            object.placement.objectInfo.libPartGuid = GS::Guid::Generate();
            object.ToJson(out);
        }
        EXPECT_EQ(out["type"].asString(), c.type);
        EXPECT_TRUE(out["objectInfo"]["attributeList"].isNull());
        const Json::Value read = ParseJson(WriteJson(out));
        AddonResult result = c.opening ? Bim::BimElementOpening().FromJson(read, true)
                                       : Bim::BimElementObject().FromJson(read, true);
        EXPECT_EQ(result, Status::OK) << c.type << "\n" << Out().ReportText();
    }
}

TEST_F(LibPartElementJsonTest, ObjectInfoIsReadBeforeThePlacement)
{
    Json::Value object = LampObject();
    object["objectInfo"] = 5;
    object["placementInfo"]["rotationZ"] = "ninety";
    Bim::BimElementObject lamp;
    Out().Clear();
    EXPECT_EQ(lamp.FromJson(object, false), Status::JsonFormat);
    EXPECT_FALSE(Out().ReportContains("rotationZ"));  // the placement was not read
    object.removeMember("objectInfo");
    EXPECT_EQ(Bim::BimElementObject().FromJson(object, true), Status::JsonFormat);  // required when strict
}

}  // namespace
