// The composites of the selected walls, slabs, roofs and shells, as one document
// with the attribute sections that describe them.
#pragma once
#include "AttributeHandler.hpp"

#include <string>

// Fills the text with the compact document, without a final line feed: "Elements"
// ({"Type", "UniqueId", "CompositeIndex"} per composite-structured element), the
// five attribute sections of those composites, and "plainIntelligentObject".
// Status::OK; Status::Selection when the selection cannot be had;
// Status::Attribute when the sections cannot be written (the text is left as it was).
AddonResult GetSelectedCompositesJSON(AttributeHandler& handler, std::string& text);
