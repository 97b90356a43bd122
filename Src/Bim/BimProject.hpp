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
    AddonResult FromJson(const Json::Value& root);
    AddonResult FromJson(Json::Value&& root);

    AddonResult ReadAttributesSection(const Json::Value& attributes);
    AddonResult ReadLevels(const Json::Value& levelsValue);

    ExchangeHeader header;
    GS::Array<BimStory> levels;  // in document order
    ElementArrays elementsToCreate;
    ElementArrays elementsToModify;
    ElementArrays elementsToDelete;
    AttributeHandler attributes;

private:
    template <typename Value>
    AddonResult ReadDocument(Value& root);
};

}  // namespace Bim

// One element sections object: "Walls", "Slabs", "Roofs", "Openings", "Objects", in this order.
// These records keep no copy of their element objects.
AddonResult ReadElementsSection(const Json::Value& section, ElementArrays& target, bool strict);
// One kind's array; null or absent is an empty kind, anything else but an array gives Status::JsonFormat.
AddonResult ReadWalls(const Json::Value& value, GS::Array<Bim::BimElementWall>& target, bool strict);
AddonResult ReadSlabs(const Json::Value& value, GS::Array<Bim::BimElementSlab>& target, bool strict);
AddonResult ReadRoofs(const Json::Value& value, GS::Array<Bim::BimElementRoof>& target, bool strict);
AddonResult ReadOpenings(const Json::Value& value, GS::Array<Bim::BimElementOpening>& target, bool strict);
AddonResult ReadObjects(const Json::Value& value, GS::Array<Bim::BimElementObject>& target, bool strict);
