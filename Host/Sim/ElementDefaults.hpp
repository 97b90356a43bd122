// The default settings of each tool: the record (and default parameters) that
// a new element of that type starts from.
#pragma once
#include "Elements.hpp"

#include <unordered_map>

namespace Sim {

struct ToolDefaults {
    API_Element record{};
    ElementMemoData memo;  // default parameters of doors, windows, objects and lamps
};

class ElementDefaults : public CopyableComponent<ElementDefaults> {
public:
    // Every tool starts from plain values: story 0, layer 1, basic structure of
    // building material 1, 3 m walls of 0.3 m, 0.2 m slabs, roofs and shells.
    ElementDefaults();
    // The defaults of a tool; null for a type without a tool.
    ToolDefaults* Of(API_ElemTypeID type);

private:
    std::unordered_map<Int32, ToolDefaults> byType;
};

ElementDefaults& GetElementDefaults();

}  // namespace Sim
