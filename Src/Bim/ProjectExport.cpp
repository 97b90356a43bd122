#include "ProjectExport.hpp"

#include "Bim/ExchangeHeader.hpp"
#include "Bim/GdlNumbers.hpp"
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
    EmptyFills emptyFills;
    if (Int32 result = GetAttributesJSON(attributes, attributeSections, &emptyFills)) return result;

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
    WriteSection(elements.objects, emptyFills, out);
    out.Key("Openings");
    WriteSection(elements.openings, emptyFills, out);
    out.Key("Roofs");
    WriteSection(elements.roofs, emptyFills, out);
    out.Key("Slabs");
    WriteSection(elements.slabs, emptyFills, out);
    out.Key("Walls");
    WriteSection(elements.walls, emptyFills, out);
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
