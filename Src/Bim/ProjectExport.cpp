#include "ProjectExport.hpp"

#include "Bim/ExchangeHeader.hpp"
#include "Pellam/Log.hpp"

namespace {

// Appends the element object of every record that has a bimId; one that has none
// cannot be matched again by any reader, so it is left out and named by its host GUID.
template <typename Record>
Json::Value ElementsToJson(const GS::Array<Record>& records, const char* successLine)
{
    Json::Value out(Json::arrayValue);
    for (const Record& record : records) {
        if (record.GetBimId().IsNull()) {
            Log("Warning: Element without bimId is not exported: '%s'",
                APIGuid2GSGuid(record.GetApiGuid()).ToString().c_str());
            continue;
        }
        Json::Value element(Json::objectValue);
        record.ToJson(element);
        out.append(std::move(element));
        Log(successLine, record.GetBimId().ToString().c_str());
    }
    return out;
}

}  // namespace

Json::Value MakeEmptyElementsJson()
{
    Json::Value out(Json::objectValue);
    for (const char* key : {"Walls", "Slabs", "Roofs", "Openings", "Objects"}) out[key] = Json::Value(Json::arrayValue);
    return out;
}

Int32 ExportProjectJson(AttributeHandler& attributes, const GS::Array<Bim::BimStory>& stories,
                        const ElementArrays& elements, Json::Value& root)
{
    Json::Value attributeSections(Json::objectValue);
    if (Int32 result = GetAttributesJSON(attributes, attributeSections)) return result;

    Json::Value levels(Json::arrayValue);
    for (const Bim::BimStory& story : stories) {
        levels.append(story.ToJson());
        Log("Info: Level export success: '%s' #%d", story.GetName().ToCStr().c_str(),
            static_cast<int>(story.GetUniqueId()));
    }

    Json::Value sections(Json::objectValue);
    sections["Walls"] = ElementsToJson(elements.walls, "Info: Wall export success: '%s'");
    sections["Slabs"] = ElementsToJson(elements.slabs, "Info: Slab export success: '%s'");
    sections["Roofs"] = ElementsToJson(elements.roofs, "Info: Roof export success: '%s'");
    sections["Openings"] = ElementsToJson(elements.openings, "Info: Opening export success: '%s'");
    sections["Objects"] = ElementsToJson(elements.objects, "Info: Object export success: '%s'");

    root["Attributes"] = std::move(attributeSections);
    root["ElementsToCreate"] = std::move(sections);
    root["ElementsToModify"] = MakeEmptyElementsJson();
    root["ElementsToDelete"] = MakeEmptyElementsJson();
    root["Levels"] = std::move(levels);
    root["verb"] = "GET-PROJECT";

    Bim::ExchangeHeader header;
    header.InitForExport();
    header.ToJson(root);
    return 0;
}
