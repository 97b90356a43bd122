#include "MaterialPropertiesListing.hpp"

#include "Api/ACAPI.hpp"
#include "GS/TextHelpers.hpp"
#include "Pellam/Base/Log.hpp"

#include <string>
#include <vector>

namespace {

void WriteLine(const std::string& line) { ACAPI_WriteReport("%s", false, line.c_str()); }

// Carriage returns go, line feeds and tabs become blanks, double quotes get a
// backslash; the line is then an 8-bit text of the host's default code.
std::string Clean(const GS::UniString& text)
{
    std::u16string out;
    for (char16_t c : text.Units()) {
        if (c == u'\r') continue;
        if (c == u'\n' || c == u'\t') c = u' ';
        if (c == u'"') out += u'\\';
        out += c;
    }
    return GS::UniString(out).ToCStr(GS::CC_Default);
}

std::string GuidText(const API_Guid& guid) { return APIGuid2GSGuid(guid).ToUniString().ToCStr(GS::CC_Default); }

std::string TextMember(const char* key, const std::string& value, bool comma = true)
{
    return std::string("\"") + key + "\": \"" + value + "\"" + (comma ? "," : "");
}

std::string PlainMember(const char* key, const std::string& value, bool comma = true)
{
    return std::string("\"") + key + "\": " + value + (comma ? "," : "");
}

std::string Number(double value) { return GS::FormatText(0, "%g", value); }

template <size_t N>
const char* NameOf(Int32 value, const char* const (&names)[N])
{
    return value >= 0 && static_cast<size_t>(value) < N ? names[value] : "unknown";
}

const char* const kDefinitionTypes[] = {"API_PropertyStaticBuiltInDefinitionType",
                                        "API_PropertyDynamicBuiltInDefinitionType",
                                        "API_PropertyCustomDefinitionType"};
const char* const kCollectionTypes[] = {"API_PropertyUndefinedCollectionType", "API_PropertySingleCollectionType",
                                        "API_PropertyListCollectionType",
                                        "API_PropertySingleChoiceEnumerationCollectionType",
                                        "API_PropertyMultipleChoiceEnumerationCollectionType"};
const char* const kValueTypes[] = {"API_PropertyUndefinedValueType", "API_PropertyIntegerValueType",
                                   "API_PropertyRealValueType",      "API_PropertyStringValueType",
                                   "API_PropertyBooleanValueType",   "API_PropertyGuidValueType"};
const char* const kMeasureTypes[] = {"API_PropertyUndefinedMeasureType", "API_PropertyDefaultMeasureType",
                                     "API_PropertyLengthMeasureType",    "API_PropertyAreaMeasureType",
                                     "API_PropertyVolumeMeasureType",    "API_PropertyAngleMeasureType"};

struct Material {
    std::vector<std::string> lines;  // every line of its object but the closing one
};

// The lines of one property definition, but its closing line.
void AddDefinitionLines(const API_PropertyDefinition& d, std::vector<std::string>& lines)
{
    lines.push_back("{");
    lines.push_back(TextMember("definitionType", NameOf(d.definitionType, kDefinitionTypes)));
    lines.push_back(TextMember("groupGuid", GuidText(d.groupGuid)));
    lines.push_back(TextMember("guid", GuidText(d.guid)));
    lines.push_back(TextMember("name", Clean(d.name)));
    lines.push_back(PlainMember("canValueBeEditable", d.canValueBeEditable ? "true" : "false"));
    lines.push_back(TextMember("description", Clean(d.description)));
    lines.push_back(TextMember("collectionType", NameOf(d.collectionType, kCollectionTypes)));
    lines.push_back(TextMember("valueType", NameOf(d.valueType, kValueTypes)));
    lines.push_back(TextMember("measureType", NameOf(d.measureType, kMeasureTypes), false));
}

// Reads one building material; false (with an error line unless it was deleted) when it cannot be read.
bool ReadMaterial(Int32 index, Material& material)
{
    API_Attribute attribute{};
    attribute.header.typeID = API_BuildingMaterialID;
    attribute.header.index = ACAPI_MakeAttributeIndex(index);
    GS::UniString name, description, manufacturer;
    attribute.header.uniStringNamePtr = &name;
    attribute.buildingMaterial.description = &description;
    attribute.buildingMaterial.manufacturer = &manufacturer;
    const GSErrCode err = ACAPI_Attribute_Get(&attribute);
    if (err == APIERR_DELETED) return false;
    if (err != NoError) {
        WriteLine(GS::FormatText(kLogLineMax, "Error: ACAPI_Attribute_Get of building material %d: %s",
                                 static_cast<int>(index), GetErrorName(err)));
        return false;
    }

    // A fresh list for every material, so no definition of another one is listed with it.
    GS::Array<API_PropertyDefinition> definitions;
    if (ACAPI_Attribute_GetPropertyDefinitions(&attribute.header, API_PropertyDefinitionFilter_All, &definitions) !=
        NoError)
        definitions.Clear();

    const API_BuildingMaterialType& m = attribute.buildingMaterial;
    std::vector<std::string>& lines = material.lines;
    lines.push_back("{");
    lines.push_back(TextMember("name", Clean(name)));
    lines.push_back(TextMember("guid", GuidText(attribute.header.guid)));
    lines.push_back("\"regularParams\": {");
    lines.push_back(PlainMember("density", Number(m.density)));
    lines.push_back(TextMember("description", Clean(description)));
    lines.push_back(PlainMember("embodiedCarbon", Number(m.embodiedCarbon)));
    lines.push_back(PlainMember("embodiedEnergy", Number(m.embodiedEnergy)));
    lines.push_back(PlainMember("heatCapacity", Number(m.heatCapacity)));
    lines.push_back(TextMember("manufacturer", Clean(manufacturer)));
    lines.push_back(PlainMember("thermalConductivity", Number(m.thermalConductivity), false));
    lines.push_back("},");
    lines.push_back("\"attributeProperties\": [");
    for (UIndex i = 0; i < definitions.GetSize(); ++i) {
        AddDefinitionLines(definitions[i], lines);
        lines.push_back(i + 1 < definitions.GetSize() ? "}," : "}");
    }
    lines.push_back("]");
    return true;
}

}  // namespace

void ListMaterialProperties()
{
    // A host that cannot count its building materials gives an empty listing.
    UInt32 count = 0;
    if (ACAPI_Attribute_GetNum(API_BuildingMaterialID, &count) != NoError) count = 0;

    // Materials that cannot be read are left out, so the commas follow the listed ones;
    // all are read first, so their error lines stand before the listing, not inside it.
    std::vector<Material> materials;
    for (UInt32 index = 1; index <= count; ++index) {
        Material material;
        if (ReadMaterial(static_cast<Int32>(index), material)) materials.push_back(std::move(material));
    }
    WriteLine("[");
    for (size_t i = 0; i < materials.size(); ++i) {
        for (const std::string& line : materials[i].lines) WriteLine(line);
        WriteLine(i + 1 < materials.size() ? "}," : "}");
    }
    WriteLine("]");
}
