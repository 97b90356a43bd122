// The bodies of the model commands: which collector or importer each builds and
// the GET-META and SET-META documents. Each returns an add-on result code or a
// host error code; the runner turns the latter into the command's failure.
#include "Command.hpp"

#include "Pellam/Base/Log.hpp"

#include "Bim/ElementIndex.hpp"
#include "Bim/ExchangeHeader.hpp"
#include "Bim/ProjectCollector.hpp"
#include "Bim/ProjectExport.hpp"
#include "Bim/ProjectImporter.hpp"

namespace {

// Every collected record, in kind order.
template <typename F>
void ForEachRecord(ElementArrays& elements, F&& f)
{
    for (auto& r : elements.walls) f(static_cast<Bim::BimElement&>(r));
    for (auto& r : elements.slabs) f(static_cast<Bim::BimElement&>(r));
    for (auto& r : elements.roofs) f(static_cast<Bim::BimElement&>(r));
    for (auto& r : elements.openings) f(static_cast<Bim::BimElement&>(r));
    for (auto& r : elements.objects) f(static_cast<Bim::BimElement&>(r));
}

}  // namespace

Int32 Command::DoExport()
{
    ProjectCollector collector;
    collector.SetWriteBimIds(true);
    collector.SetCollectAttributes(true);
    collector.SetCollectLibraryFiles(true);
    if (collector.Collect() != NoError) return Status::ElementList;
    // Written straight to text: a whole model's document is never held as one value.
    return ExportProjectText(collector.GetAttributes(), collector.GetStories(), collector.GetElementArrays(),
                             resultText);
}

// One importer per request, destroyed before the body returns.
Int32 Command::DoImport()
{
    ProjectImporter importer;
    return importer.ImportProject(std::move(request));
}

Int32 Command::DoUpdate()
{
    ProjectImporter importer;
    return importer.UpdateProject(std::move(request));
}

Int32 Command::DoGetMeta()
{
    ProjectCollector collector;
    collector.SetWriteBimIds(true);
    if (collector.CollectSelectedElement() != NoError) return Status::ElementList;

    // The index holds only bimIds read from the elements' user data: one given just
    // now names no element a peer knows yet.
    const ElementIndex index(collector.GetElementArrays());
    Bim::BimElement selected;
    index.all.ForEach([&selected](const GS::UniString&, const Bim::BimElement& record) {
        if (selected.GetBimId().IsNull()) selected = record;
    });
    if (selected.GetBimId().IsNull()) {
        ShowAlert("Selected Element is not valid");
        return Status::ElementList;
    }
    response = Json::Value(Json::objectValue);
    response["bimId"] = selected.GetBimId().ToUniString().ToCStr(GS::CC_UTF8);
    response["metaInfo"] = MetaInfoListToJson(selected.GetMetaInfoList());
    response["verb"] = "GET-META";
    Bim::ExchangeHeader header;
    header.InitForExport();
    header.ToJson(response);
    return Status::OK;
}

Int32 Command::DoSetMeta()
{
    ProjectCollector collector;
    collector.SetWriteBimIds(true);
    if (collector.CollectSelectedElements() != NoError) return Status::ElementList;

    // Every item is read before anything is stored: a bad one stores nothing.
    Bim::MetaInfoList list;
    const Json::Value& document = request;
    const Json::Value& items = document["metaInfo"];
    if (!items.isNull()) {
        for (Json::ArrayIndex i = 0; i < items.size(); ++i) {
            Bim::BimMetaInfo item;
            if (Int32 result = item.FromJson(items[i])) return result;
            list.Push(item);
        }
    }

    // Every selected element with a bimId, those that received theirs now included:
    // the peer asked for all of them.
    Int32 result = Status::OK;
    ForEachRecord(collector.GetElementArrays(), [&list, &result](Bim::BimElement& record) {
        if (record.GetBimId().IsNull()) return;
        record.SetMetaInfoList(list);
        if (GSErrCode err = record.StoreMetaInfo()) {
            Log("Error: Cannot store the meta information of element '%s': #%s",
                record.GetBimId().ToString().c_str(), GetErrorName(err));
            result = Status::ElementDatabase;
        }
    });
    return result;
}
