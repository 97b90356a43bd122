// Attribute records of the host API: pens, line types, fills, composites,
// surfaces, layers and building materials, with their definitions.
// One layout in every build; only the type numbers differ (HostVersion.hpp).
#pragma once
#include "APIAttributeIndex.hpp"
#include "APIElements.hpp"
#include "APIGuid.hpp"
#include "HostVersion.hpp"
#include "GS/UniString.hpp"

using API_AttrTypeID = Int32;

constexpr API_AttrTypeID API_ZombieAttrID = 0;

#ifdef HOST_VERSION
constexpr API_AttrTypeID API_PenID = HostVersions::AttrTypePen(HOST_VERSION);
constexpr API_AttrTypeID API_LayerID = HostVersions::AttrTypeLayer(HOST_VERSION);
constexpr API_AttrTypeID API_LinetypeID = HostVersions::AttrTypeLinetype(HOST_VERSION);
constexpr API_AttrTypeID API_FilltypeID = HostVersions::AttrTypeFill(HOST_VERSION);
constexpr API_AttrTypeID API_CompWallID = HostVersions::AttrTypeComposite(HOST_VERSION);
constexpr API_AttrTypeID API_MaterialID = HostVersions::AttrTypeSurface(HOST_VERSION);
constexpr API_AttrTypeID API_BuildingMaterialID = HostVersions::AttrTypeBuildingMaterial(HOST_VERSION);
#endif

constexpr USize API_AttrNameLen = 256;  // 255 bytes of UTF-8 and the terminating zero

// Header flags.
enum : UInt32 {
    APILay_Hidden = 0x0001,
    APILay_Locked = 0x0002,
    APIFill_ForWalls = 0x0002,   // fill usage flags
    APIFill_ForPolys = 0x0004,
    APIFill_ForSections = 0x0008,
    APICWall_ForWall = 0x0001,   // composite usage flags
    APICWall_ForSlab = 0x0002,
    APICWall_ForRoof = 0x0004,
    APICWall_ForShell = 0x0008
};

struct API_Attr_Head {
    API_AttrTypeID typeID;
    API_AttributeIndex index;
    UInt32 flags;
    char name[API_AttrNameLen];       // UTF-8, cut at a whole character
    API_Guid guid;
    GS::UniString* uniStringNamePtr;  // when set: the host fills it on reading and takes it on writing
};

struct API_RGBColor {
    double f_red;
    double f_green;
    double f_blue;
};

struct API_PenType {
    API_Attr_Head head;
    API_RGBColor rgb;
};

enum API_LtypTypeID : Int32 { APILine_SolidLine = 0, APILine_DashedLine = 1, APILine_SymbolLine = 2 };

struct API_LinetypeType {
    API_Attr_Head head;
    double period;
    API_LtypTypeID type;
    Int32 nItems;
};

struct API_DashItems {
    double dash;
    double gap;
};

enum API_FillSubtype : Int32 {
    APIFill_Vector = 0,
    APIFill_Symbol = 1,
    APIFill_Solid = 2,
    APIFill_Empty = 3,
    APIFill_LinearGradient = 4,
    APIFill_RadialGradient = 5,
    APIFill_Image = 6
};

struct API_FilltypeType {
    API_Attr_Head head;
    API_FillSubtype subType;
    UInt8 bitPat[8];
    double hXSpac;
    double hYSpac;
    double hAngle;
    Int32 linNumb;
    double percent;
};

// One line family of a vector fill: 48 bytes, as the definition's handle holds them.
struct API_FillLine {
    double lFreq;
    double lDir;
    double lOffsetLine;
    API_Coord lOffset;
    Int16 lPartNumb;
    Int16 filler;
    Int32 lPartOffs;
};
static_assert(sizeof(API_FillLine) == 48, "fill line items are 48 bytes");

struct API_CompWallType {
    API_Attr_Head head;
    double totalThick;
    Int16 nComps;
};

// Skin flag words.
enum : Int16 { APICWallComp_Core = 0x0002, APICWallComp_Finish = 0x0020 };

struct API_CWallComponent {
    API_AttributeIndex buildingMaterial;
    Int16 framePen;
    Int16 flagBits;
    double fillThick;
};

struct API_CWallLineComponent {
    API_AttributeIndex ltypeInde;
    Int16 linePen;
    Int16 filler;
    Int32 reserved[2];
};

// The texture of a surface; a location that the host attaches to a record it
// reads belongs to the caller, who deletes it.
struct API_Texture {
    GS::UniString* fileLoc;
    double xSize;
    double ySize;
};

struct API_MaterialType {
    API_Attr_Head head;
    Int16 ambientPc;
    Int16 diffusePc;
    Int16 specularPc;
    Int16 transpPc;
    Int16 shine;
    Int16 transpAtt;
    Int16 emissionAtt;
    API_RGBColor surfaceRGB;
    API_RGBColor specularRGB;
    API_RGBColor emissionRGB;
    API_AttributeIndex ifill;
    Int16 fillCol;
    API_Texture texture;
};

struct API_LayerType {
    API_Attr_Head head;
    Int32 conClassId;  // intersection group number
};

enum API_BMatOrientation : Int32 {
    APIBMat_ProjectOrigin = 0,
    APIBMat_ElementOrigin = 1,
    APIBMat_FitToSkin = 2
};

struct API_BuildingMaterialType {
    API_Attr_Head head;
    GS::UniString* id;            // filled on reading only when set; taken on writing
    GS::UniString* manufacturer;
    GS::UniString* description;
    Int32 connPriority;
    API_AttributeIndex cutFill;
    Int16 cutFillPen;
    Int16 cutFillBackgroundPen;
    API_AttributeIndex cutMaterial;
    Int32 cutFillOrientation;
    double thermalConductivity;
    double density;
    double heatCapacity;
    double embodiedEnergy;
    double embodiedCarbon;
    bool hasCutMaterial;
};

union API_Attribute {
    API_Attr_Head header;
    API_PenType pen;
    API_LinetypeType linetype;
    API_FilltypeType filltype;
    API_CompWallType compWall;
    API_MaterialType material;
    API_LayerType layer;
    API_BuildingMaterialType buildingMaterial;
};

// Variable-size parts of line types and fills, in host memory handles.
struct API_AttributeDef {
    API_DashItems** ltype_dashItems;
    API_FillLine** fill_lineItems;
    double** fill_lineLength;
};

// Variable-size parts of composites: skins and their separator lines (one more than the skins).
struct API_AttributeDefExt {
    API_CWallComponent** cwall_compItems;
    API_CWallLineComponent** cwall_compLItems;
};

// A classification item given to an attribute, with the system it belongs to.
struct API_ClassificationPair {
    API_Guid systemGuid;
    API_Guid itemGuid;
};
