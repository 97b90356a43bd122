// The composite import with the host index it gave, and the composite load of
// IMPORT-COMPOSITE with its result.
#pragma once
#include "AttributeHandler.hpp"

AddonResult ImportComposite(AttributeHandler& handler, const Json::Value& composite, bool change,
                            API_AttributeIndex* hostIndex);
// Status::OK when a composite of the object's name exists afterwards (made now or
// before), else the import's result (Status::JsonFormat, Status::Attribute or
// Status::MemoryFull).
AddonResult LoadCompositeChecked(AttributeHandler& handler, const Json::Value& composite);
