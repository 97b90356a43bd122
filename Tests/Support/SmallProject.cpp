#include "SmallProject.hpp"

#include "ModelFixture.hpp"

#include "GS/Guid.hpp"
#include "Pellam/ConfigFiles.hpp"
#include "Sim/Attributes.hpp"
#include "Sim/Classifications.hpp"
#include "Sim/Elements.hpp"
#include "Sim/LibraryFiles.hpp"
#include "Sim/LibraryParts.hpp"
#include "Sim/Properties.hpp"
#include "Win/StandIn.hpp"
#include "Support/BimIdUserData.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>

void SmallAttributes()
{
    Sim::AttributeStore& store = Sim::GetAttributes();
    store.AddPen(0.0, 0.0, 0.0);
    store.AddPen(1.0, 0.0, 0.0);
    store.AddPen(0.5, 0.5, 0.5);
    const Int32 solidLine = store.AddSolidLinetype(u"Solid Line");
    const Int32 solidFill = store.AddFill(u"Solid Fill", APIFill_Solid);
    store.AddFill(u"Empty Fill", APIFill_Empty);
    const Int32 surface = store.AddSurface(u"General Surface", solidFill);
    Sim::AttributeStore::BuildingMaterialValues concrete;
    concrete.cutFill = solidFill;
    concrete.cutMaterial = surface;
    concrete.density = 2400.0;
    const Int32 concreteIndex = store.AddBuildingMaterial(u"Concrete - Structural", concrete);
    Sim::AttributeStore::BuildingMaterialValues wool;
    // Wool sets no cutMaterial, unlike the concrete, so the two materials also differ in which
    // values are given.
    wool.cutFill = solidFill;
    wool.density = 30.0;
    const Int32 woolIndex = store.AddBuildingMaterial(u"Insulation - Mineral Wool", wool);
    // The concrete is classified and carries a property value, which a derived material copies.
    const API_AttrTypeID type = Sim::AttrType::BuildingMaterial();
    API_PropertyDefinition finish = Sim::MakePropertyDefinition(u"Finish", API_PropertyStringValueType);
    // A fixed GUID lets other code name this property through the macro. The adjacent literals
    // join into one text in braces, the form handed to GS::Guid.
    finish.guid = GSGuid2APIGuid(GS::Guid("{" SMALL_PROJECT_FINISH_GUID "}"));
    // The definition is added for building materials before a value is set under its GUID.
    Sim::GetProperties().AddDefinition(finish, {type});
    API_PropertyValue smooth;
    smooth.variantStatus = API_VariantStatusNormal;
    smooth.singleVariant.type = API_PropertyStringValueType;
    smooth.singleVariant.uniStringValue = u"smooth";
    Sim::GetProperties().SetValue(type, concreteIndex, finish.guid, smooth);
    const API_Guid system = Sim::GetClassifications().AddSystem(u"Materials");
    store.BuildingMaterials().At(concreteIndex)->classificationItems.push_back(
        Sim::GetClassifications().AddItem(system, u"C30"));
    // The skins are 0.2 of concrete as the core and 0.1 of wool, 0.3 together. Two skins have
    // three lines, one on each outer face and one between them, hence the count of 3 below.
    store.AddComposite(u"Wall - Concrete Insulated", APICWall_ForWall,
                       {API_CWallComponent{ACAPI_MakeAttributeIndex(concreteIndex), 1, APICWallComp_Core, 0.2},
                        API_CWallComponent{ACAPI_MakeAttributeIndex(woolIndex), 1, 0, 0.1}},
                       std::vector<API_CWallLineComponent>(
                           3, API_CWallLineComponent{ACAPI_MakeAttributeIndex(solidLine), 1, 0, {0, 0}}));
}

void SelectedObject()
{
    API_Element record{};
    record.header.typeID = API_ObjectID;
    Sim::ElementMemoData memo;
    API_AddParType version{};
    version.typeID = APIParT_RealNum;
    // Copying at most one byte less than the array keeps the final zero from the initialisation.
    std::strncpy(version.name, "version", sizeof version.name - 1);
    version.value.real = 2.5;
    memo.params.push_back(version);
    // Create returns the new object's GUID, which becomes the one entry of the selection.
    Sim::GetElements().Select({Sim::GetElements().Create(record, memo)});
}

namespace {

// Each part's own family: the first rows of the placement's table of parents.
struct SmallPart {
    char kind;
    API_LibTypeID type;
    const char* name;
    const char* guid;
    const char* parent;
};
const SmallPart kSmallParts[] = {
    {'D', APILib_DoorID, "Door 01", "d0000000-1111-4222-8333-444444444401", "11E85B84-8DD1-491B-A2FE-337454A91545"},
    {'N', APILib_WindowID, "Window 01", "d0000000-1111-4222-8333-444444444402", "4ABD0A6E-634B-4931-B3AA-9BEE01F35CDF"},
    {'O', APILib_ObjectID, "Chair 01", "d0000000-1111-4222-8333-444444444403", "F938E33A-329D-4A36-BE3E-85E126820996"},
    {'L', APILib_LampID, "Lamp 01", "d0000000-1111-4222-8333-444444444404", "51A838E5-0F40-4F6D-A658-CF2845581749"},
};

const Sim::SimLibPart* PartOf(Int32 index) { return Sim::GetLibraryParts().At(index); }

void GiveBimId(const API_Guid& guid, char kind, int n)
{
    Sim::GetElements().Find(guid)->userData = BimIdUserData(GS::Guid(SmallBimId(kind, n).c_str()));
}

// A part's element with the part's parameters in its memo, as a placed part has them.
API_Guid WithPartMemo(const API_Guid& guid, Int32 index)
{
    if (const Sim::SimLibPart* part = PartOf(index)) Sim::GetElements().Find(guid)->memo.SetParams(part->defaults);
    return guid;
}

}  // namespace

std::string SmallPartGuid(char kind)
{
    for (const SmallPart& p : kSmallParts)
        if (p.kind == kind) return p.guid;
    return "";
}

SmallParts SmallLibrary()
{
    const std::string folder = Win::FolderUnderRoot("Host Library");
    // The general object and each tool's family under it, so each part has its parent's name and
    // the chair and the lamp count as general objects.
    const Sim::SimLibPart general = Sim::GeneralObjectPart();
    Sim::GetLibraryParts().Add(general);
    for (const SmallPart& p : kSmallParts) {
        Sim::SimLibPart family;
        family.type = p.type;
        family.name = GS::UniString(std::string(p.name, std::strlen(p.name) - 3) + " family", GS::CC_UTF8);
        family.mainGuid = GS::Guid(p.parent);
        family.parentMainGuid = general.mainGuid;
        family.isPlaceable = false;
        Sim::GetLibraryParts().Add(family);
    }
    SmallParts indices;
    for (const SmallPart& p : kSmallParts) {
        Sim::SimLibPart part;
        part.type = p.type;
        part.name = GS::UniString(p.name, GS::CC_UTF8);
        part.fileName = GS::UniString(std::string(p.name) + ".gsm", GS::CC_UTF8);
        part.filePath = GS::UniString(folder + "/" + p.name + ".gsm", GS::CC_UTF8);
        part.mainGuid = GS::Guid(p.guid);
        part.revisionGuid = GS::Guid("99999999-0000-4000-8000-000000000001");
        part.parentMainGuid = GS::Guid(p.parent);
        part.a = 0.9;
        part.b = 0.6;
        Sim::AddParam(part.defaults, Sim::MakeParam(APIParT_Length, "A", 0.9));
        Sim::AddParam(part.defaults, Sim::MakeParam(APIParT_Integer, "count", 2.0));
        Sim::AddParam(part.defaults, Sim::MakeTextParam("finish", u"Oak"));
        Sim::AddParam(part.defaults, Sim::MakeArrayParam(APIParT_Length, "offsets", 1, 2), {0.1, 0.2});
        Sim::WriteLibraryPartFile(folder + "/" + p.name + ".gsm", part);
        const Int32 index = Sim::GetLibraryParts().Add(part);
        switch (p.kind) {
            case 'D': indices.door = index; break;
            case 'N': indices.window = index; break;
            case 'O': indices.chair = index; break;
            default: indices.lamp = index; break;
        }
    }
    return indices;
}

std::string SmallBimId(char kind, int n)
{
    // A version-4 GUID whose first group names the kind and whose last names the number.
    char text[40];
    std::snprintf(text, sizeof text, "%08x-0000-4000-8000-%012x", static_cast<unsigned>(kind), n);
    return text;
}

void ElementsOfEveryKind(int perKind)
{
    using namespace ModelFixture;
    SetStories(0, {{u"Ground Floor", 0.0}, {u"First Floor", 3.0}});
    const SmallParts parts = SmallLibrary();
    for (int n = 1; n <= perKind; ++n) {
        const double y = 10.0 * (n - 1);
        const API_Guid wall = AddWall({0.0, y}, {6.0, y});
        API_WallType& record = Sim::GetElements().Find(wall)->record.wall;
        record.modelElemStructureType = API_CompositeStructure;
        record.composite = ACAPI_MakeAttributeIndex(1);
        GiveBimId(wall, 'W', n);
        GiveBimId(WithPartMemo(AddOpening(API_DoorID, wall, 1.0, parts.door), parts.door), 'D', n);
        GiveBimId(WithPartMemo(AddOpening(API_WindowID, wall, 4.0, parts.window), parts.window), 'N', n);
        GiveBimId(AddSlab({Rectangle(0.0, y + 1.0, 6.0, y + 5.0), Rectangle(2.0, y + 2.0, 3.0, y + 3.0)}), 'S', n);
        GiveBimId(AddRoof({Rectangle(0.0, y + 1.0, 6.0, y + 5.0)}, std::atan(1.0) * 4.0 / 6.0, 1), 'R', n);
        GiveBimId(WithPartMemo(AddObject(API_ObjectID, {1.0, y + 2.0}, 0, parts.chair), parts.chair), 'O', n);
        GiveBimId(WithPartMemo(AddObject(API_LampID, {4.0, y + 2.0}, 0, parts.lamp), parts.lamp), 'L', n);
    }
}

API_Guid SmallElementGuid(char kind, int n)
{
    const GS::Guid bimId(SmallBimId(kind, n).c_str());
    for (const API_Guid& guid : Sim::GetElements().All()) {
        const Sim::ElementUserData& data = Sim::GetElements().Find(guid)->userData;
        if (data.present && data.data.size() == 16 && std::memcmp(data.data.data(), bimId.GetBytes().data(), 16) == 0)
            return guid;
    }
    return APINULLGuid;
}

void FuzzProject()
{
    SmallAttributes();
    ElementsOfEveryKind(1);
    Sim::GetElements().Select({SmallElementGuid('O', 1)});
    // The parts' files stand in the add-on's library folder too, as a download or an export leaves
    // them, so a document's download URL of one of them needs no transfer.
    GS::UniString folder;
    if (GetLibraryFolderPath(folder) != NoError) return;
    for (const SmallPart& p : kSmallParts) {
        const Sim::SimLibPart* part = PartOf(Sim::GetLibraryParts().FindByMainGuid(GS::Guid(p.guid)));
        if (part != nullptr) Sim::WriteLibraryPartFile(folder.ToCStr(GS::CC_UTF8) + "/" + p.name + ".gsm", *part);
    }
}
