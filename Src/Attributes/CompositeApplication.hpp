// A composite put to use: as the default of the wall, slab, roof or shell tool,
// and on the selected elements of one kind (and on the elements that used the
// composites it replaced there).
#pragma once
#include "Api/ACAPI.hpp"
#include "Pellam/Base/RequestStatus.hpp"

#include <string>

// The element types of the composite verbs: "wall", "slab", "roof", "shell";
// API_ZombieElemID for any other text.
API_ElemTypeID CompositeElementType(const std::string& text);
// The text of such a type ("wall", ...); null for any other type.
const char* CompositeElementTypeText(API_ElemTypeID type);

// The element's composite when it is composite-structured (roofs and shells
// through the roof fields); false for other structures and other types.
bool GetElementComposite(const API_Element& element, API_AttributeIndex* composite);

// The tool's defaults take the composite structure with that composite, and the
// toolbox switches to the tool. Status::OK; Status::ElementDatabase when the
// defaults cannot be read or changed (or the type has no composite fields);
// Status::Toolbox when the toolbox refuses.
AddonResult SetDefaultComposite(API_ElemTypeID type, API_AttributeIndex composite);

// Inside an undoable command: every selected element of the type that is
// composite-structured gets the composite; with similar, so does every other
// element of the type, on a shown and editable layer, whose composite was one of
// those replaced. 0 (an empty selection too), APIERR_NOSEL when the selection
// cannot be had, else the first host error of a change or of the element list.
GSErrCode ChangeSelectedComposites(API_ElemTypeID type, API_AttributeIndex composite, bool similar);
