// Builds a model of any size in the running simulated host, the same for the
// same options: houses on a grid, each on every story with four walls, their
// door (ground story) and windows, a floor slab, a table and a lamp, and a
// plane roof over its top story; the attributes, library parts (with their
// files under the root), classifications and properties they use.
// Benchmarks can build in memory with this; the project generator saves it.
#pragma once
#include "GS/Types.hpp"

#include <cstddef>
#include <string>

namespace Generator {

struct Options {
    size_t elements = 0;  // 0: one whole house
    int stories = 2;
    UInt64 seed = 1;
};

struct Counts {
    size_t walls = 0, doors = 0, windows = 0, slabs = 0, roofs = 0, objects = 0, lamps = 0;
    size_t Total() const { return walls + doors + windows + slabs + roofs + objects + lamps; }
};

// The elements of one house over the stories: 11 a story and its roof.
size_t ElementsPerHouse(int stories);

// Adds the model to the running host, whose model must be new (its own first
// layer only). Library-part files are written below root/Library. Gives what it made.
Counts BuildModel(const Options& options, const std::string& root);

}  // namespace Generator
