// The exchange document read into memory: header, levels, the three element
// sections and the attribute maps its attribute sections filled.
#pragma once
#include "Attributes/AttributeHandler.hpp"
#include "Bim/BimElements.hpp"
#include "Bim/BimStory.hpp"
#include "Bim/ExchangeHeader.hpp"

#include <json/json.h>

namespace Bim {

class BimProject {
public:
    // Reads the whole document in this order: header, attributes (imported into
    // the host at once), levels, ElementsToCreate (strict), ElementsToModify and
    // ElementsToDelete (not strict). The first failure stops the read and is
    // returned; what was read before it stays. Only the records of ElementsToModify
    // keep their element object (sourceJson). Given the document to keep, the
    // reader moves those objects out and releases every other one once read.
    Int32 FromJson(const Json::Value& root);
    Int32 FromJson(Json::Value&& root);

    Int32 ReadAttributesSection(const Json::Value& attributes);
    Int32 ReadLevels(const Json::Value& levelsValue);

    ExchangeHeader header;
    GS::Array<BimStory> levels;  // in document order
    ElementArrays elementsToCreate;
    ElementArrays elementsToModify;
    ElementArrays elementsToDelete;
    AttributeHandler attributes;

private:
    template <typename Value>
    Int32 ReadDocument(Value& root);
};

}  // namespace Bim

// One element sections object: "Walls", "Slabs", "Roofs", "Openings", "Objects", in this order.
// These records keep no copy of their element objects.
Int32 ReadElementsSection(const Json::Value& section, ElementArrays& target, bool strict);
// One kind's array; null or absent is an empty kind, anything else but an array gives 6.
Int32 ReadWalls(const Json::Value& value, GS::Array<Bim::BimElementWall>& target, bool strict);
Int32 ReadSlabs(const Json::Value& value, GS::Array<Bim::BimElementSlab>& target, bool strict);
Int32 ReadRoofs(const Json::Value& value, GS::Array<Bim::BimElementRoof>& target, bool strict);
Int32 ReadOpenings(const Json::Value& value, GS::Array<Bim::BimElementOpening>& target, bool strict);
Int32 ReadObjects(const Json::Value& value, GS::Array<Bim::BimElementObject>& target, bool strict);
