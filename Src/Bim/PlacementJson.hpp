// The placement objects of the element kinds, without the story and layer keys
// (which the element writers add from the record's head) and without the contour
// list of slabs and roofs. Millimetres and degrees.
#pragma once
#include "Bim/BimPlacements.hpp"

#include <json/json.h>

Json::Value WallPlacementToJson(const Bim::WallPlacement& placement);
Json::Value SlabPlacementToJson(const Bim::SlabPlacement& placement);
Json::Value RoofPlacementToJson(const Bim::RoofPlacement& placement);
Json::Value OpeningPlacementToJson(const Bim::OpeningPlacement& placement);
Json::Value ObjectPlacementToJson(const Bim::ObjectPlacement& placement);

// The document's "handFlipped" and "faceFlipped" of an opening's three host flags, and back.
bool OpeningHandFlipped(const Bim::OpeningPlacement& placement);
bool OpeningFaceFlipped(const Bim::OpeningPlacement& placement);
void SetOpeningFlags(bool handFlipped, bool faceFlipped, Bim::OpeningPlacement& placement);
