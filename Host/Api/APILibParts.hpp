// Library parts and their parameter records, as the host API gives them.
#pragma once
#include "GS/Types.hpp"

namespace IO {
class Location;
}

// Host parameter types (the value of API_AddParType::typeID).
enum API_AddParID : Int32 {
    APIParT_Integer = 1,
    APIParT_Length,
    APIParT_Angle,
    APIParT_RealNum,
    APIParT_LightSw,
    APIParT_ColRGB,
    APIParT_Intens,
    APIParT_LineTyp,
    APIParT_Mater,
    APIParT_FillPat,
    APIParT_PenCol,
    APIParT_CString,
    APIParT_Boolean,
    APIParT_Separator,
    APIParT_Title,
    APIParT_BuildingMaterial,
    APIParT_Profile,
    APIParT_Dictionary
};

// A parameter's shape.
enum API_AddParTypeMod : Int16 { API_ParSimple = 0, API_ParArray = 2 };

constexpr Int32 API_NameLen = 32;        // a parameter name: 31 bytes and a terminator
constexpr Int32 API_UAddParDescLen = 256;
constexpr Int32 API_UAddParStrLen = 256; // a text value: 255 characters and a terminator

struct API_AddParType {
    API_AddParID typeID;
    API_AddParTypeMod typeMod;
    char name[API_NameLen];
    char16_t uDescname[API_UAddParDescLen];
    Int32 dim1;  // array rows
    Int32 dim2;  // array columns
    union {
        double real;
        char16_t uStr[API_UAddParStrLen];
    } value;
    // Array value: dim1 * dim2 doubles row by row, or for texts dim1 * dim2
    // zero-terminated UTF-16 texts one after another.
    GSHandle arrayValue;
    UInt32 flags;
};

// Library part types.
enum API_LibTypeID : Int32 {
    APILib_SpecID = 0,
    APILib_WindowID = 1,
    APILib_DoorID = 2,
    APILib_ObjectID = 3,
    APILib_LampID = 4,
    APILib_RoomID = 5,
    APILib_PropertyID = 6,
    APILib_LabelID = 7,
    APILib_MacroID = 8
};

constexpr Int32 API_UniqueIDLen = 128;

struct API_LibPart {
    Int32 index;                 // library index, 1-based; 0 is none
    API_LibTypeID typeID;
    char16_t docuUName[256];     // the part's name: 255 units and a terminator
    char16_t fileUName[128];     // its file name
    IO::Location* location;      // filled when the caller gives one
    // Unique ids: "{main GUID}-{revision GUID}".
    char ownUnID[API_UniqueIDLen];
    char parentUnID[API_UniqueIDLen];
    bool isTemplate;
    bool isPlaceable;
    bool missingDef;
};
