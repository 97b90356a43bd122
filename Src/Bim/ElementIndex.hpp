// The host elements of one request by bimId: the records read from the host
// (taken over when the caller gives them up, else copied), one table per kind and
// one of all kinds (their common part), keyed by the bimId's text.
// A key enters each table once; the first record to arrive keeps it.
#pragma once
#include "Bim/BimElements.hpp"
#include "GS/HashTable.hpp"
#include "GS/UniString.hpp"

class AttributeHandler;

class ElementIndex {
public:
    ElementIndex() = default;
    // An empty index, then Build without clearing.
    explicit ElementIndex(const ElementArrays& arrays);
    explicit ElementIndex(ElementArrays&& arrays);  // takes the records over

    // Adds the records whose bimId was read from their element's user data, in the
    // order walls, slabs, roofs, openings, objects; clear empties every table first.
    void Build(const ElementArrays& arrays, bool clear);
    // The same, moving each kept record into its kind's table; the arrays are left empty.
    void Build(ElementArrays&& arrays, bool clear);
    // A wall just created in this request (its bimId state is not looked at).
    void AddWall(const Bim::BimElementWall& wall);

    // The key every table uses for a bimId.
    static GS::UniString KeyOf(const GS::Guid& bimId) { return bimId.ToUniString(); }

    GS::HashTable<GS::UniString, Bim::BimElement> all;
    GS::HashTable<GS::UniString, Bim::BimElementWall> walls;
    GS::HashTable<GS::UniString, Bim::BimElementSlab> slabs;
    GS::HashTable<GS::UniString, Bim::BimElementRoof> roofs;
    GS::HashTable<GS::UniString, Bim::BimElementOpening> openings;  // doors and windows
    GS::HashTable<GS::UniString, Bim::BimElementObject> objects;    // objects and lamps
};

// A surface override counts as unchanged only when the set flags agree and the
// host index equals both the sender's id and the host surface that id maps to.
bool OverrideIsEqual(const MaterialOverride& current, const MaterialOverride& incoming,
                     const AttributeHandler& attributes);
