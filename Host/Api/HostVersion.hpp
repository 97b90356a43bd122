// What differs between the host versions 24 to 27. Code that is built for one
// version (the add-on and its kit) sees the HOST_VERSION constants; code that
// serves every version (the simulated host) asks the functions with a version.
#pragma once
#include "GS/Types.hpp"

using API_Selector = UInt32;

constexpr API_Selector MakeSelector(const char (&code)[5])
{
    return (static_cast<UInt32>(static_cast<unsigned char>(code[0])) << 24) |
           (static_cast<UInt32>(static_cast<unsigned char>(code[1])) << 16) |
           (static_cast<UInt32>(static_cast<unsigned char>(code[2])) << 8) |
           static_cast<UInt32>(static_cast<unsigned char>(code[3]));
}

namespace HostVersions {

constexpr Int32 First = 24;
constexpr Int32 Last = 27;
constexpr bool IsKnown(Int32 v) { return v >= First && v <= Last; }

// The add-on interface version a build declares: the host refuses any other.
constexpr Int32 InterfaceVersion(Int32 v) { return v * 100 + 1; }

constexpr API_Selector ChangeSuspendGroups(Int32 v) { return v >= 27 ? MakeSelector("CSPG") : MakeSelector("SUSP"); }
constexpr API_Selector SetLibraries(Int32 v) { return v >= 27 ? MakeSelector("SLIB") : MakeSelector("LLIB"); }
constexpr API_Selector CloseLibParts(Int32 v) { return v >= 27 ? MakeSelector("CLST") : MakeSelector("CLPS"); }

// Pens, layers, fills and surfaces keep one number in every version.
constexpr Int32 AttrTypePen(Int32) { return 1; }
constexpr Int32 AttrTypeLayer(Int32) { return 6; }
constexpr Int32 AttrTypeFill(Int32) { return 7; }
constexpr Int32 AttrTypeSurface(Int32) { return 8; }
constexpr Int32 AttrTypeLinetype(Int32 v) { return v >= 27 ? 2 : 3; }
constexpr Int32 AttrTypeComposite(Int32 v) { return v >= 27 ? 4 : 5; }
constexpr Int32 AttrTypeBuildingMaterial(Int32 v) { return v >= 27 ? 12 : (v == 26 ? 16 : 17); }

}  // namespace HostVersions

#ifdef HOST_VERSION
static_assert(HostVersions::IsKnown(HOST_VERSION), "HOST_VERSION must be 24 to 27");
constexpr Int32 API_HostVersion = HOST_VERSION;
constexpr Int32 API_InterfaceVersion = HostVersions::InterfaceVersion(HOST_VERSION);
constexpr API_Selector APIEnv_ChangeSuspendGroupsID = HostVersions::ChangeSuspendGroups(HOST_VERSION);
constexpr API_Selector APIEnv_SetLibrariesID = HostVersions::SetLibraries(HOST_VERSION);
constexpr API_Selector APIEnv_CloseLibPartsID = HostVersions::CloseLibParts(HOST_VERSION);
#endif
