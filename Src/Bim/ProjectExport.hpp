// Writing the GET-PROJECT exchange document.
#pragma once
#include "Attributes/AttributeHandler.hpp"
#include "Bim/BimElements.hpp"
#include "Bim/BimStory.hpp"

#include <json/json.h>

// Writes the document of the given stories, records and recorded attributes into
// the root: attributes, levels, the records as "ElementsToCreate", empty modify
// and delete sections, "verb" and the header. A record without a bimId is left
// out with a warning line. Returns 0 or the attribute writer's result (then
// nothing is written into the root).
Int32 ExportProjectJson(AttributeHandler& attributes, const GS::Array<Bim::BimStory>& stories,
                        const ElementArrays& elements, Json::Value& root);

// The element sections object with all five arrays empty.
Json::Value MakeEmptyElementsJson();
