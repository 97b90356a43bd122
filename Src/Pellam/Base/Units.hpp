// Unit conversions and comparison tolerances, the one place they are defined.
// The documents carry millimetres and degrees, the host metres and radians.
// A conversion is always written as a product with these factors (a document's
// slab-tool outline divides by kMillimetresPerMetre): x * 1000.0, x / 1000.0 and
// x * 0.001 are not always the same double, and the documents are compared
// digit for digit.
#pragma once

namespace Units {

constexpr double kMillimetresPerMetre = 1000.0;
constexpr double kMetresPerMillimetre = 0.001;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;  // pi / 180
constexpr double kPi = 3.14159265358979323846;

// Lengths (metres), angles (radians) and parameter numbers that differ by no more
// than this are the same value: an update's fields, arc angles, story levels and
// the slab tool's fit.
constexpr double kValueTolerance = 1e-5;
// Plan points (metres) coincide when closer than this in x and in y.
constexpr double kCoincidenceTolerance = 1e-6;
// A wall is straight and vertical when its arc angle and its slants are within
// this (radians) of none and of a right angle.
constexpr double kWallAngleTolerance = 1e-6;
// Fill line directions (radians) within this of each other are one direction.
constexpr double kFillAngleTolerance = 0.001;

}  // namespace Units
