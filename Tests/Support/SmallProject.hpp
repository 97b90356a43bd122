// A small project in the simulated host, for the fault sweep and the fuzz targets:
// few enough attributes that a request over all of them stays quick.
#pragma once

// The GUID of the building materials' "Finish" property definition.
#define SMALL_PROJECT_FINISH_GUID "6d1f0a3e-2b4c-4d5e-8f90-a1b2c3d4e5f6"

// Three pens, a line type, two fills, a surface, two building materials (the concrete
// classified and with a "Finish" value) and a composite of both.
void SmallAttributes();
// One selected object whose memo carries a "version" parameter of 2.5.
void SelectedObject();
