// Element quantities as the host API gives them: per element type the volumes and
// surfaces, and per composite layer its building material and volume.
#pragma once
#include "APIAttributeIndex.hpp"
#include "GS/Array.hpp"

#include <cstring>

struct API_QuantityPar {
    double minOpeningSize;  // openings smaller than this (m2) are not taken out
};

struct API_WallQuantity {
    double volume;        // net
    double grossVolume;
    double surface1;      // net, reference side
    double surface2;      // net, opposite side
    double grossSurf1;
    double grossSurf2;
    double length;
};

struct API_SlabQuantity {
    double volume;
    double grossVolume;
    double topSurface;
    double bottomSurface;
    double grossTopSurf;
    double grossBotSurf;
    double perimeter;
};

struct API_RoofQuantity {
    double volume;
    double grossVolume;
    double topSurface;
    double bottomSurface;
    double grossTopSurf;
    double grossBotSurf;
    double contourArea;
};

union API_ElementQuantity {
    API_WallQuantity wall;
    API_SlabQuantity slab;
    API_RoofQuantity roof;
};

struct API_CompositeQuantity {
    API_AttributeIndex buildMatIndices;  // the layer's building material
    double volumes;
    double projectedArea;
};

struct API_Quantities {
    API_ElementQuantity* elements;                  // filled when given
    GS::Array<API_CompositeQuantity>* composites;   // the composite's layers, when given
};

// Which quantities to compute: a field is asked for when its bytes are set.
struct API_QuantitiesMask {
    API_ElementQuantity elements;
    UInt32 composites;
};

#define ACAPI_ELEMENT_QUANTITY_MASK_SETFULL(mask) std::memset(&(mask), 0xFF, sizeof(mask))
#define ACAPI_ELEMENT_QUANTITY_MASK_CLEAR(mask) std::memset(&(mask), 0, sizeof(mask))
