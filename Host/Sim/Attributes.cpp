/*
 * Keeps attributes in per-type tables and fills them with ready-made content. The Add helpers each
 * build a record with its side lists and hand it to AttributeStore::Add, which cuts the name,
 * refuses a taken one, sets the type and guid, and passes the result to AttributeTable::Append.
 * There the slot position plus one becomes the index, and 0 stands for failure or nothing found.
 * Deleting only marks a slot, so indices held in other records keep their meaning. The tables are
 * made for the type numbers of the version running when the store is built, so that version must
 * be set first.
 */
#include "Attributes.hpp"

#include "GS/Guid.hpp"
#include "GS/TextHelpers.hpp"

#include <cstring>

namespace Sim {

namespace AttrType {
Int32 Pen() { return HostVersions::AttrTypePen(RunningVersion()); }
Int32 Layer() { return HostVersions::AttrTypeLayer(RunningVersion()); }
Int32 Linetype() { return HostVersions::AttrTypeLinetype(RunningVersion()); }
Int32 Fill() { return HostVersions::AttrTypeFill(RunningVersion()); }
Int32 Composite() { return HostVersions::AttrTypeComposite(RunningVersion()); }
Int32 Surface() { return HostVersions::AttrTypeSurface(RunningVersion()); }
Int32 BuildingMaterial() { return HostVersions::AttrTypeBuildingMaterial(RunningVersion()); }
}  // namespace AttrType

// The pointer leads into the slot vector, so an append to the same table can leave it dangling;
// fetch it again after adding.
SimAttribute* AttributeTable::At(Int32 index)
{
    // Index 0 is what failed lookups and additions return, so it must give null here. With three
    // slots, 1 to 3 are valid and 3 reads slots[2].
    if (index < 1 || index > Count()) return nullptr;
    return &slots[static_cast<size_t>(index - 1)];
}

const SimAttribute* AttributeTable::At(Int32 index) const { return const_cast<AttributeTable*>(this)->At(index); }

Int32 AttributeTable::FindByName(const GS::UniString& name) const
{
    // Deleted attributes are not found, because Delete erases their name and AppendDeleted does
    // not enter it.
    auto it = byName.find(name);
    return it == byName.end() ? 0 : it->second;
}

Int32 AttributeTable::Append(SimAttribute attribute)
{
    const Int32 index = Count() + 1;
    // Overwrites the index the caller's record carried, so that record and slot agree.
    attribute.record.header.index = ACAPI_MakeAttributeIndex(index);
    attribute.deleted = false;
    // The map copies the name before the attribute is moved into its slot. An emplace does not
    // replace an existing entry, so with a taken name the new slot could not be found by name.
    byName.emplace(attribute.name, index);
    slots.push_back(std::move(attribute));
    return index;
}

Int32 AttributeTable::AppendDeleted(SimAttribute attribute)
{
    const Int32 index = Count() + 1;
    attribute.record.header.index = ACAPI_MakeAttributeIndex(index);
    attribute.deleted = true;
    // The slot still uses up an index, which keeps the numbering of attributes appended after it.
    slots.push_back(std::move(attribute));
    return index;
}

bool AttributeTable::Rename(Int32 index, const GS::UniString& name)
{
    SimAttribute* a = At(index);
    if (a == nullptr || a->deleted) return false;
    // Must come before the lookup, which would find the attribute itself and report its own name
    // as taken.
    if (a->name == name) return true;
    if (FindByName(name) != 0) return false;
    // The old key has to go while the attribute still holds the old name.
    byName.erase(a->name);
    a->name = name;
    byName.emplace(name, index);
    return true;
}

bool AttributeTable::Delete(Int32 index)
{
    SimAttribute* a = At(index);
    if (a == nullptr || a->deleted) return false;
    // Frees the name for a new attribute, which gets a new index; the slot stays and Count does
    // not drop.
    byName.erase(a->name);
    a->deleted = true;
    return true;
}

AttributeStore::AttributeStore()
{
    const Int32 v = RunningVersion();
    // Indexing the map creates an empty table for each type. Accessors such as Pens() dereference
    // the result of Table() unchecked and rely on this.
    for (Int32 type : {HostVersions::AttrTypePen(v), HostVersions::AttrTypeLayer(v), HostVersions::AttrTypeLinetype(v),
                       HostVersions::AttrTypeFill(v), HostVersions::AttrTypeComposite(v),
                       HostVersions::AttrTypeSurface(v), HostVersions::AttrTypeBuildingMaterial(v)})
        tables[type];
    // Needs the layer table made above, and takes layer index 1.
    AddLayer(u"Default Layer");
}

AttributeStore& GetAttributes() { return Current().Get<AttributeStore>(); }

AttributeTable* AttributeStore::Table(API_AttrTypeID type)
{
    auto it = tables.find(type);
    return it == tables.end() ? nullptr : &it->second;
}

Int32 AttributeStore::Add(API_AttrTypeID type, SimAttribute attribute)
{
    AttributeTable* table = Table(type);
    if (table == nullptr) return 0;
    // Cutting comes before the lookup, so two long names that differ only beyond the limit count
    // as the same name and the second is refused.
    attribute.name = CutToNameLimit(attribute.name);
    if (table->FindByName(attribute.name) != 0) return 0;
    attribute.record.header.typeID = type;
    // A guid brought by the caller is kept; only a null one is replaced.
    if (APIGuid2GSGuid(attribute.record.header.guid).IsNull())
        attribute.record.header.guid = GSGuid2APIGuid(GS::Guid::Generate());
    return table->Append(std::move(attribute));
}

Int32 AttributeStore::AddPen(double red, double green, double blue)
{
    SimAttribute a;
    // The number is the index the pen is about to get: after four pens, deleted ones included, the
    // next is "Pen 5".
    a.name = GS::UniString(("Pen " + std::to_string(Pens().Count() + 1)).c_str());
    a.record.pen.rgb = API_RGBColor{red, green, blue};
    return Add(AttrType::Pen(), a);
}

Int32 AttributeStore::AddLayer(const GS::UniString& name, UInt32 flags, Int32 intersectionGroup)
{
    SimAttribute a;
    a.name = name;
    a.record.header.flags = flags;
    a.record.layer.conClassId = intersectionGroup;
    return Add(AttrType::Layer(), a);
}

Int32 AttributeStore::AddSolidLinetype(const GS::UniString& name)
{
    SimAttribute a;
    a.name = name;
    a.record.linetype.type = APILine_SolidLine;
    return Add(AttrType::Linetype(), a);
}

Int32 AttributeStore::AddDashedLinetype(const GS::UniString& name, double period,
                                        const std::vector<API_DashItems>& dashes)
{
    SimAttribute a;
    a.name = name;
    a.record.linetype.type = APILine_DashedLine;
    a.record.linetype.period = period;
    // The count is taken from the list itself, so the record and the dashes beside it cannot
    // disagree.
    a.record.linetype.nItems = static_cast<Int32>(dashes.size());
    a.dashes = dashes;
    return Add(AttrType::Linetype(), a);
}

Int32 AttributeStore::AddFill(const GS::UniString& name, API_FillSubtype kind, const std::vector<API_FillLine>& lines,
                              double xSpacing, double ySpacing, double angle)
{
    SimAttribute a;
    a.name = name;
    a.record.header.flags = APIFill_ForWalls | APIFill_ForPolys | APIFill_ForSections;
    a.record.filltype.subType = kind;
    a.record.filltype.hXSpac = xSpacing;
    a.record.filltype.hYSpac = ySpacing;
    a.record.filltype.hAngle = angle;
    a.record.filltype.linNumb = static_cast<Int32>(lines.size());
    a.fillLines = lines;
    return Add(AttrType::Fill(), a);
}

Int32 AttributeStore::AddSurface(const GS::UniString& name, Int32 fill, const GS::UniString& textureFile)
{
    SimAttribute a;
    a.name = name;
    API_MaterialType& m = a.record.material;
    m.ambientPc = 50;
    m.diffusePc = 50;
    m.surfaceRGB = API_RGBColor{0.8, 0.8, 0.8};
    m.specularRGB = API_RGBColor{1.0, 1.0, 1.0};
    m.ifill = ACAPI_MakeAttributeIndex(fill);
    m.fillCol = -1;
    a.textureFile = textureFile;
    return Add(AttrType::Surface(), a);
}

Int32 AttributeStore::AddBuildingMaterial(const GS::UniString& name, const BuildingMaterialValues& v)
{
    SimAttribute a;
    a.name = name;
    a.id = v.id;
    a.manufacturer = v.manufacturer;
    a.description = v.description;
    API_BuildingMaterialType& b = a.record.buildingMaterial;
    b.connPriority = v.connPriority;
    b.cutFill = ACAPI_MakeAttributeIndex(v.cutFill);
    b.cutFillPen = v.cutFillPen;
    b.cutFillBackgroundPen = v.cutFillBackgroundPen;
    b.cutMaterial = ACAPI_MakeAttributeIndex(v.cutMaterial);
    // Indices start at 1, so 0 can mean that no cut surface is set.
    b.hasCutMaterial = v.cutMaterial != 0;
    b.cutFillOrientation = v.orientation;
    b.thermalConductivity = v.thermalConductivity;
    b.density = v.density;
    b.heatCapacity = v.heatCapacity;
    b.embodiedEnergy = v.embodiedEnergy;
    b.embodiedCarbon = v.embodiedCarbon;
    return Add(AttrType::BuildingMaterial(), a);
}

Int32 AttributeStore::AddComposite(const GS::UniString& name, UInt32 usageFlags,
                                   const std::vector<API_CWallComponent>& skins,
                                   const std::vector<API_CWallLineComponent>& lines)
{
    SimAttribute a;
    a.name = name;
    a.record.header.flags = usageFlags;
    a.record.compWall.nComps = static_cast<Int16>(skins.size());
    // The sum starts from the zero-filled record; skins of 0.2 and 0.1 give 0.3.
    for (const auto& s : skins) a.record.compWall.totalThick += s.fillThick;
    a.skins = skins;
    a.lines = lines;
    // Skins have a line on both outer faces and between neighbours, so two skins need three lines.
    // The resize drops surplus lines and pads missing ones with line type 1.
    a.lines.resize(skins.size() + 1, API_CWallLineComponent{ACAPI_MakeAttributeIndex(1), 1, 0, {0, 0}});
    return Add(AttrType::Composite(), a);
}

void AttributeStore::AddStandardPens()
{
    // A plain palette: black, then the grey ramp and the primary colours cycling.
    AddPen(0.0, 0.0, 0.0);
    for (int i = 2; i <= 255; ++i) {
        // The level runs from 0 to 1 in steps of 1/15 and the colour follows i % 4. Pen 20 gives
        // 4/15 and case 0, a dark grey; pen 17 gives 1/15 and case 1, a very dark red. Multiples
        // of 16 come out black.
        const double level = static_cast<double>(i % 16) / 15.0;
        switch (i % 4) {
            case 0: AddPen(level, level, level); break;
            case 1: AddPen(level, 0.0, 0.0); break;
            case 2: AddPen(0.0, level, 0.0); break;
            default: AddPen(0.0, 0.0, level); break;
        }
    }
}

// The order matters, since each step passes on indices returned by earlier ones: fill to surface,
// both to materials, materials and line to composite. It is meant to run once per store: a second
// run would add 255 more pens, while the named attributes would be refused with 0.
void AttributeStore::AddStandardAttributes()
{
    AddStandardPens();
    const Int32 solidLine = AddSolidLinetype(u"Solid Line");
    const Int32 solidFill = AddFill(u"Solid Fill", APIFill_Solid);
    AddFill(u"Empty Fill", APIFill_Empty);
    const Int32 surface = AddSurface(u"General Surface", solidFill);
    BuildingMaterialValues concrete;
    concrete.cutFill = solidFill;
    concrete.cutMaterial = surface;
    concrete.density = 2400.0;
    concrete.thermalConductivity = 2.3;
    concrete.heatCapacity = 1000.0;
    const Int32 concreteIndex = AddBuildingMaterial(u"Concrete - Structural", concrete);
    BuildingMaterialValues insulation;
    insulation.cutFill = solidFill;
    insulation.density = 30.0;
    insulation.thermalConductivity = 0.035;
    insulation.heatCapacity = 1450.0;
    const Int32 insulationIndex = AddBuildingMaterial(u"Insulation - Mineral Wool", insulation);
    AddComposite(u"Wall - Concrete Insulated", APICWall_ForWall | APICWall_ForSlab,
                 {API_CWallComponent{ACAPI_MakeAttributeIndex(concreteIndex), 1, APICWallComp_Core, 0.2},
                  API_CWallComponent{ACAPI_MakeAttributeIndex(insulationIndex), 1, 0, 0.1}},
                 std::vector<API_CWallLineComponent>(3, API_CWallLineComponent{ACAPI_MakeAttributeIndex(solidLine),
                                                                               1, 0, {0, 0}}));
}

bool RecordName(const API_Attr_Head& head, GS::UniString& name)
{
    if (head.uniStringNamePtr != nullptr && !head.uniStringNamePtr->IsEmpty()) {
        name = *head.uniStringNamePtr;
        return true;
    }
    // Bounds the read when the byte name has no terminator.
    const size_t length = strnlen(head.name, API_AttrNameLen);
    std::u16string units;
    // On failure the caller's name is left as it was.
    if (!GS::DecodeText(std::string(head.name, length), GS::CC_UTF8, units)) return false;
    name = GS::UniString(std::move(units));
    return true;
}

GS::UniString CutToNameLimit(const GS::UniString& name)
{
    std::string bytes = name.ToCStr(GS::CC_UTF8);
    // The limit counts bytes, not characters, and leaves one for the terminator. 200 letters of
    // two bytes make 400 bytes and are cut to 127 letters, 254 bytes.
    if (bytes.size() <= API_AttrNameLen - 1) return name;
    GS::TruncateUtf8(bytes, API_AttrNameLen - 1);
    return GS::UniString(bytes, GS::CC_UTF8);
}

}  // namespace Sim
