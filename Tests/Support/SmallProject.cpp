/*
 * Fills the simulated host's stores with a few linked attributes and one selected object.
 * SmallAttributes builds from the bottom up, since each Add call returns an index that later ones
 * refer to: fill, surface, building materials, then the composite. SelectedObject is independent
 * of it and uses only the element store.
 */
#include "SmallProject.hpp"

#include "Sim/Attributes.hpp"
#include "Sim/Classifications.hpp"
#include "Sim/Elements.hpp"
#include "Sim/Properties.hpp"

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
