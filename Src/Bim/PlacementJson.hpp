// The placement objects of the element kinds, with the story and layer keys of
// the record's head. Millimetres and degrees.
#pragma once
#include "Bim/BimPlacements.hpp"
#include "Pellam/Base/JsonSink.hpp"

void WriteWallPlacementJson(const Bim::WallPlacement& placement, const API_Elem_Head& head, JsonSink& out);
void WriteSlabPlacementJson(const Bim::SlabPlacement& placement, const API_Elem_Head& head, JsonSink& out);
void WriteRoofPlacementJson(const Bim::RoofPlacement& placement, const API_Elem_Head& head, JsonSink& out);
void WriteOpeningPlacementJson(const Bim::OpeningPlacement& placement, const API_Elem_Head& head, JsonSink& out);
void WriteObjectPlacementJson(const Bim::ObjectPlacement& placement, const API_Elem_Head& head, JsonSink& out);

// A wall's "refLineLoc" name (any letter case); false, and the location untouched, for another.
bool RefLineLocFromName(const GS::UniString& name, UInt32& location);

// The document's "handFlipped" and "faceFlipped" of an opening's three host flags, and back.
bool OpeningHandFlipped(const Bim::OpeningPlacement& placement);
bool OpeningFaceFlipped(const Bim::OpeningPlacement& placement);
void SetOpeningFlags(bool handFlipped, bool faceFlipped, Bim::OpeningPlacement& placement);
