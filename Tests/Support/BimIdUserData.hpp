// The element user data the add-on writes for an element's bimId: version 1, the
// Windows platform sign and the bimId's 16 bytes, as a fixture stores it on a host
// element to stand for an earlier export.
#pragma once

#include "GS/Guid.hpp"
#include "Sim/Elements.hpp"

constexpr Int32 kBimIdUserDataVersion = 1;
constexpr UInt16 kBimIdUserDataSign = 0x5757;

Sim::ElementUserData BimIdUserData(const GS::Guid& bimId, Int32 version = kBimIdUserDataVersion);
