// A small project in the simulated host, for the fault sweep and the fuzz targets:
// few enough attributes that a request over all of them stays quick.
#pragma once
#include "Api/ACAPI.hpp"
#include "GS/Types.hpp"

#include <string>

// The GUID of the building materials' "Finish" property definition.
#define SMALL_PROJECT_FINISH_GUID "6d1f0a3e-2b4c-4d5e-8f90-a1b2c3d4e5f6"

// Three pens, a line type, two fills, a surface, two building materials (the concrete
// classified and with a "Finish" value) and a composite of both.
void SmallAttributes();
// One selected object whose memo carries a "version" parameter of 2.5.
void SelectedObject();

// Library parts of a door, a window, a chair and a lamp, each of its tool's family and with a few
// parameters, their files in a host library folder under the root (not the add-on's library
// folder, so an export copies them there). Gives their library indices.
struct SmallParts {
    Int32 door = 0, window = 0, chair = 0, lamp = 0;
};
SmallParts SmallLibrary();
// The main GUID of each of those parts: 'D' door, 'N' window, 'O' chair, 'L' lamp.
std::string SmallPartGuid(char kind);

// perKind elements of every kind the exchange carries, made of the small attributes and the small
// library: walls, each with a door and a window, slabs, roofs (on the upper of two stories),
// chairs and lamps. Each carries the bimId SmallBimId(kind, n) for n from 1: 'W' wall, 'D' door,
// 'N' window, 'S' slab, 'R' roof, 'O' chair, 'L' lamp.
void ElementsOfEveryKind(int perKind);
std::string SmallBimId(char kind, int n);
// The host GUID of the element that carries SmallBimId(kind, n); null when none does.
API_Guid SmallElementGuid(char kind, int n);

// The fuzz targets' project: the small attributes, one element of every kind, the chair selected.
void FuzzProject();
