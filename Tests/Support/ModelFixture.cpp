/*
 * Builds walls, openings, slabs, roofs and objects as API_Element records and hands them to the
 * simulated host's element store. Each Add function starts from Record, fills in the fields of its
 * type and returns the GUID the store gives. Slabs and roofs go through AddOutlined, which adds
 * their contours as memo data. BuildSmallModel sets the stories first and the wall before its
 * openings, which need the wall's GUID.
 */
#include "ModelFixture.hpp"

#include "Sim/Stories.hpp"

#include <cmath>

namespace ModelFixture {

namespace {

// Value initialisation zeroes each field that a builder does not set. Layer 1 is taken as given
// and not created here.
API_Element Record(API_ElemTypeID type, Int16 story)
{
    API_Element e{};
    e.header.typeID = type;
    e.header.floorInd = story;
    e.header.layer = ACAPI_MakeAttributeIndex(1);
    return e;
}

// The record is taken by value because the outline's counts are written into it before it is
// stored. Header and memo must agree on these counts. Any type but a slab is treated as a roof, so
// a further outlined type needs a branch of its own.
API_Guid AddOutlined(API_Element record, const Sim::OutlineContours& contours)
{
    Sim::ElementMemoData outline = Sim::MakeOutline(contours);
    const API_Polygon counts = Sim::OutlineHeader(outline);
    if (record.header.typeID == API_SlabID) {
        record.slab.nCoords = counts.nCoords;
        record.slab.nSubPolys = counts.nSubPolys;
        record.slab.nArcs = counts.nArcs;
    } else {
        record.roof.nCoords = counts.nCoords;
        record.roof.nSubPolys = counts.nSubPolys;
        record.roof.nArcs = counts.nArcs;
    }
    return Sim::GetElements().Create(record, outline);
}

}  // namespace

void SetStories(Int16 first, const std::vector<std::pair<std::u16string, double>>& levels)
{
    std::vector<Sim::SimStory> stories;
    for (const auto& level : levels) stories.push_back(Sim::SimStory{0, level.second, level.first});
    Sim::GetStories().Reset(first, stories);
}

API_Guid AddWall(API_Coord begin, API_Coord end, Int16 story)
{
    API_Element e = Record(API_WallID, story);
    e.wall.begC = begin;
    e.wall.endC = end;
    e.wall.height = 3.0;
    // Both thickness fields get the same value, so the wall does not taper.
    e.wall.thickness = e.wall.thickness1 = 0.3;
    e.wall.modelElemStructureType = API_BasicStructure;
    e.wall.buildingMaterial = ACAPI_MakeAttributeIndex(1);
    e.wall.composite = ACAPI_MakeAttributeIndex(-1);
    e.wall.type = APIWtyp_Normal;
    e.wall.slantAlpha = e.wall.slantBeta = API_RightAngle;
    e.wall.referenceLineLocation = APIWallRefLine_Outside;
    return Sim::GetElements().Create(e);
}

API_Guid AddOpening(API_ElemTypeID type, const API_Guid& wall, double position, Int32 libInd)
{
    const Sim::SimElement* owner = Sim::GetElements().Find(wall);
    // The opening takes its wall's story. If the wall is not found, story 0 is used and the
    // element is still passed to Create with the GUID as given.
    API_Element e = Record(type, owner != nullptr ? owner->record.header.floorInd : 0);
    e.window.owner = wall;
    e.window.objLoc = position;
    e.window.openingBase.libInd = libInd;
    // A door is 0.9 m by 2.1 m from the floor. A window is 1.2 m by 1.5 m and starts at 0.9 m, so
    // its top is at 2.4 m, below the 3 m of a wall from AddWall.
    e.window.openingBase.width = type == API_DoorID ? 0.9 : 1.2;
    e.window.openingBase.height = type == API_DoorID ? 2.1 : 1.5;
    e.window.lower = type == API_DoorID ? 0.0 : 0.9;
    e.window.openingBase.revealDepthFromSide = 0.1;
    return Sim::GetElements().Create(e);
}

API_Guid AddSlab(const Sim::OutlineContours& contours, Int16 story)
{
    API_Element e = Record(API_SlabID, story);
    e.slab.thickness = 0.2;
    e.slab.modelElemStructureType = API_BasicStructure;
    e.slab.buildingMaterial = ACAPI_MakeAttributeIndex(1);
    e.slab.composite = ACAPI_MakeAttributeIndex(-1);
    return AddOutlined(e, contours);
}

API_Guid AddRoof(const Sim::OutlineContours& contours, double angle, Int16 story)
{
    API_Element e = Record(API_RoofID, story);
    e.roof.roofClass = API_PlaneRoofID;
    e.roof.thickness = 0.2;
    e.roof.angle = angle;
    e.roof.modelElemStructureType = API_BasicStructure;
    e.roof.buildingMaterial = ACAPI_MakeAttributeIndex(1);
    e.roof.composite = ACAPI_MakeAttributeIndex(-1);
    // An outline with fewer than two points has no first edge, and the base line then stays at
    // zero.
    if (!contours.empty() && contours[0].size() >= 2) {
        e.roof.baseLineBeg = contours[0][0];
        e.roof.baseLineEnd = contours[0][1];
    }
    return AddOutlined(e, contours);
}

API_Guid AddObject(API_ElemTypeID type, API_Coord position, Int16 story, Int32 libInd)
{
    API_Element e = Record(type, story);
    e.object.libInd = libInd;
    e.object.pos = position;
    e.object.xRatio = e.object.yRatio = 1.0;
    return Sim::GetElements().Create(e);
}

std::vector<API_Coord> Rectangle(double x0, double y0, double x1, double y1)
{
    // Four corners give five points, as the first is repeated to close the contour.
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

SmallModel BuildSmallModel()
{
    SetStories(0, {{u"Ground Floor", 0.0}, {u"First Floor", 3.0}});
    SmallModel m;
    m.wall = AddWall({0.0, 0.0}, {6.0, 0.0});
    m.door = AddOpening(API_DoorID, m.wall, 1.0);
    m.window = AddOpening(API_WindowID, m.wall, 4.0);
    m.slab = AddSlab({Rectangle(0.0, 0.0, 6.0, 4.0), Rectangle(2.0, 2.0, 3.0, 3.0)});
    m.object = AddObject(API_ObjectID, {1.0, 2.0});
    m.lamp = AddObject(API_LampID, {4.0, 2.0});
    // atan(1) * 4 is pi, and a sixth of it is 30 degrees, about 0.5236 radians. The base line is
    // the outline's first edge, from (0,0) to (6,0).
    m.roof = AddRoof({Rectangle(0.0, 0.0, 6.0, 4.0)}, std::atan(1.0) * 4.0 / 6.0, 1);
    return m;
}

}  // namespace ModelFixture
