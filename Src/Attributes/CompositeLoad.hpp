// The composite import with the host index it gave, and the composite load of
// IMPORT-COMPOSITE with its result.
#pragma once
#include "AttributeHandler.hpp"

AddonResult ImportComposite(AttributeHandler& handler, const Json::Value& composite, bool change,
                            API_AttributeIndex* hostIndex);
// 0 when a composite of the object's name exists afterwards (made now or before),
// else the import's result (6 or 12, 13).
AddonResult LoadCompositeChecked(AttributeHandler& handler, const Json::Value& composite);
