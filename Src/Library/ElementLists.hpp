// The element lists of GET and GET-SELECTION: elements with their library-part
// parameters (and, for walls, slabs and roofs in GET, their quantities), written
// as the host stores the values. An empty list is the JSON null.
#pragma once
#include "Pellam/Base/RequestStatus.hpp"

#include "GS/Types.hpp"

#include <json/json.h>

#include <functional>
#include <string>

// GET: every door, window, object, wall, roof and slab (in this order of types),
// or in selection mode the one selected element under its own type. Status::OK
// (also with nothing selected in selection mode, leaving the reply empty),
// Status::JsonFormat (a filter entry of the wrong kind), Status::ElementList,
// Status::ElementDatabase or Status::Selection.
RequestStatus GetAllGdlElements(std::string& reply, Json::Value parameterValueFilter, Json::Value typeFilter,
                                bool selectionOnly);

// The subcategory recorded for a library index; false when none is.
using SubcategoryLookup = std::function<bool(Int32 libInd, std::string& subcategory)>;

// GET-SELECTION: the selected windows, doors and objects whose part lies in the
// local library folder. Status::OK, Status::MissingUuid (a part without a recorded
// subcategory), Status::ElementDatabase or Status::Selection.
// A selected element or part that cannot be read is left out with a log line.
RequestStatus GetSelectionJSON(std::string& reply, const std::string& libraryFolderPath,
                               const SubcategoryLookup& findSubcategory);
