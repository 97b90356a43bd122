// The JSON forms of plan points, 3-D points and contour lists (millimetres).
// Reading them is the typed field readers' job.
#pragma once
#include "Api/APIElements.hpp"
#include "BimPolySegment.hpp"

#include <json/json.h>

Json::Value CoordToJson(const API_Coord& point);
Json::Value Coord3DToJson(double x, double y, double z);
// null for a list without contours; a contour without points is a null entry.
Json::Value PolygonListToJson(const Bim::PolygonList& contours);
