// Host elements made from the element records of an exchange document. Each
// creator fills a zeroed host record from the record (attribute references
// through the document's maps), creates the element, gives it the record's
// bimId and writes its meta information. The record takes over the new
// element's head; it is complete once its bimId is stored, so a non-zero result
// with a complete record means that only the meta information failed.
#pragma once
#include "Bim/BimElements.hpp"

#include "Api/ACAPI.hpp"

class AttributeHandler;

// The flags given to the host's parameter script run after parameters were written.
constexpr UInt32 kParamScriptFlags = 0x10000000;
// Runs the parameter script of a door, window, object or lamp; its result is not looked at.
void RunParamScript(const API_Element& element);

// The outline's memo and counts for a slab or roof; an outline the host cannot
// form is refused here (logged), so only this element fails.
GSErrCode OutlineMemo(const Bim::PolygonList& contours, API_ElementMemo& memo, Int32& nCoords, Int32& nSubPolys,
                      Int32& nArcs);

GSErrCode CreateWallElement(Bim::BimElementWall& wall, const AttributeHandler& attributes);
// Slabs and roofs: an outline the host cannot form fails before anything is made.
GSErrCode CreateSlabElement(Bim::BimElementSlab& slab, const AttributeHandler& attributes);
GSErrCode CreateRoofElement(Bim::BimElementRoof& roof, const AttributeHandler& attributes);
// libPart: the host's library part of the record's library part; wallGuid: the host wall that holds it.
GSErrCode CreateOpeningElement(Bim::BimElementOpening& opening, const AttributeHandler& attributes,
                               const API_LibPart& libPart, const API_Guid& wallGuid);
GSErrCode CreateObjectElement(Bim::BimElementObject& object, const AttributeHandler& attributes,
                              const API_LibPart& libPart);

// A surface override of the document as the host keeps it: an unset one stays
// unset, a set one names the host surface its sender id is mapped to.
API_OverriddenAttribute HostSurfaceOverride(const MaterialOverride& incoming, const AttributeHandler& attributes);
