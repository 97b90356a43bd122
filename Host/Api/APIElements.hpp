// Element records and memos of the host API, as far as the add-on uses them.
#pragma once
#include "APIAttributeIndex.hpp"
#include "APIGuid.hpp"
#include "APILibParts.hpp"

#include <cstddef>
#include <cstring>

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
    Int16 floorInd;            // story index
    API_AttributeIndex layer;
    UInt32 modiStamp;          // grows with every change of the element
};

// What an element is made of.
enum API_ModelElemStructureType : Int32 {
    API_BasicStructure = 0,      // one building material
    API_CompositeStructure = 1,  // a composite
    API_ProfileStructure = 2     // a profile (neither of the two)
};

// A surface override of one side of an element.
struct API_OverriddenAttribute {
    bool overridden;
    API_AttributeIndex attributeIndex;  // the surface
};

// Where a wall's reference line lies.
enum API_WallReferenceLineLocationID : Int32 {
    APIWallRefLine_Outside = 0,
    APIWallRefLine_Center = 1,
    APIWallRefLine_Inside = 2,
    APIWallRefLine_CoreOutside = 3,
    APIWallRefLine_CoreCenter = 4,
    APIWallRefLine_CoreInside = 5
};

// A wall's shape type.
enum API_WallTypeID : Int32 { APIWtyp_Normal = 0, APIWtyp_Trapez = 1, APIWtyp_Poly = 2 };

constexpr double API_RightAngle = 1.5707963267948966;  // the slant of a vertical wall face

struct API_WallType {
    API_Coord begC;                 // reference line start
    API_Coord endC;                 // reference line end
    double height;
    double thickness;               // at the start
    API_AttributeIndex composite;   // used when the structure is composite
    API_ModelElemStructureType modelElemStructureType;
    API_AttributeIndex buildingMaterial;  // used when the structure is basic
    API_OverriddenAttribute refMat;       // reference side surface
    API_OverriddenAttribute oppMat;       // opposite side surface
    API_OverriddenAttribute sidMat;       // surface of the wall ends
    bool flipped;                   // mirrored about the reference line
    API_WallReferenceLineLocationID referenceLineLocation;
    double bottomOffset;            // base above the story
    double offset;                  // offset of the reference line
    double thickness1;              // at the end (equal to thickness for a normal wall)
    API_WallTypeID type;            // shape type
    double angle;                   // arc angle; 0 for a straight wall
    double slantAlpha;              // slant of the reference side face (API_RightAngle: vertical)
    double slantBeta;               // slant of the opposite face
    bool hasWindow;                 // set by the host: the wall holds windows
    bool hasDoor;                   // set by the host: the wall holds doors
    bool isAutoOnStoryVisibility;   // shown on the stories it reaches
};

struct API_SlabType {
    double thickness;
    double level;                   // elevation above the story
    API_AttributeIndex composite;
    Int32 nCoords;                  // outline counts, as in the memo
    Int32 nSubPolys;
    Int32 nArcs;
    API_ModelElemStructureType modelElemStructureType;
    API_AttributeIndex buildingMaterial;
    API_OverriddenAttribute topMat;
    API_OverriddenAttribute sideMat;
    API_OverriddenAttribute botMat;
    double offsetFromTop;           // a further vertical offset of the slab's reference plane
    bool useFloorFill;
    bool use3DHatching;
};

// The classes of roof; the exchange takes plane roofs only.
enum API_RoofClassID : Int32 { API_PlaneRoofID = 0, API_PolyRoofID = 1 };

// Roofs and shells begin alike (thickness to level), so either record may be
// read and changed through the roof fields.
struct API_RoofType {
    double thickness;
    API_AttributeIndex composite;
    Int32 nCoords;                  // outline counts, as in the memo
    Int32 nSubPolys;
    Int32 nArcs;
    API_ModelElemStructureType modelElemStructureType;
    API_AttributeIndex buildingMaterial;
    API_OverriddenAttribute topMat;
    API_OverriddenAttribute sideMat;
    API_OverriddenAttribute botMat;
    double level;                   // elevation above the story
    // Roof only:
    API_RoofClassID roofClass;
    double angle;                   // plane slope, radians
    API_Coord baseLineBeg;          // the pivot line
    API_Coord baseLineEnd;
    bool useFloorFill;
    bool use3DHatching;
    Int32 edgeTrimMode;
};

enum API_ShellClassID : Int32 { API_ExtrudedShellID = 0, API_RevolvedShellID = 1, API_RuledShellID = 2 };

struct API_ShellType {
    double thickness;
    API_AttributeIndex composite;
    Int32 nCoords;
    Int32 nSubPolys;
    Int32 nArcs;
    API_ModelElemStructureType modelElemStructureType;
    API_AttributeIndex buildingMaterial;
    API_OverriddenAttribute topMat;
    API_OverriddenAttribute sideMat;
    API_OverriddenAttribute botMat;
    double level;
    // Shell only:
    API_ShellClassID shellClass;
};

struct API_OpeningBaseType {
    Int32 libInd;                   // library part index
    double width;
    double height;
    bool reflected;                 // mirrored
    bool oSide;                     // opening side flipped
    bool refSide;                   // placed from the wall's reference side
    double revealDepthFromSide;     // reveal depth measured from the wall side
    double revealDepthOffset;       // a further reveal depth value
    Int32 revealDepthLocation;      // what the reveal depth is measured from
    UInt8 revealOptions;            // one byte of reveal settings, kept as given
    bool useObjPens;
    bool useObjLtypes;
    bool useObjMaterials;
    bool useObjSectAttrs;
    Int32 displayOption;
};

struct API_WindowType {
    API_OpeningBaseType openingBase;
    API_Guid owner;                 // the wall that holds the opening
    double objLoc;                  // position along the wall
    double lower;                   // sill height
};

using API_DoorType = API_WindowType;

struct API_ObjectType {
    Int32 libInd;                   // library part index
    API_Coord pos;
    double angle;                   // rotation about the vertical axis
    double level;                   // elevation above the story
    bool reflected;                 // mirrored
    double xRatio;                  // size a
    double yRatio;                  // size b
    bool useXYFixSize;
    bool useObjSectAttrs;
    bool useObjPens;
    bool useObjLtypes;
    bool useObjMaterials;
    bool fixedSize;
};

using API_LampType = API_ObjectType;

struct API_ColumnType {
    API_Coord origoPos;
    double height;
    double bottomOffset;
    double axisRotationAngle;
    API_ModelElemStructureType modelElemStructureType;
    API_AttributeIndex buildingMaterial;
    double coreWidth;
    double coreDepth;
};

struct API_Element {
    API_Elem_Head header;
    union {
        API_WallType wall;
        API_ColumnType column;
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

static_assert(offsetof(API_RoofType, level) == offsetof(API_ShellType, level) &&
                  offsetof(API_RoofType, modelElemStructureType) == offsetof(API_ShellType, modelElemStructureType),
              "roofs and shells share their leading fields");

// A change mask is an API_Element of the same type in which each field to apply
// has all its bytes set; the host copies exactly the marked bytes.
#define ACAPI_ELEMENT_MASK_CLEAR(mask) std::memset(static_cast<void*>(&(mask)), 0, sizeof(mask))
#define ACAPI_ELEMENT_MASK_SETFULL(mask) std::memset(static_cast<void*>(&(mask)), 0xFF, sizeof(mask))
#define ACAPI_ELEMENT_MASK_SET(mask, part, field) \
    std::memset(static_cast<void*>(&((mask).part.field)), 0xFF, sizeof((mask).part.field))
#define ACAPI_ELEMENT_MASK_CHECK(mask, part, field) \
    (reinterpret_cast<const unsigned char*>(&((mask).part.field))[0] != 0)

// The element type and variation a list, a default or a notification is for.
using API_ElemVariationID = Int32;
constexpr API_ElemVariationID APIVarId_Generic = 0;

struct API_ElemType {
    API_ElemTypeID typeID;
    API_ElemVariationID variationID;
    API_Guid classificationID;       // null: any
};

// Filter bits of element lists.
enum : UInt32 {
    APIFilt_IsEditable = 0x0001,             // on a layer that is neither hidden nor locked
    APIFilt_OnVisLayer = 0x0002,             // on a shown layer
    APIFilt_OnActFloor = 0x0004,             // on the current story
    APIFilt_IsInStructureDisplay = 0x10000000  // shown in the structure display (every model element)
};

// Stories: the settings record (read with APIEnv_GetStorySettingsID) and the
// story command (APIEnv_ChangeStorySettingsID).
struct API_StoryType {
    Int16 index;
    double level;                    // elevation, metres
    char16_t uName[256];             // zero-terminated; empty when unnamed
};

struct API_StoryInfo {
    Int16 firstStory;                // lowest index
    Int16 lastStory;                 // highest index
    Int16 actStory;                  // the current story
    API_StoryType** data;            // one entry per story, lowest first; the caller frees it
};

enum API_StoryCmdID : Int32 {
    APIStory_Delete = 1,
    APIStory_InsAbove = 2,
    APIStory_InsBelow = 3,
    APIStory_GoTo = 4,
    APIStory_Rename = 5,
    APIStory_SetElevation = 6
};

struct API_StoryCmdType {
    API_StoryCmdID action;
    Int16 index;
    double height;                   // height of a new story
    double elevation;                // elevation of a new story, or the new elevation
    char16_t uName[256];             // new name, zero-terminated
};

// Selection.
enum API_SelTypeID : Int32 { API_SelEmpty = 0, API_SelElems = 1 };

struct API_Region {
    API_Coord** coords;  // the marquee's points; null when there is none
    Int32 nCoords;
};

struct API_SelectionInfo {
    API_SelTypeID typeID;
    Int32 sel_nElem;
    API_Region marquee;  // the caller frees its handle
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
    API_Guid** wallWindows;  // a wall's windows, then its doors: GUID handles
    API_Guid** wallDoors;
};

enum : UInt64 {
    APIMemoMask_Polygon = 0x0001,        // coords, pends, parcs, vertexIDs
    APIMemoMask_AddPars = 0x0004,        // library part parameters
    APIMemoMask_SideMaterials = 0x0008,  // per-edge side surfaces (the host keeps none apart)
    APIMemoMask_WallWindows = 0x40000,
    APIMemoMask_WallDoors = 0x80000,
    APIMemoMask_EdgeTrims = 0x100000000ull,
    APIMemoMask_All = 0xFFFFFFFFFFFFFFFFull
};
