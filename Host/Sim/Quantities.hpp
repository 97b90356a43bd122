// The quantities the host computes for walls, slabs and roofs. Tests give them
// per element; an element without given quantities has zero quantities and no
// layers.
#pragma once
#include "Elements.hpp"

#include <unordered_map>
#include <vector>

namespace Sim {

struct SimLayerQuantity {
    Int32 buildingMaterial = 0;
    double volume = 0.0;
    double projectedArea = 0.0;
};

struct SimQuantities {
    API_ElementQuantity element = ZeroFilled<API_ElementQuantity>();
    std::vector<SimLayerQuantity> layers;  // the composite's skins, in the composite's order
};

class ElementQuantityStore : public Component {
public:
    void Set(const API_Guid& guid, const SimQuantities& quantities) { byElement[guid] = quantities; }
    const SimQuantities* Find(const API_Guid& guid) const;

private:
    std::unordered_map<API_Guid, SimQuantities, GuidHash> byElement;
};

ElementQuantityStore& GetElementQuantities();

}  // namespace Sim
