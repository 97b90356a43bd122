// Element records and memos of the host API, as far as the add-on uses them.
#pragma once
#include "APIAttributeIndex.hpp"
#include "APIGuid.hpp"
#include "APILibParts.hpp"

enum API_ElemTypeID : Int32 {
    API_ZombieElemID = 0,
    API_WallID = 1,
    API_ColumnID = 2,
    API_BeamID = 3,
    API_WindowID = 4,
    API_DoorID = 5,
    API_ObjectID = 6,
    API_LampID = 7,
    API_SlabID = 8,
    API_RoofID = 9,
    API_MeshID = 11,
    API_ZoneID = 14,
    API_ShellID = 43
};

struct API_Coord {
    double x;
    double y;
};

struct API_Coord3D {
    double x;
    double y;
    double z;
};

struct API_Elem_Head {
    API_ElemTypeID typeID;
    API_Guid guid;
    Int16 floorInd;
    API_AttributeIndex layer;
    UInt32 modiStamp;
};

struct API_WallType {
    API_Coord begC;
    API_Coord endC;
    double height;
    double thickness;
    API_AttributeIndex composite;
};

struct API_SlabType {
    double thickness;
    double level;
    API_AttributeIndex composite;
    Int32 nCoords;
    Int32 nSubPolys;
    Int32 nArcs;
};

struct API_RoofType {
    double thickness;
    API_AttributeIndex composite;
    Int32 nCoords;
    Int32 nSubPolys;
    Int32 nArcs;
};

struct API_ShellType {
    double thickness;
    API_AttributeIndex composite;
};

struct API_OpeningBaseType {
    Int32 libInd;
    double width;
    double height;
};

struct API_WindowType {
    API_OpeningBaseType openingBase;
    API_Guid owner;
    double objLoc;
};

using API_DoorType = API_WindowType;

struct API_ObjectType {
    Int32 libInd;
    API_Coord pos;
    double angle;
    double level;
};

using API_LampType = API_ObjectType;

struct API_Element {
    API_Elem_Head header;
    union {
        API_WallType wall;
        API_SlabType slab;
        API_RoofType roof;
        API_ShellType shell;
        API_WindowType window;
        API_DoorType door;
        API_ObjectType object;
        API_LampType lamp;
        char reserved[512];
    };
};

// Selection.
enum API_SelTypeID : Int32 { API_SelEmpty = 0, API_SelElems = 1 };

struct API_SelectionInfo {
    API_SelTypeID typeID;
    Int32 sel_nElem;
};

enum API_NeigID : Int32 { APINeig_None = 0, APINeig_Wall = 1, APINeig_Elem = 2 };

struct API_Neig {
    API_NeigID neigID;
    API_Guid guid;
    Int32 inIndex;
};

struct API_ToolBoxItem {
    API_ElemTypeID typeID;
    Int32 variationID;
};

// Element memo: the variable-size parts of an element, in host memory handles.
struct API_PolyArc {
    Int32 begIndex;
    Int32 endIndex;
    double arcAngle;
};

// The counts of an outline's memo lists, as a slab or roof record carries them.
struct API_Polygon {
    Int32 nCoords;
    Int32 nSubPolys;
    Int32 nArcs;
};

struct API_ElementMemo {
    API_Coord** coords;
    Int32** pends;
    API_PolyArc** parcs;
    UInt32** vertexIDs;
    API_AddParType** params;
    API_Guid* wallWindows;   // BMpAll blocks owned by the memo
    API_Guid* wallDoors;
};

enum : UInt64 {
    APIMemoMask_Polygon = 0x0001,
    APIMemoMask_AddPars = 0x0002,
    APIMemoMask_WallWindows = 0x0004,
    APIMemoMask_WallDoors = 0x0008,
    APIMemoMask_All = 0xFFFFFFFFFFFFFFFFull
};
