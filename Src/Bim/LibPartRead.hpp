// Filling an ObjectInfo from the host: the element's library part, its parent's
// name, and the parameter list of the element's memo.
#pragma once
#include "Bim/ObjectInfo.hpp"

#include "Api/ACAPI.hpp"

#include <memory>

// The library index an element keeps: windows, doors, objects, lamps and type 17; else 0.
Int32 GetLibPartIndex(const API_Element& element);
GSErrCode ReadObjectInfoOfElement(const API_Element& element, Bim::ObjectInfo& info);
GSErrCode ReadObjectInfo(const API_Guid& elementGuid, Int32 libInd, Bim::ObjectInfo& info);

// While one lives, ReadObjectInfo reads each library part (its record, the GUIDs of
// its unique ids, its parent's name) once and gives every later element of that part
// the same fields and the same command-log lines; the element's memo is read each
// time. For one collection, in which the parts do not change.
class LibPartReadScope {
public:
    LibPartReadScope();
    ~LibPartReadScope();
    LibPartReadScope(const LibPartReadScope&) = delete;
    LibPartReadScope& operator=(const LibPartReadScope&) = delete;
    struct Readings;

private:
    Readings* previous;
    std::unique_ptr<Readings> readings;
};
GSErrCode GetLibPartNameByGuid(const GS::Guid& guid, GS::UniString& name);
// Every record of the handle into info.params (first of a name kept). A record whose
// array block is shorter than its dimensions is an error; nothing past a block is read.
GSErrCode ReadGdlParams(API_AddParType** params, Bim::ObjectInfo& info);
// The main GUID of a unique-ID text ("{main}-{revision}"); null with an error line when invalid.
GS::Guid GuidFromString(const char* text);

// The element types the model exchange handles: walls, windows, doors, objects, lamps, slabs, roofs.
bool IsSupportedElementType(const API_Elem_Head& head);
bool IsSupportedElementType(API_ElemTypeID type);
// Whether the part's parent belongs to the host's general object family. A check
// that fails (any host error but the answers "not a subtype" and "no such parent")
// gives false with that error in checkError, which is NoError otherwise.
bool IsObjectSubtype(const Bim::ObjectInfo& info, GSErrCode* checkError = nullptr);
