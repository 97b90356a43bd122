// The composite and building-material verbs: the selected composites, the import
// of a derived building material, the import of a composite with the materials of
// its layers, and the composite put into the tool defaults or onto elements.
#include "Attributes/AttributeHandler.hpp"
#include "Attributes/AttributeResults.hpp"
#include "Attributes/AttributeSections.hpp"
#include "Attributes/AttributeText.hpp"
#include "Attributes/BuildingMaterialDerivation.hpp"
#include "Attributes/CompositeApplication.hpp"
#include "Attributes/CompositeLoad.hpp"
#include "Attributes/SelectedComposites.hpp"
#include "GS/TextHelpers.hpp"
#include "Pellam/Base/JsonReaders.hpp"
#include "Pellam/Base/Log.hpp"
#include "VerbSteps.hpp"

namespace {

RequestStatus Answer(AddonResult result, std::string& response)
{
    const RequestStatus status = result.AsStatus();
    response = GetStatusJSON(status);
    return status;
}

// An absent commandParameters reads as the integer 0; a null one as an empty object.
// Anything else but an object is a malformed request, refused before any member is read.
AddonResult CheckCommandParameters(const Json::Value& parameters)
{
    if (parameters.isNull() || parameters.isObject()) return Status::OK;
    return Refuse("Error: commandParameters parameter in json object is malformed, it should be an object.");
}

// What every IMPORT-COMPOSITE request needs: the composite's name, and layers that
// each name their building material.
AddonResult CheckCompositeLayers(const Json::Value& layers, const Json::Value& name)
{
    if (!name.isString() || name.asString().empty())
        return Refuse("Error: name parameter in json object is malformed, it should be string.");
    if (layers.isNull() || layers == Json::Value(0)) return Status::OK;  // absent: no skins
    if (!layers.isArray()) return Refuse("Error: layers parameter in json object is malformed, it should be array.");
    for (const Json::Value& layer : layers) {
        if (!layer.isObject())
            return Refuse("Error: layers parameter in json object holds a layer that is not an object.");
        if (!layer["buildingMaterial"].isObject())
            return Refuse("Error: buildingMaterial parameter in json object is malformed, it should be an object.");
        if (!layer["buildingMaterial"]["name"].isString())
            return Refuse("Error: name parameter in json object is malformed, it should be string.");
    }
    return Status::OK;
}

// What only a composite that is made reads: its usage types and each skin's role and thickness.
AddonResult CheckNewComposite(const Json::Value& layers, const Json::Value& availableTypes)
{
    API_Attribute scratch{};
    if (AddonResult err = ReadCompositeAvailableTypes(availableTypes, scratch)) return err;
    if (!layers.isArray()) return Status::OK;
    for (const Json::Value& layer : layers) {
        if (!layer["function"].isString())
            return Refuse("Error: function parameter in json object is malformed, it should be string.");
        if (!layer["thickness"].isNumeric())
            return Refuse("Error: thickness parameter in json object is malformed, it should be a real number.");
    }
    return Status::OK;
}

// The derivations of the layers whose building materials the host lacks; a
// material that an earlier layer derives is not derived again.
AddonResult PlanLayerMaterials(const AttributeHandler& handler, const Json::Value& layers, DerivationPlan& plan)
{
    if (!layers.isArray()) return Status::OK;
    for (const Json::Value& layer : layers) {
        const Json::Value& material = layer["buildingMaterial"];
        if (AddonResult err = plan.Add(handler, DerivationRequest{&material["name"], &material["baseMaterials"],
                                                            &material["baseParameters"], &material["parameters"]}))
            return err;
    }
    return Status::OK;
}

// The composite object of the request: one skin per layer, of the building
// material that now carries the layer's name, and no separators.
Json::Value CompositeOfLayers(const AttributeHandler& handler, const Json::Value& name,
                              const Json::Value& availableTypes, const Json::Value& layers)
{
    Json::Value composite(Json::objectValue);
    composite["index"] = 1;
    composite["name"] = name;
    composite["availableTypes"] = availableTypes;
    Json::Value components(Json::arrayValue);
    if (layers.isArray()) {
        for (const Json::Value& layer : layers) {
            const GS::UniString materialName(layer["buildingMaterial"]["name"].asString(), GS::CC_UTF8);
            Json::Value skin(Json::objectValue);
            skin["type"] = "BuildingMaterial";
            skin["materialIndex"] = IndexValue(handler.GetBuildingMaterialIndexByName(materialName));
            skin["function"] = layer["function"];
            skin["thickness"] = layer["thickness"];
            components.append(skin);
        }
    }
    composite["components"] = components;
    return composite;
}

// What the composite verbs apply, read after their attribute sections are imported.
struct CompositeTarget {
    bool mapped = false;  // false: the import mapped no composite for the request's index
    API_AttributeIndex composite{};
    API_ElemTypeID type = API_ZombieElemID;
};

// The sections (under the given keys) are imported first; then
// plainIntelligentObject names the composite by its sender id and the element type.
AddonResult ImportAndReadTarget(const Json::Value& request, const char* const sectionKeys[4], bool modify,
                                CompositeTarget& target)
{
    AttributeHandler handler;
    const Json::Value layers(Json::arrayValue);
    if (AddonResult err = handler.ImportAttributes(Member(request, sectionKeys[0]), Member(request, sectionKeys[1]),
                                                   Member(request, sectionKeys[2]), Member(request, sectionKeys[3]), layers,
                                                   modify))
        return err;
    const Json::Value object = Member(request, "plainIntelligentObject");
    if (!object.isObject()) {
        ReportVerbose("Error: PlainIntelligentObject is not a json object.");
        return Status::JsonFormat;
    }
    // An index that the request names must be one the import mapped; only a
    // request without one (an import or change of composites alone) may map none.
    const bool named = object.isMember("composite_index");
    Int32 senderId = 0;
    if (AddonResult err = JsonGetInt(object, "composite_index", &senderId, named)) return err;
    target.composite = handler.GetCompositeIndex(senderId);
    target.mapped = IndexValue(target.composite) != 0;
    if (!target.mapped) {
        if (!named) return Status::OK;
        ReportVerbose(GS::FormatText(kLogLineMax, "Error: PlainIntelligentObject / composite_index %d names no "
                                                  "imported composite.", static_cast<int>(senderId))
                          .c_str());
        return Status::Attribute;
    }
    const Json::Value type = object.get("type", Json::Value("wall"));
    target.type = type.isString() ? CompositeElementType(type.asString()) : API_ZombieElemID;
    if (target.type == API_ZombieElemID) {
        ReportVerbose("Error: PlainIntelligentObject / type is invalid.");
        return Status::JsonFormat;
    }
    return Status::OK;
}

}  // namespace

RequestStatus RunSelectedComposites(const RequestContext&, Json::Value&, std::string& response)
{
    AttributeHandler handler;
    std::string document = "[]";
    if (AddonResult err = GetSelectedCompositesJSON(handler, document)) return Answer(err, response);
    response = document;
    return Status::OK;
}

RequestStatus RunImportBuildingMaterial(const RequestContext&, Json::Value& request, std::string& response)
{
    AttributeHandler handler;
    const Json::Value parameters = Member(request, "commandParameters");
    if (AddonResult err = CheckCommandParameters(parameters)) return Answer(err, response);
    const Json::Value baseMaterials = parameters["baseMaterials"];
    const Json::Value name = parameters["name"];
    const Json::Value baseParameters = parameters["baseParameters"];
    const Json::Value properties = parameters["parameters"];
    handler.ReadBuildingMaterials();
    return Answer(handler.ImportBuildingMaterialFromBase(name, baseMaterials, baseParameters, properties), response);
}

// Everything that the request will use is checked, and the host only read, before
// the first attribute (a standard pattern, a material, the composite) is made.
RequestStatus RunImportComposite(const RequestContext&, Json::Value& request, std::string& response)
{
    const Json::Value parameters = Member(request, "commandParameters");
    if (AddonResult err = CheckCommandParameters(parameters)) return Answer(err, response);
    const Json::Value layers = Member(parameters, "layers");
    const Json::Value name = Member(parameters, "name");
    const Json::Value availableTypes = Member(parameters, "availableTypes");
    if (AddonResult err = CheckCompositeLayers(layers, name)) return Answer(err, response);
    AttributeHandler handler;
    handler.ReadPenColors();
    handler.ReadBuildingMaterials();
    handler.ReadComposites();
    const GS::UniString compositeName = CutToAttributeName(GS::UniString(name.asString(), GS::CC_UTF8));
    if (!handler.compositeNames.ContainsName(compositeName))
        if (AddonResult err = CheckNewComposite(layers, availableTypes)) return Answer(err, response);
    DerivationPlan materials;
    if (AddonResult err = PlanLayerMaterials(handler, layers, materials)) return Answer(err, response);

    handler.CreateStandardPatterns();
    if (AddonResult err = materials.Make(handler)) return Answer(err, response);
    return Answer(LoadCompositeChecked(handler, CompositeOfLayers(handler, name, availableTypes, layers)), response);
}

// LOAD-COMPOSITE and MODIFY-COMPOSITES: the composite becomes the tool's default.
RequestStatus RunLoadComposite(const RequestContext& context, Json::Value& request, std::string& response)
{
    static const char* const kSections[4] = {"Composites", "BuildingMaterials", "Surfaces", "Patterns"};
    CompositeTarget target;
    if (AddonResult err = ImportAndReadTarget(request, kSections, context.verb == "MODIFY-COMPOSITES", target))
        return Answer(err, response);
    if (!target.mapped) return Answer(Status::OK, response);
    return Answer(SetDefaultComposite(target.type, target.composite), response);
}

// The UPDATE-SELECTED composite verbs: the composite goes onto the selected
// elements (and, for AND-SIMILAR, onto those that shared their composites) in
// one undoable step.
RequestStatus RunUpdateSelectedComposites(const RequestContext& context, Json::Value& request,
                                          std::string& response)
{
    static const char* const kSections[4] = {"composites", "buildingMaterials", "surfaces", "patterns"};
    CompositeTarget target;
    if (AddonResult err = ImportAndReadTarget(request, kSections, false, target)) return Answer(err, response);
    if (!target.mapped) return Answer(Status::OK, response);
    const bool similar = context.verb == "UPDATE-SELECTED-AND-SIMILAR-COMPOSITES";
    const GSErrCode result = ACAPI_CallUndoableCommand("Tolvane: modify composite of elements", [&]() -> GSErrCode {
        return ChangeSelectedComposites(target.type, target.composite, similar);
    });
    if (result == NoError) return Answer(Status::OK, response);
    if (result == APIERR_NOSEL) return Answer(Status::Selection, response);
    Log("Error: Tolvane: modify composite of elements #%s", GetErrorName(result));
    return Answer(Status::ElementDatabase, response);
}
