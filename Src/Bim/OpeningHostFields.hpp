// The host door and window fields that hold what the exchange calls the reveal
// depth and the kept one-byte setting. The host record keeps several reveal
// values; reading, creating and changing an opening all use the same field, so
// a reveal depth survives an export and an import.
#pragma once
#include "Api/APIElements.hpp"

inline double& RevealDepthField(API_OpeningBaseType& opening) { return opening.revealDepthFromSide; }
inline double RevealDepthField(const API_OpeningBaseType& opening) { return opening.revealDepthFromSide; }
inline UInt8& HostFlagField(API_OpeningBaseType& opening) { return opening.revealOptions; }
inline UInt8 HostFlagField(const API_OpeningBaseType& opening) { return opening.revealOptions; }
