// Steps C, G, H, I and J: the composite and building-material verbs.
#include "Attributes/AttributeHandler.hpp"
#include "Attributes/AttributeSections.hpp"
#include "Attributes/BuildingMaterialRequest.hpp"
#include "Attributes/CompositeLoad.hpp"
#include "Log.hpp"
#include "PendingOperation.hpp"
#include "VerbSteps.hpp"

namespace {

RequestStatus Answer(Int32 result, std::string& response)
{
    const RequestStatus status = static_cast<RequestStatus>(result);
    response = GetStatusJSON(status);
    return status;
}

Int32 Malformed(const char* line)
{
    ReportVerbose(line);
    return Status::JsonFormat;
}

// An absent commandParameters reads as the integer 0; a null one as an empty object.
// Anything else but an object is a malformed request, refused before any member is read.
Int32 CheckCommandParameters(const Json::Value& parameters)
{
    if (parameters.isNull() || parameters.isObject()) return 0;
    return Malformed("Error: commandParameters parameter in json object is malformed, it should be an object.");
}

// The whole IMPORT-COMPOSITE request is checked before anything is made, so a
// malformed request changes nothing.
Int32 CheckCompositeRequest(const Json::Value& layers, const Json::Value& name, const Json::Value& availableTypes)
{
    if (!name.isString() || name.asString().empty())
        return Malformed("Error: name parameter in json object is malformed, it should be string.");
    API_Attribute scratch{};
    if (Int32 err = ReadCompositeAvailableTypes(availableTypes, scratch)) return err;
    if (layers.isNull() || layers == Json::Value(0)) return 0;  // absent: no skins
    if (!layers.isArray()) return Malformed("Error: layers parameter in json object is malformed, it should be array.");
    for (const Json::Value& layer : layers) {
        if (!layer.isObject()) return Malformed("Error: layers parameter in json object holds a layer that is not an object.");
        const Json::Value& material = layer["buildingMaterial"];
        if (!material.isObject())
            return Malformed("Error: buildingMaterial parameter in json object is malformed, it should be an object.");
        if (Int32 err = CheckBuildingMaterialRequest(material["name"], material["baseMaterials"],
                                                     material["baseParameters"], material["parameters"]))
            return err;
        if (!layer["function"].isString())
            return Malformed("Error: function parameter in json object is malformed, it should be string.");
        if (!layer["thickness"].isNumeric())
            return Malformed("Error: thickness parameter in json object is malformed, it should be a real number.");
    }
    return 0;
}

}  // namespace

RequestStatus RunSelectedComposites(const RequestContext&, const Json::Value&, std::string& response)
{
    return AnswerPending("GetSelectedCompositesJSON", Status::Attribute, response);
}

RequestStatus RunImportBuildingMaterial(const RequestContext&, const Json::Value& request, std::string& response)
{
    AttributeHandler handler;
    const Json::Value parameters = Member(request, "commandParameters");
    if (Int32 err = CheckCommandParameters(parameters)) return Answer(err, response);
    const Json::Value baseMaterials = parameters["baseMaterials"];
    const Json::Value name = parameters["name"];
    const Json::Value baseParameters = parameters["baseParameters"];
    const Json::Value properties = parameters["parameters"];
    handler.ReadBuildingMaterials();
    return Answer(handler.ImportBuildingMaterialFromBase(name, baseMaterials, baseParameters, properties), response);
}

RequestStatus RunImportComposite(const RequestContext&, const Json::Value& request, std::string& response)
{
    const Json::Value parameters = Member(request, "commandParameters");
    if (Int32 err = CheckCommandParameters(parameters)) return Answer(err, response);
    const Json::Value layers = Member(parameters, "layers");
    const Json::Value name = Member(parameters, "name");
    const Json::Value availableTypes = Member(parameters, "availableTypes");
    if (Int32 err = CheckCompositeRequest(layers, name, availableTypes)) return Answer(err, response);
    AttributeHandler handler;
    handler.ReadPenColors();
    handler.ReadBuildingMaterials();
    handler.ReadComposites();
    handler.CreateStandardPatterns();

    Json::Value composite(Json::objectValue);
    composite["index"] = 1;
    composite["name"] = name;
    composite["availableTypes"] = availableTypes;
    Json::Value components(Json::arrayValue);
    if (layers.isArray()) {
        for (const Json::Value& layer : layers) {
            const Json::Value& material = layer["buildingMaterial"];
            const GS::UniString materialName(material["name"].asString(), GS::CC_UTF8);
            if (ACAPI_AttributeIndexValue(handler.GetBuildingMaterialIndexByName(materialName)) == 0) {
                if (Int32 err = handler.ImportBuildingMaterialFromBase(material["name"], material["baseMaterials"],
                                                                       material["baseParameters"],
                                                                       material["parameters"]))
                    return Answer(err, response);
            }
            Json::Value skin(Json::objectValue);
            skin["type"] = "BuildingMaterial";
            skin["materialIndex"] = ACAPI_AttributeIndexValue(handler.GetBuildingMaterialIndexByName(materialName));
            skin["function"] = layer["function"];
            skin["thickness"] = layer["thickness"];
            components.append(skin);
        }
    }
    composite["components"] = components;
    return Answer(LoadCompositeChecked(handler, composite), response);
}

RequestStatus RunLoadComposite(const RequestContext&, const Json::Value&, std::string& response)
{
    return AnswerPending("SetDefaultComposite", Status::Attribute, response);
}

RequestStatus RunUpdateSelectedComposites(const RequestContext&, const Json::Value&, std::string& response)
{
    return AnswerPending("ChangeSelectedComposites", Status::Attribute, response);
}
