#include "ProjectExport.hpp"

#include "Bim/ExchangeHeader.hpp"
#include "Pellam/JsonTextWriter.hpp"
#include "Pellam/JsonValueBuilder.hpp"
#include "Pellam/Log.hpp"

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

// Generous per-record bounds of the compact text: a record's fixed members, each
// outline point, each parameter value and each meta information entry. Room that
// is reserved but never written is never touched, so it costs no memory; too little
// only lets the text grow as it did before.
constexpr size_t kRecordBytes = 768;
constexpr size_t kPointBytes = 64;
constexpr size_t kParamBytes = 96;
constexpr size_t kParamValueBytes = 32;
constexpr size_t kMetaInfoBytes = 256;
constexpr size_t kDocumentBytes = size_t(1) << 20;  // attributes, levels, header

size_t PolygonBytes(const Bim::PolygonList& polygons)
{
    size_t points = 0;
    for (const auto& contour : polygons) points += contour.GetSize();
    return points * kPointBytes;
}

size_t ParamBytes(const Bim::ObjectInfo& info)
{
    size_t bytes = 0;
    // A text unit takes at most six bytes (a \u escape).
    info.params.ForEach([&bytes](const GS::UniString& name, const Bim::BimGdlParam& param) {
        bytes += kParamBytes + 6 * (name.GetLength() + param.GetStringValue().GetLength());
        for (const auto& row : param.GetNumberArray()) bytes += kParamValueBytes * row.GetSize();
        for (const auto& row : param.GetStringArray())
            for (const GS::UniString& text : row) bytes += kParamValueBytes + 6 * text.GetLength();
    });
    return bytes;
}

size_t RecordBytes(const Bim::BimElement& record) { return kRecordBytes + kMetaInfoBytes * record.GetMetaInfoList().GetSize(); }

template <typename Record, typename Extra>
size_t SectionBytes(const GS::Array<Record>& records, Extra extra)
{
    size_t bytes = 0;
    for (const Record& record : records) bytes += RecordBytes(record) + extra(record);
    return bytes;
}

// What the document of these records can take, counted before any of it is written.
size_t DocumentBytes(const ElementArrays& elements)
{
    const auto none = [](const auto&) { return size_t(0); };
    const auto outline = [](const auto& record) { return PolygonBytes(record.placement.polygonList); };
    const auto params = [](const auto& record) { return ParamBytes(record.placement.objectInfo); };
    return kDocumentBytes + SectionBytes(elements.walls, none) + SectionBytes(elements.slabs, outline) +
           SectionBytes(elements.roofs, outline) + SectionBytes(elements.openings, params) +
           SectionBytes(elements.objects, params);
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
    // Reserved once: a whole model's text would otherwise be moved at every growth.
    written.reserve(DocumentBytes(elements));
    JsonTextWriter out(written);
    const Int32 result = WriteProjectDocument(attributes, stories, elements, out);
    if (result != 0) return result;
    out.Finish();
    text = std::move(written);
    return 0;
}
