// Small building models in the running simulated host, for tests of any area.
// Every builder creates through the host's element store, outside any undoable
// command, and so fires the new-element notification like a user's creation.
// Lengths in metres, angles in radians, as the host keeps them.
#pragma once
#include "Sim/Elements.hpp"
#include "Sim/Outlines.hpp"

#include <string>
#include <vector>

namespace ModelFixture {

// Replaces the host's stories: {name, elevation} from index first upward.
void SetStories(Int16 first, const std::vector<std::pair<std::u16string, double>>& levels);

// A straight vertical wall of building material 1, 3 m high, 0.3 m thick, on layer 1.
API_Guid AddWall(API_Coord begin, API_Coord end, Int16 story = 0);
// A window or door in the wall at the position along it (from the wall's start),
// on the wall's story; libInd 0 names no library part.
API_Guid AddOpening(API_ElemTypeID type, const API_Guid& wall, double position, Int32 libInd = 0);
// A 0.2 m slab of building material 1 at the story's level with the contours
// (each closed: its last point repeats its first; the first is the outline, the others holes).
API_Guid AddSlab(const Sim::OutlineContours& contours, Int16 story = 0);
// A plane roof, 0.2 m, slope angle, its base line along the first edge of the outline.
API_Guid AddRoof(const Sim::OutlineContours& contours, double angle, Int16 story = 0);
// An object or lamp at the point, 1 m by 1 m.
API_Guid AddObject(API_ElemTypeID type, API_Coord position, Int16 story = 0, Int32 libInd = 0);

// A closed rectangle contour from (x0, y0) to (x1, y1), counter-clockwise.
std::vector<API_Coord> Rectangle(double x0, double y0, double x1, double y1);

// The small model: stories 0 "Ground Floor" at 0 m and 1 "First Floor" at 3 m.
// Story 0: a wall (0,0)-(6,0) with a door at 1 m and a window at 4 m; a 6 x 4 m
// slab with a 1 x 1 m hole at (2,2)-(3,3); an object at (1,2) and a lamp at (4,2).
// Story 1: a plane roof over the slab's outline, sloped 30 degrees.
struct SmallModel {
    API_Guid wall, door, window, slab, roof, object, lamp;
};
SmallModel BuildSmallModel();

}  // namespace ModelFixture
