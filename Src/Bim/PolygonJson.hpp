// The JSON forms of plan points, 3-D points and contour lists (millimetres).
// Reading them is the typed field readers' job.
#pragma once
#include "Api/APIElements.hpp"
#include "Pellam/Base/BimPolySegment.hpp"
#include "Pellam/Base/JsonSink.hpp"

#include <json/json.h>

void WriteCoordJson(const API_Coord& point, JsonSink& out);
void WriteCoord3DJson(double x, double y, double z, JsonSink& out);
// null for a list without contours; a contour without points is a null entry.
void WritePolygonListJson(const Bim::PolygonList& contours, JsonSink& out);

Json::Value CoordToJson(const API_Coord& point);
Json::Value Coord3DToJson(double x, double y, double z);
Json::Value PolygonListToJson(const Bim::PolygonList& contours);
