#include "ProjectExport.hpp"

#include "Bim/ExchangeHeader.hpp"
#include "Pellam/Base/JsonTextWriter.hpp"
#include "Pellam/Base/JsonValueBuilder.hpp"
#include "Pellam/Base/Log.hpp"

namespace {

// The section names in member order.
const char* const kSectionNames[] = {"Objects", "Openings", "Roofs", "Slabs", "Walls"};

bool IsExported(const Bim::BimElement& record) { return !record.GetBimId().IsNull(); }

void LogParamKinds(const Bim::BimElement&) {}
void LogParamKinds(const Bim::BimElementOpening& record) { LogUnknownParamKinds(record.placement.objectInfo.params); }
void LogParamKinds(const Bim::BimElementObject& record) { LogUnknownParamKinds(record.placement.objectInfo.params); }

// A record without a bimId cannot be matched again by any reader, so it is left
// out and named by its host GUID.
template <typename Record>
void LogSection(const GS::Array<Record>& records, const char* successLine)
{
    for (const Record& record : records) {
        if (!IsExported(record)) {
            Log("Warning: Element without bimId is not exported: '%s'",
                APIGuid2GSGuid(record.GetApiGuid()).ToString().c_str());
            continue;
        }
        LogParamKinds(record);
        Log(successLine, record.GetBimId().ToString().c_str());
    }
}

template <typename Record>
void WriteSection(const GS::Array<Record>& records, JsonSink& out)
{
    out.BeginArray();
    for (const Record& record : records)
        if (IsExported(record)) record.WriteJson(out);
    out.EndArray();
}

void WriteEmptySections(JsonSink& out)
{
    out.BeginObject();
    for (const char* name : kSectionNames) {
        out.Key(name);
        out.BeginArray();
        out.EndArray();
    }
    out.EndObject();
}

}  // namespace

Json::Value MakeEmptyElementsJson()
{
    return BuildJsonValue(WriteEmptySections);
}

Int32 WriteProjectDocument(AttributeHandler& attributes, const GS::Array<Bim::BimStory>& stories,
                           const ElementArrays& elements, JsonSink& out)
{
    Json::Value attributeSections(Json::objectValue);
    if (Int32 result = GetAttributesJSON(attributes, attributeSections)) return result;

    Json::Value levels(Json::arrayValue);
    for (const Bim::BimStory& story : stories) {
        levels.append(story.ToJson());
        Log("Info: Level export success: '%s' #%d", story.GetName().ToCStr().c_str(),
            static_cast<int>(story.GetUniqueId()));
    }
    LogSection(elements.walls, "Info: Wall export success: '%s'");
    LogSection(elements.slabs, "Info: Slab export success: '%s'");
    LogSection(elements.roofs, "Info: Roof export success: '%s'");
    LogSection(elements.openings, "Info: Opening export success: '%s'");
    LogSection(elements.objects, "Info: Object export success: '%s'");

    Bim::ExchangeHeader header;
    header.InitForExport();

    out.BeginObject();
    out.Key("Attributes");
    out.Value(attributeSections);
    out.Key("ElementsToCreate");
    out.BeginObject();
    out.Key("Objects");
    WriteSection(elements.objects, out);
    out.Key("Openings");
    WriteSection(elements.openings, out);
    out.Key("Roofs");
    WriteSection(elements.roofs, out);
    out.Key("Slabs");
    WriteSection(elements.slabs, out);
    out.Key("Walls");
    WriteSection(elements.walls, out);
    out.EndObject();
    out.Key("ElementsToDelete");
    WriteEmptySections(out);
    out.Key("ElementsToModify");
    WriteEmptySections(out);
    out.Key("Levels");
    out.Value(levels);
    header.WriteKeys(out);
    out.StringMember("verb", "GET-PROJECT");
    out.EndObject();
    return 0;
}

Int32 ExportProjectJson(AttributeHandler& attributes, const GS::Array<Bim::BimStory>& stories,
                        const ElementArrays& elements, Json::Value& root)
{
    Json::Value document;
    JsonValueBuilder out(document);
    const Int32 result = WriteProjectDocument(attributes, stories, elements, out);
    if (result == 0) root = std::move(document);
    return result;
}

Int32 ExportProjectText(AttributeHandler& attributes, const GS::Array<Bim::BimStory>& stories,
                        const ElementArrays& elements, std::string& text)
{
    std::string written;
    JsonTextWriter out(written);
    const Int32 result = WriteProjectDocument(attributes, stories, elements, out);
    if (result != 0) return result;
    out.Finish();
    text = std::move(written);
    return 0;
}
