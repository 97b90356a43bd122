// The derived material is the base read without its texts, renamed, with the
// request's physical values and texts; the base's classifications and property
// values, and then the request's "parameters", go only onto the material that
// the create has just made.
#include "BuildingMaterialDerivation.hpp"

#include "AttributeDefGuards.hpp"
#include "AttributeResults.hpp"
#include "AttributeText.hpp"

#include "Pellam/Base/Log.hpp"

namespace {

// The members of baseParameters that must be numbers when present. TakeRequestValues reads the
// same five with asDouble, which cannot convert a text, so a key added there needs its check here.
const char* const kPhysicalKeys[] = {"density", "embodiedCarbon", "embodiedEnergy", "heatCapacity",
                                     "thermalConductivity"};

AddonResult CheckName(const Json::Value& name)
{
    if (name.isString() && !name.asString().empty()) return Status::OK;
    return Refuse("Error: name parameter in json object is malformed, it should be string.");
}

AddonResult CheckBaseMaterials(const Json::Value& baseMaterials)
{
    if (baseMaterials.isNull()) return Status::OK;
    if (!baseMaterials.isArray())
        return Refuse("Error: baseMaterials parameter in json object is malformed, it should be array.");
    for (const Json::Value& entry : baseMaterials)
        if (!entry.isString())
            return Refuse("Error: baseMaterials parameter in json object is malformed, it should hold names.");
    return Status::OK;
}

AddonResult CheckBaseParameters(const Json::Value& baseParameters)
{
    if (baseParameters.isNull()) return Status::OK;
    if (!baseParameters.isObject())
        return Refuse("Error: baseParameters parameter in json object is malformed, it should be an object.");
    for (const char* key : kPhysicalKeys) {
        const Json::Value& v = baseParameters[key];
        if (!v.isNull() && !v.isNumeric())
            return Refuse("Error: baseParameters parameter in json object holds a value that is not a number.");
    }
    for (const char* key : {"description", "manufacturer"}) {
        const Json::Value& v = baseParameters[key];
        if (!v.isNull() && !v.isString())
            return Refuse("Error: baseParameters parameter in json object holds a text that is not a string.");
    }
    return Status::OK;
}

GS::UniString NameOf(const Json::Value& text) { return GS::UniString(text.asString(), GS::CC_UTF8); }

// Names a building material by type and index alone, with the rest zero, for the host's property
// and classification calls.
API_Attr_Head HeadOf(API_AttributeIndex index)
{
    API_Attr_Head head{};
    head.typeID = API_BuildingMaterialID;
    head.index = index;
    return head;
}

// The first base the name table knows, else host building material 1.
API_AttributeIndex ChooseBase(const AttributeHandler& handler, const Json::Value& baseMaterials)
{
    // Names are tried in the request's order: if the first is unknown and the second has index 14,
    // the result is 14. MakeOne calls this while the plan is being made, so a base that an earlier
    // step has just created is found too.
    for (const Json::Value& entry : baseMaterials) {
        const API_AttributeIndex known = handler.GetBuildingMaterialIndexByName(NameOf(entry));
        if (IndexValue(known) != 0) return known;
    }
    return MakeIndex(1);
}

// The base's record (read without text holders: the new material takes none of
// its texts) and its property definitions.
AddonResult ReadBase(API_AttributeIndex base, API_Attribute& material, GS::Array<API_PropertyDefinition>& definitions)
{
    material = API_Attribute{};
    material.header.typeID = API_BuildingMaterialID;
    material.header.index = base;
    if (GSErrCode err = ACAPI_Attribute_Get(&material)) {
        Log("Error: ACAPI_Attribute_Get: 'ImportBuildingMaterialFromBase' #%d #%s", IndexValue(base),
            GetErrorName(err));
        return Status::Attribute;
    }
    const API_Attr_Head head = HeadOf(base);
    if (GSErrCode err = ACAPI_Attribute_GetPropertyDefinitions(&head, API_PropertyDefinitionFilter_All, &definitions)) {
        Log("Error: ACAPI_Attribute_GetPropertyDefinitions: %s", GetErrorName(err));
        return Status::Attribute;
    }
    return Status::OK;
}

void CopyClassifications(const GS::Array<API_ClassificationPair>& pairs, const API_Attr_Head& target)
{
    // The target already exists at this point, so an item the host refuses is logged and the
    // remaining ones are still tried.
    for (const API_ClassificationPair& pair : pairs)
        if (GSErrCode err = ACAPI_Attribute_AddClassificationItem(&target, &pair.itemGuid))
            Log("Error: ACAPI_Attribute_AddClassificationItem: %s", GetErrorName(err));
}

void CopyPropertyValues(const GS::Array<API_PropertyDefinition>& defs, const API_Attr_Head& base,
                        const API_Attr_Head& target)
{
    for (const API_PropertyDefinition& d : defs) {
        if (!d.canValueBeEditable) continue;  // the host keeps those itself
        API_Property property;
        // A default value is not the base's own and needs no copy. A value that cannot be read is
        // skipped as well, without a log line.
        if (ACAPI_Attribute_GetPropertyValue(&base, &d.guid, &property) != NoError || property.isDefault) continue;
        if (GSErrCode err = ACAPI_Attribute_SetProperty(&target, &property))
            Log("Error: ACAPI_Attribute_SetProperty: %s", GetErrorName(err));
    }
}

// The texts the new material is created with: the request's description and
// manufacturer, and an empty ID.
struct RequestTexts {
    // JsonCpp gives an empty text for a null member, so a missing description or manufacturer
    // becomes empty rather than the base's.
    explicit RequestTexts(const Json::Value& baseParameters)
        : description(baseParameters["description"].asString(), GS::CC_UTF8),
          manufacturer(baseParameters["manufacturer"].asString(), GS::CC_UTF8)
    {
    }
    // The record points at these three members, so the object must live until the create has
    // returned.
    GS::UniString description;
    GS::UniString manufacturer;
    GS::UniString id;
};

// The request's physical values (absent ones are 0) and texts over the base's.
void TakeRequestValues(const Json::Value& baseParameters, RequestTexts& texts, API_BuildingMaterialType& b)
{
    // The base's value is replaced even when the request has none: a base density of 2400 with no
    // "density" in the request gives 0. Fields not set here, such as the cut fill and the pens,
    // stay those of the base.
    b.density = baseParameters["density"].asDouble();
    b.embodiedCarbon = baseParameters["embodiedCarbon"].asDouble();
    b.embodiedEnergy = baseParameters["embodiedEnergy"].asDouble();
    b.heatCapacity = baseParameters["heatCapacity"].asDouble();
    b.thermalConductivity = baseParameters["thermalConductivity"].asDouble();
    b.description = &texts.description;
    b.manufacturer = &texts.manufacturer;
    b.id = &texts.id;
}

}  // namespace

AddonResult DerivationPlan::Add(const AttributeHandler& handler, const DerivationRequest& request)
{
    if (AddonResult err = CheckName(*request.name)) return err;
    const GS::UniString name = CutToAttributeName(NameOf(*request.name));
    if (handler.buildingMaterialNames.ContainsName(name) || definitionsOf.ContainsKey(name)) return Status::OK;

    Planned derivation{request, name, ParameterIndex()};
    if (AddonResult err = CheckBaseMaterials(*request.baseMaterials)) return err;
    if (AddonResult err = CheckBaseParameters(*request.baseParameters)) return err;
    if (AddonResult err = derivation.parameters.Read(*request.parameters)) return err;

    // The base it will copy: known to the host, or made before it by this plan, in
    // which case it carries the definitions of its own base.
    API_AttributeIndex base = MakeIndex(1);
    for (const Json::Value& entry : *request.baseMaterials) {
        const GS::UniString baseName = NameOf(entry);
        const API_AttributeIndex known = handler.GetBuildingMaterialIndexByName(baseName);
        if (IndexValue(known) != 0) {
            base = known;
            break;
        }
        if (definitionsOf.Get(CutToAttributeName(baseName), &base)) break;
    }
    API_Attribute record{};
    GS::Array<API_PropertyDefinition> definitions;
    if (AddonResult err = ReadBase(base, record, definitions)) return err;
    if (AddonResult err = CheckParameterValues(derivation.parameters, definitions)) return err;

    definitionsOf.Add(name, base);
    planned.push_back(std::move(derivation));
    return Status::OK;
}

AddonResult DerivationPlan::Make(AttributeHandler& handler) const
{
    for (const Planned& p : planned)
        if (AddonResult err = MakeOne(handler, p)) return err;
    return Status::OK;
}

AddonResult DerivationPlan::MakeOne(AttributeHandler& handler, const Planned& p)
{
    const API_AttributeIndex base = ChooseBase(handler, *p.request.baseMaterials);
    API_Attribute material{};
    GS::Array<API_PropertyDefinition> definitions;
    if (AddonResult err = ReadBase(base, material, definitions)) return err;
    AttributeDefGuard guard;
    ACAPI_Attribute_GetDef(API_BuildingMaterialID, base, &guard.defs);
    const API_Attr_Head baseHead = HeadOf(base);
    GS::Array<API_ClassificationPair> classifications;
    if (GSErrCode err = ACAPI_Attribute_GetClassificationItems(&baseHead, &classifications)) {
        Log("Error: ACAPI_Attribute_GetClassificationItems: %s", GetErrorName(err));
        return Status::Attribute;
    }

    GS::UniString name = p.name;
    SetAttributeName(material.header, name);
    material.header.guid = APINULLGuid;
    material.header.index = MakeIndex(0);
    RequestTexts texts(*p.request.baseParameters);
    TakeRequestValues(*p.request.baseParameters, texts, material.buildingMaterial);
    const GSErrCode err = ACAPI_Attribute_Create(&material, &guard.defs);
    const Int32 index = IndexValue(material.header.index);
    if (err == APIERR_ATTREXIST) {
        // A material of that name exists already: it is what was asked for, and it stays as it is.
        Log("Warning: Building Material is exist: '%s' -> %d", LogText(name).c_str(), index);
        handler.buildingMaterialNames.Add(material.header.index, name);
        return Status::OK;
    }
    if (err != NoError) {
        Log("Error: ACAPI_Attribute_Create: %s", GetErrorName(err));
        return Status::Attribute;
    }
    handler.buildingMaterialNames.Add(material.header.index, name);
    Log("Info: Building Material import success: '%s' #%d -> %d", LogText(name).c_str(), IndexValue(base), index);
    const API_Attr_Head created = HeadOf(material.header.index);
    CopyClassifications(classifications, created);
    CopyPropertyValues(definitions, baseHead, created);
    ApplyParameters(p.parameters, definitions, created);
    return Status::OK;
}

AddonResult AttributeHandler::ImportBuildingMaterialFromBase(const Json::Value& name, const Json::Value& baseMaterials,
                                                             const Json::Value& baseParameters,
                                                             const Json::Value& parameters)
{
    DerivationPlan plan;
    if (AddonResult err = plan.Add(*this, DerivationRequest{&name, &baseMaterials, &baseParameters, &parameters}))
        return err;
    return plan.Make(*this);
}
