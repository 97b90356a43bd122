// Writing the GET-PROJECT exchange document.
#pragma once
#include "Attributes/AttributeHandler.hpp"
#include "Bim/BimElements.hpp"
#include "Bim/BimStory.hpp"
#include "Pellam/Base/JsonSink.hpp"

#include <json/json.h>

#include <string>

// Writes the document of the given stories, records and recorded attributes:
// attributes, levels, the records as "ElementsToCreate", empty modify and delete
// sections, "verb" and the header. A record without a bimId is left out with a
// warning line. Returns Status::OK or the attribute writer's failure (then nothing is written).
//
// The log lines come in kind order (walls, slabs, roofs, openings, objects) before
// anything is written; the element objects go straight from the records into the
// sink, so a whole model is never held as one value.
AddonResult WriteProjectDocument(AttributeHandler& attributes, const GS::Array<Bim::BimStory>& stories,
                                 const ElementArrays& elements, JsonSink& out);
// The document into root.
AddonResult ExportProjectJson(AttributeHandler& attributes, const GS::Array<Bim::BimStory>& stories,
                              const ElementArrays& elements, Json::Value& root);
// The document as the compact writer's text, with its final line end; text is
// left empty on failure.
AddonResult ExportProjectText(AttributeHandler& attributes, const GS::Array<Bim::BimStory>& stories,
                              const ElementArrays& elements, std::string& text);

// The element sections object with all five arrays empty.
Json::Value MakeEmptyElementsJson();
