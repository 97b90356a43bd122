#include "Support/BimIdUserData.hpp"

#include <cstring>

Sim::ElementUserData BimIdUserData(const GS::Guid& bimId, Int32 version)
{
    std::vector<char> bytes(16);
    std::memcpy(bytes.data(), bimId.GetBytes().data(), 16);
    return Sim::ElementUserData{true, version, kBimIdUserDataSign, bytes};
}
