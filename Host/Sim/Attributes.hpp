// The project's attributes: one table per attribute type, in index order, with
// deleted slots kept. Names are unique per type and found through a hash table
// kept in step with the slots, so create-or-reuse by name costs O(1).
#pragma once
#include "Host.hpp"

#include <unordered_map>
#include <vector>

namespace Sim {

// The type numbers of the running host version.
namespace AttrType {
Int32 Pen();
Int32 Layer();
Int32 Linetype();
Int32 Fill();
Int32 Composite();
Int32 Surface();
Int32 BuildingMaterial();
}  // namespace AttrType

// One attribute as the host keeps it. The record's pointer members are always
// null here; the texts and lists they stand for live beside it.
struct SimAttribute {
    bool deleted = false;
    API_Attribute record = ZeroFilled<API_Attribute>();
    GS::UniString name;
    GS::UniString id;            // building materials
    GS::UniString manufacturer;
    GS::UniString description;
    GS::UniString textureFile;   // surfaces; empty: no texture
    std::vector<API_DashItems> dashes;             // line types
    std::vector<API_FillLine> fillLines;           // fills
    std::vector<double> fillLineLengths;
    std::vector<API_CWallComponent> skins;         // composites
    std::vector<API_CWallLineComponent> lines;     // composites: one more than the skins
    std::vector<API_Guid> classificationItems;
};

class AttributeTable {
public:
    // Slots, deleted ones included: the largest index in use.
    Int32 Count() const { return static_cast<Int32>(slots.size()); }
    // The attribute at a 1-based index (deleted ones too); null beyond the table.
    SimAttribute* At(Int32 index);
    const SimAttribute* At(Int32 index) const;
    // The index of the live attribute of that name; 0 when none.
    Int32 FindByName(const GS::UniString& name) const;
    // Appends under the next index (its name must be free); gives the index.
    Int32 Append(SimAttribute attribute);
    // Appends a deleted slot (a project file's); its name stays free.
    Int32 AppendDeleted(SimAttribute attribute);
    bool Rename(Int32 index, const GS::UniString& name);
    bool Delete(Int32 index);

private:
    std::vector<SimAttribute> slots;
    std::unordered_map<GS::UniString, Int32> byName;
};

class AttributeStore : public CopyableComponent<AttributeStore> {
public:
    // A new project holds its first layer, which cannot be changed or deleted.
    AttributeStore();

    // The table of a type number of the running version; null for an unknown type.
    AttributeTable* Table(API_AttrTypeID type);
    AttributeTable& Pens() { return *Table(AttrType::Pen()); }
    AttributeTable& Layers() { return *Table(AttrType::Layer()); }
    AttributeTable& Linetypes() { return *Table(AttrType::Linetype()); }
    AttributeTable& Fills() { return *Table(AttrType::Fill()); }
    AttributeTable& Composites() { return *Table(AttrType::Composite()); }
    AttributeTable& Surfaces() { return *Table(AttrType::Surface()); }
    AttributeTable& BuildingMaterials() { return *Table(AttrType::BuildingMaterial()); }

    // Direct additions for tests, the demo and benchmarks (no journal entry).
    // Each gives the new index; a taken name gives 0.
    Int32 Add(API_AttrTypeID type, SimAttribute attribute);
    Int32 AddPen(double red, double green, double blue);
    Int32 AddLayer(const GS::UniString& name, UInt32 flags = 0, Int32 intersectionGroup = 1);
    Int32 AddSolidLinetype(const GS::UniString& name);
    Int32 AddDashedLinetype(const GS::UniString& name, double period, const std::vector<API_DashItems>& dashes);
    Int32 AddFill(const GS::UniString& name, API_FillSubtype kind, const std::vector<API_FillLine>& lines = {},
                  double xSpacing = 0.0, double ySpacing = 0.0, double angle = 0.0);
    Int32 AddSurface(const GS::UniString& name, Int32 fill = 0, const GS::UniString& textureFile = {});
    struct BuildingMaterialValues {
        GS::UniString id, manufacturer, description;
        Int32 connPriority = 0;
        Int32 cutFill = 0;
        Int16 cutFillPen = 1;
        Int16 cutFillBackgroundPen = 0;
        Int32 cutMaterial = 0;
        Int32 orientation = 0;
        double thermalConductivity = 0.0, density = 0.0, heatCapacity = 0.0, embodiedEnergy = 0.0,
               embodiedCarbon = 0.0;
    };
    Int32 AddBuildingMaterial(const GS::UniString& name, const BuildingMaterialValues& values);
    Int32 AddComposite(const GS::UniString& name, UInt32 usageFlags, const std::vector<API_CWallComponent>& skins,
                       const std::vector<API_CWallLineComponent>& lines);

    // The 255 pens of a usual project: black, then grey ramps and primary colours.
    void AddStandardPens();
    // A usual project's attributes: its pens, a solid line, solid and empty fills,
    // a surface, building materials and a composite.
    void AddStandardAttributes();

private:
    std::unordered_map<API_AttrTypeID, AttributeTable> tables;
};

AttributeStore& GetAttributes();

// The name an attribute record carries: the text name when one is handed over
// and not empty, else the UTF-8 byte name; false when the bytes are not UTF-8.
bool RecordName(const API_Attr_Head& head, GS::UniString& name);
// Cuts a name to the host's 255 bytes of UTF-8, on a whole character.
GS::UniString CutToNameLimit(const GS::UniString& name);

}  // namespace Sim
