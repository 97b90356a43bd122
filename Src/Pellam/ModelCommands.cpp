// The bodies of the model commands: which collector or importer each builds and
// the GET-META and SET-META documents. Each returns an add-on result; a host
// error code on the way becomes the command's failure through AddonResultOf.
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
    ForEachKind(
        [&](ElementKind, auto& records) {
            for (auto& record : records) f(static_cast<Bim::BimElement&>(record));
        },
        elements);
}

}  // namespace

AddonResult Command::DoExport()
{
    ProjectCollector collector;
    collector.SetWriteBimIds(true);
    collector.SetCollectAttributes(true);
    collector.SetCollectLibraryFiles(true);
    if (GSErrCode err = collector.Collect()) return AddonResultOf(err, Status::ElementList);
    // Written straight to text: a whole model's document is never held as one value.
    return ExportProjectText(collector.GetAttributes(), collector.GetStories(), collector.GetElementArrays(),
                             resultText);
}

// One importer per request, destroyed before the body returns.
AddonResult Command::DoImport()
{
    ProjectImporter importer;
    return importer.ImportProject(std::move(request));
}

AddonResult Command::DoUpdate()
{
    ProjectImporter importer;
    return importer.UpdateProject(std::move(request));
}

AddonResult Command::DoGetMeta()
{
    ProjectCollector collector;
    collector.SetWriteBimIds(true);
    if (GSErrCode err = collector.CollectSelectedElement()) return AddonResultOf(err, Status::ElementList);

    // The index holds only bimIds read from the elements' user data: one given just
    // now names no element a peer knows yet.
    const ElementIndex index(std::move(collector.GetElementArrays()));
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

AddonResult Command::DoSetMeta()
{
    ProjectCollector collector;
    collector.SetWriteBimIds(true);
    if (GSErrCode err = collector.CollectSelectedElements()) return AddonResultOf(err, Status::ElementList);

    // Every item is read before anything is stored: a bad one stores nothing.
    Bim::MetaInfoList list;
    const Json::Value& document = request;
    const Json::Value& items = document["metaInfo"];
    if (!items.isNull()) {
        for (Json::ArrayIndex i = 0; i < items.size(); ++i) {
            Bim::BimMetaInfo item;
            if (AddonResult result = item.FromJson(items[i])) return result;
            list.Push(item);
        }
    }

    // Every selected element with a bimId, those that received theirs now included:
    // the peer asked for all of them.
    AddonResult result = Status::OK;
    ForEachRecord(collector.GetElementArrays(), [&list, &result](Bim::BimElement& record) {
        if (record.GetBimId().IsNull()) return;
        record.SetMetaInfoList(list);
        // The peer asked for exactly these items: one that was not stored fails the request.
        GSErrCode itemFailure = NoError;
        GSErrCode err = record.StoreMetaInfo(&itemFailure);
        if (err == NoError) err = itemFailure;
        if (err != NoError) {
            Log("Error: Cannot store the meta information of element '%s': #%s",
                record.GetBimId().ToString().c_str(), GetErrorName(err));
            result = AddonResultOf(err, Status::ElementDatabase);
        }
    });
    return result;
}
