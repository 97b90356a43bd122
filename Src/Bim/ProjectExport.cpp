#include "ProjectExport.hpp"

#include "Bim/ExchangeHeader.hpp"
#include "Bim/GdlNumbers.hpp"
#include "Pellam/Base/JsonTextWriter.hpp"
#include "Pellam/Base/JsonValueBuilder.hpp"
#include "Pellam/Base/Log.hpp"

namespace {

const char* const kExportLines[kElementKindCount] = {
    "Info: Wall export success: '%s'", "Info: Slab export success: '%s'", "Info: Roof export success: '%s'",
    "Info: Opening export success: '%s'", "Info: Object export success: '%s'"};

// Asked by both LogSection and WriteSection; a condition added in only one of them would make the
// log disagree with the document.
bool IsExported(const Bim::BimElement& record) { return !record.GetBimId().IsNull(); }

// Overload resolution picks the exact match for openings and objects; the other kinds convert to
// the base record and land here, where nothing is logged. This lets LogSection stay one template
// for all kinds.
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

using EmptyFills = GS::HashSet<API_AttributeIndex>;

bool IsEmptyFill(double value, const EmptyFills& emptyFills)
{
    return emptyFills.Contains(ACAPI_MakeAttributeIndex(static_cast<short>(Bim::RoundToInt32(value))));
}

bool IsFillParam(const Bim::BimGdlParam& param)
{
    return param.GetTypeId() == Bim::kGdlTypeFill && param.GetValueKind() == Bim::kGdlKindInteger;
}

bool NamesEmptyFill(const Bim::BimGdlParam& param, const EmptyFills& emptyFills)
{
    if (!IsFillParam(param)) return false;
    if (param.GetDimension() == 0) return IsEmptyFill(param.GetNumberValue(), emptyFills);
    for (const auto& row : param.GetNumberArray())
        for (double v : row)
            if (IsEmptyFill(v, emptyFills)) return true;
    return false;
}

// A fill parameter that names an empty fill travels as -1, as the attribute
// sections write such a reference; the import maps -1 to its own empty fill.
// Only a record that holds one is copied to be written so.
template <typename Record>
void WriteWithEmptyFills(const Record& record, const EmptyFills& emptyFills, JsonSink& out)
{
    const Bim::GdlParamTable& params = record.placement.objectInfo.params;
    GS::Array<GS::UniString> names;
    params.ForEach([&](const GS::UniString& name, const Bim::BimGdlParam& param) {
        if (NamesEmptyFill(param, emptyFills)) names.Push(name);
    });
    if (names.IsEmpty()) {
        record.WriteJson(out);
        return;
    }
    Record copy = record;
    for (const GS::UniString& name : names) {
        Bim::BimGdlParam* param = copy.placement.objectInfo.params.GetPtr(name);
        if (param->GetDimension() == 0) param->SetNumber(-1.0);
        for (auto& row : param->NumberArray())
            for (double& v : row)
                if (IsEmptyFill(v, emptyFills)) v = -1.0;
    }
    copy.WriteJson(out);
}

template <typename Record>
void WriteRecord(const Record& record, const EmptyFills&, JsonSink& out)
{
    record.WriteJson(out);
}
void WriteRecord(const Bim::BimElementOpening& record, const EmptyFills& emptyFills, JsonSink& out)
{
    WriteWithEmptyFills(record, emptyFills, out);
}
void WriteRecord(const Bim::BimElementObject& record, const EmptyFills& emptyFills, JsonSink& out)
{
    WriteWithEmptyFills(record, emptyFills, out);
}

template <typename Record>
void WriteSection(const GS::Array<Record>& records, const EmptyFills& emptyFills, JsonSink& out)
{
    out.BeginArray();
    for (const Record& record : records)
        if (IsExported(record)) WriteRecord(record, emptyFills, out);
    out.EndArray();
}

void WriteEmptySections(JsonSink& out)
{
    out.BeginObject();
    ForEachKindReversed([&](ElementKind kind) {
        out.Key(SectionName(kind));
        out.BeginArray();
        out.EndArray();
    });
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

AddonResult WriteProjectDocument(AttributeHandler& attributes, const GS::Array<Bim::BimStory>& stories,
                                 const ElementArrays& elements, JsonSink& out)
{
    Json::Value attributeSections(Json::objectValue);
    EmptyFills emptyFills;
    if (AddonResult result = GetAttributesJSON(attributes, attributeSections, &emptyFills)) return result;

    Json::Value levels(Json::arrayValue);
    for (const Bim::BimStory& story : stories) {
        levels.append(story.ToJson());
        Log("Info: Level export success: '%s' #%d", story.GetName().ToCStr().c_str(),
            static_cast<int>(story.GetUniqueId()));
    }
    ForEachKind([](ElementKind kind, const auto& records) { LogSection(records, kExportLines[KindIndex(kind)]); },
                elements);

    Bim::ExchangeHeader header;
    header.InitForExport();

    out.BeginObject();
    out.Key("Attributes");
    out.Value(attributeSections);
    out.Key("ElementsToCreate");
    out.BeginObject();
    ForEachKindReversed(
        [&](ElementKind kind, const auto& records) {
            out.Key(SectionName(kind));
            WriteSection(records, emptyFills, out);
        },
        elements);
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
    return Status::OK;
}

AddonResult ExportProjectJson(AttributeHandler& attributes, const GS::Array<Bim::BimStory>& stories,
                              const ElementArrays& elements, Json::Value& root)
{
    Json::Value document;
    JsonValueBuilder out(document);
    const AddonResult result = WriteProjectDocument(attributes, stories, elements, out);
    if (result == Status::OK) root = std::move(document);
    return result;
}

AddonResult ExportProjectText(AttributeHandler& attributes, const GS::Array<Bim::BimStory>& stories,
                              const ElementArrays& elements, std::string& text)
{
    std::string written;
    // Reserved once: a whole model's text would otherwise be moved at every growth.
    written.reserve(DocumentBytes(elements));
    JsonTextWriter out(written);
    const AddonResult result = WriteProjectDocument(attributes, stories, elements, out);
    if (result != Status::OK) return result;
    out.Finish();
    text = std::move(written);
    return Status::OK;
}
