// The fault sweep: every request of the table runs once cleanly to learn its host
// calls and memory-handle allocations, then once more for each of them failing in
// turn (with the host's general error, with each code the add-on reads a meaning
// into, thrown as a standard and as a class-library exception, and for each failed
// allocation). No run may crash or let an exception out, leave a live handle,
// answer a success where the failed result matters, or change the model where the
// verb's contract says a failure changes nothing.
#include "Api/ACAPI.hpp"
#include "GS/Exception.hpp"
#include "GS/MemoryHandle.hpp"
#include "Pellam/JsonIO.hpp"
#include "Pellam/Log.hpp"
#include "Pellam/VerbSteps.hpp"
#include "Pellam/AddonState.hpp"
#include "Sim/Attributes.hpp"
#include "Sim/Undo.hpp"
#include "Support/AddonFixture.hpp"
#include "Support/LeaksIgnored.hpp"
#include "Support/SmallProject.hpp"

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>

namespace {

// What the verb's contract lets a request change in the model.
enum class Changes {
    Never,            // the verb only reads
    NoneOnFailure,    // a failed request leaves the model as it was
    KeptOnFailure,    // what it made before the failure stays made
};

// A failure the verb tolerates: it is logged and skipped and the request goes on.
// The occurrences first to last of that function (0 to 0: every one).
struct Tolerated {
    const char* function;
    int first;
    int last;
    const char* why;
};

struct SweepCase {
    const char* name;
    std::string request;
    void (*model)();
    Changes changes;
    std::vector<Tolerated> tolerated;
};

void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }

// A release that fails or throws leaves its handles with the host; the add-on has nothing else to free them with.
const std::set<std::string> kReleaseCalls = {"ACAPI_DisposeAttrDefsHdls", "ACAPI_DisposeAttrDefsHdlsExt",
                                             "ACAPI_DisposeElemMemoHdls"};

// The report window is the add-on's output channel: a line the host cannot show is lost, the request goes on.
const Tolerated kReportLine{"ACAPI_Report_Write", 0, 0, "report-window lines are best effort"};

void Nothing() {}

const char kMaterial[] =
    R"({"verb":"IMPORT-BUILDING-MATERIAL","commandParameters":{"name":"Clay","baseMaterials":["Concrete - Structural"],)"
    R"("baseParameters":{"density":1600,"description":"fired","manufacturer":"Local"},)"
    R"("parameters":[{"guid":")" SMALL_PROJECT_FINISH_GUID R"(","value":"rough"}]}})";
const char kComposite[] =
    R"({"verb":"IMPORT-COMPOSITE","commandParameters":{"name":"Wall 300",)"
    R"("availableTypes":{"forWall":true,"forSlab":true,"forRoof":false,"forShell":false},"layers":[)"
    R"({"buildingMaterial":{"name":"Concrete - Structural"},"function":"Structure","thickness":200},)"
    R"({"buildingMaterial":{"name":"Render","baseMaterials":["Insulation - Mineral Wool"],)"
    R"("baseParameters":{"density":1400}},"function":"Finish1","thickness":15}]}})";
const char kLibraryPart[] =
    R"({"verb":"%s","commandParameters":{"builtin":true,"elementname":"Chair","subcategory":"Seating",)"
    R"("attributes":[{"id":"A","value":900},{"id":"material","value":"Oak"}]}})";
#define TOLVANE_FINISH_PARAMETER                                                                          \
    R"({"VariableName":"finish","ParameterName":"Finish","VariableType":"Integer","ParameterGroup":"TV_CONSTRUCTION",)" \
    R"("ParameterValues":[{"Value":1}],"EnumValues":[{"Id":1,"Text":"Oiled"},{"Id":2,"Text":"Painted"}]})"
const char kParameter[] =
    R"({"verb":"%s","commandParameters":{"familyParameterInformations":)" TOLVANE_FINISH_PARAMETER "}}";
const char kParameters[] = R"({"verb":"%s","commandParameters":{"familyParameterInformations":[)" TOLVANE_FINISH_PARAMETER
    R"(,{"VariableName":"note","VariableType":"Text","ParameterGroup":"General","ParameterValues":[{"Value":"x"}]}]}})";
#undef TOLVANE_FINISH_PARAMETER

std::string WithVerb(const char* format, const char* verb)
{
    std::string text = format;
    text.replace(text.find("%s"), 2, verb);
    return text;
}

// The browser steps aside for the placement; a host that gives no main window only leaves it in front.
const Tolerated kMainWindow{"ACAPI_GetMainWindow", 0, 0, "the host window is only brought to the front"};

// A derived material's copies onto the created material are logged and skipped, one by one.
const std::vector<Tolerated> kDerivedCopies = {
    {"ACAPI_Attribute_GetDef", 0, 0, "the base's definitions are not examined"},
    {"ACAPI_Attribute_AddClassificationItem", 0, 0, "a classification that cannot be copied is logged"},
    {"ACAPI_Attribute_GetPropertyValue", 0, 0, "a value that cannot be read is not copied"},
    {"ACAPI_Attribute_SetProperty", 0, 0, "a value that cannot be written is logged"},
};

std::vector<Tolerated> Plus(std::vector<Tolerated> list, const std::vector<Tolerated>& more)
{
    list.insert(list.end(), more.begin(), more.end());
    return list;
}

const std::vector<SweepCase>& Table()
{
    static const std::vector<SweepCase> table = {
        {"GetCadPlatform", R"({"verb":"GET-CAD-PLATFORM"})", Nothing, Changes::Never,
         {{"ACAPI_GetApplicationInfo", 0, 0, "the language is then ENG"}}},
        {"GetProjectMetadata", R"({"verb":"GET-PROJECT-METADATA"})", Nothing, Changes::Never,
         {{"ACAPI_GetProjectNotes", 0, 0, "the notes are then empty"}}},
        {"ListMaterialProperties", R"({"verb":"LIST-MATERIAL-PROPERTIES"})", SmallAttributes, Changes::Never,
         {{"ACAPI_Attribute_GetNum", 0, 0, "the listing is then empty"},
          {"ACAPI_Attribute_Get", 0, 0, "a material that cannot be read is left out with an error line"},
          {"ACAPI_Attribute_GetPropertyDefinitions", 0, 0, "the material is listed without definitions"}}},
        {"ImportBuildingMaterial", kMaterial, SmallAttributes, Changes::KeptOnFailure,
         Plus({{"ACAPI_Attribute_GetNum", 1, 1, "the name table's read is not used"},
               {"ACAPI_Attribute_Get", 1, 2, "the name table's read is not used"}},
              kDerivedCopies)},
        {"ImportComposite", kComposite, SmallAttributes, Changes::KeptOnFailure,
         Plus({{"ACAPI_Attribute_GetNum", 1, 3, "the pen, material and composite tables' reads are not used"},
               {"ACAPI_Attribute_Get", 1, 6, "the pen, material and composite tables' reads are not used"},
               {"ACAPI_Attribute_Create", 1, 15, "the standard patterns' creation is not used"}},
              kDerivedCopies)},
        {"Load", WithVerb(kLibraryPart, "LOAD"), Nothing, Changes::Never, {kMainWindow}},
        {"LoadModules", WithVerb(kLibraryPart, "LOAD-MODULES"), Nothing, Changes::Never, {kMainWindow}},
        {"GetContentVersion", R"({"verb":"GET-CONTENT-VERSION"})", SelectedObject, Changes::Never, {}},
        {"CreateParameter", WithVerb(kParameter, "CREATE-PARAMETER"), SelectedObject, Changes::NoneOnFailure, {}},
        {"UpdateParameter", WithVerb(kParameter, "UPDATE-PARAMETER"), SelectedObject, Changes::NoneOnFailure, {}},
        {"CreateParameters", WithVerb(kParameters, "CREATE-PARAMETERS"), SelectedObject, Changes::NoneOnFailure, {}},
        {"UpdateParameters", WithVerb(kParameters, "UPDATE-PARAMETERS"), SelectedObject, Changes::NoneOnFailure, {}},
    };
    return table;
}

// The codes the add-on reads a meaning into, by the calls that can give them.
const std::map<std::string, std::vector<GSErrCode>> kMeaningfulCodes = {
    {"ACAPI_Selection_Get", {APIERR_NOSEL}},
    {"ACAPI_Attribute_Get", {APIERR_DELETED, APIERR_BADNAME}},
    {"ACAPI_Attribute_Search", {APIERR_BADNAME}},
    {"ACAPI_Attribute_Create", {APIERR_ATTREXIST}},
    {"ACAPI_Attribute_CreateExt", {APIERR_ATTREXIST}},
    {"ACAPI_Element_GetMemo", {APIERR_MEMFULL}},
    {"ACAPI_Element_Get", {APIERR_DELETED}},
};

struct Outcome {
    RequestStatus status = 0;
    std::string response;
    std::vector<std::string> changes;
};

std::vector<std::string> ModelChanges()
{
    std::vector<std::string> all;
    for (const Sim::UndoStep& step : Sim::GetUndo().steps)
        all.insert(all.end(), step.changes.begin(), step.changes.end());
    return all;
}

bool LogsLackOfMemory()
{
    for (const GS::UniString& line : State().commandLog)
        if (line.ToCStr(GS::CC_Default).find("memory") != std::string::npos) return true;
    return Sim::GetOutput().ReportContains("memory");
}

class FaultSweepTest : public AddonFixture, public ::testing::WithParamInterface<SweepCase> {
protected:
    void SetUp() override
    {
        AddonFixture::SetUp();
        GetParam().model();
        before = ModelChanges();
        snapshot = host->Snapshot();
    }

    // Runs the request on the snapshot's state; the fault is armed by the caller's setup.
    Outcome Run(const std::function<void()>& arm, const std::string& what, bool releaseFails = false)
    {
        host->Restore(snapshot);
        ClearLog();
        const Int64 liveHandles = BMGetLiveHandleCount();
        const LeaksIgnored leftWithTheHost(releaseFails);
        arm();
        Outcome outcome;
        EXPECT_NO_THROW(outcome.status = ProcessRequest(nullptr, GetParam().request, outcome.response, "", ""))
            << what;
        BMFailAllocation(0);
        outcome.changes = ModelChanges();
        if (!releaseFails) {
            EXPECT_EQ(BMGetLiveHandleCount(), liveHandles) << what << ": a handle is left live";
        }
        return outcome;
    }

    bool IsTolerated(const std::string& function, int occurrence) const
    {
        std::vector<Tolerated> all = GetParam().tolerated;
        all.push_back(kReportLine);
        for (const Tolerated& t : all)
            if (function == t.function && (t.first == 0 || (occurrence >= t.first && occurrence <= t.last))) return true;
        return false;
    }

    // A failure whose result matters answers a status reply; a tolerated one the clean outcome's status.
    void ExpectFailureAnswered(const Outcome& outcome, bool tolerated, const std::string& what)
    {
        if (tolerated) {
            EXPECT_EQ(outcome.status, clean.status) << what << ": a tolerated failure changes the outcome";
            return;
        }
        EXPECT_NE(outcome.status, Status::OK) << what << ": answered as a success";
        if (!outcome.response.empty()) {
            EXPECT_EQ(outcome.response.rfind(R"({"status":"ERR")", 0), 0u) << what << ": " << outcome.response;
        }
    }

    void ExpectModelKept(const Outcome& outcome, const std::string& what)
    {
        const Changes changes = GetParam().changes;
        if (changes == Changes::Never || (changes == Changes::NoneOnFailure && outcome.status != Status::OK)) {
            EXPECT_EQ(outcome.changes, before) << what << ": the model changed";
        }
    }

    std::vector<std::string> before;
    Sim::HostSnapshot snapshot;
    Outcome clean;
};

TEST_P(FaultSweepTest, EveryHostCallAndAllocationFailingInTurn)
{
    std::vector<std::string> journal;
    Int64 allocations = 0;
    clean = Run(
        [&] {
            Calls().ClearJournal();
            allocations = -BMGetAllocationCount();
        },
        "the clean run");
    allocations += BMGetAllocationCount();
    journal = Calls().Journal();
    ASSERT_FALSE(journal.empty()) << "the request reaches no host call";
    // TOLVANE_SWEEP_JOURNAL=1 lists the clean run's calls, to name a new row's tolerated occurrences by.
    if (std::getenv("TOLVANE_SWEEP_JOURNAL") != nullptr)
        for (const std::string& call : journal) std::printf("  %s\n", call.c_str());
    ExpectModelKept(clean, "the clean run");

    size_t pairs = 0;
    std::map<std::string, int> seen;
    for (size_t n = 0; n < journal.size(); ++n) {
        const std::string function = journal[n];
        const int occurrence = ++seen[function];
        const std::string at = function + " #" + std::to_string(occurrence) + " (call " + std::to_string(n + 1) + ")";
        const bool release = kReleaseCalls.count(function) == 1;
        const bool tolerated = release || IsTolerated(function, occurrence);

        std::vector<GSErrCode> codes = {APIERR_GENERAL};
        auto meaningful = kMeaningfulCodes.find(function);
        if (meaningful != kMeaningfulCodes.end())
            codes.insert(codes.end(), meaningful->second.begin(), meaningful->second.end());
        for (GSErrCode code : codes) {
            const std::string what = at + " failing with " + GetErrorName(code);
            const Outcome outcome = Run([&] { Calls().FailOn(function, code, occurrence); }, what, release);
            // A code the add-on reads a meaning into is an answer, not a failure.
            if (code == APIERR_GENERAL || code == APIERR_MEMFULL) ExpectFailureAnswered(outcome, tolerated, what);
            ExpectModelKept(outcome, what);
            ++pairs;
        }

        const std::vector<std::pair<std::string, std::function<void()>>> throws = {
            {"a standard exception", [] { throw std::runtime_error("host failure"); }},
            {"a class-library exception", [] { throw GS::GSException("host failure"); }},
        };
        for (const auto& [kind, raise] : throws) {
            const std::string what = at + " throwing " + kind;
            const Outcome outcome = Run(
                [&, raise = raise] {
                    auto count = std::make_shared<int>(0);
                    Calls().OnCall(function, [count, occurrence, raise] {
                        if (++*count == occurrence) raise();
                    });
                },
                what, release);
            ExpectFailureAnswered(outcome, release, what);
            ExpectModelKept(outcome, what);
            ++pairs;
        }
    }

    for (Int64 n = 1; n <= allocations; ++n) {
        const std::string what = "allocation " + std::to_string(n) + " failing";
        const Outcome outcome = Run([&] { BMFailAllocation(static_cast<Int32>(n)); }, what);
        // A lost allocation is reported, or logged and skipped, or it did not matter.
        if (outcome.status == Status::OK && !LogsLackOfMemory()) {
            EXPECT_EQ(outcome.response, clean.response) << what;
            EXPECT_EQ(outcome.changes, clean.changes) << what;
        }
        ExpectModelKept(outcome, what);
        ++pairs;
    }
    RecordProperty("pairs", static_cast<int>(pairs));
    std::printf("[ sweep    ] %s (clean status %u): %zu host calls, %lld allocations, %zu (request, failing call) pairs\n",
                GetParam().name, static_cast<unsigned>(clean.status), journal.size(), static_cast<long long>(allocations),
                pairs);
}

INSTANTIATE_TEST_SUITE_P(Verbs, FaultSweepTest, ::testing::ValuesIn(Table()),
                         [](const ::testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.name); });

// A verb that reaches the host must have its row above, so each new verb is born under the sweep.
class SweepCoverageTest : public AddonFixture {};

TEST_F(SweepCoverageTest, EveryVerbThatCallsTheHostHasARow)
{
    std::set<std::string> swept;
    for (const SweepCase& c : Table()) swept.insert(ParseJson(c.request, false)["verb"].asString());
    SmallAttributes();
    SelectedObject();
    const Sim::HostSnapshot start = host->Snapshot();
    for (size_t i = 0; i < kVerbTableSize; ++i) {
        host->Restore(start);
        Calls().ClearJournal();
        Request(std::string(R"({"verb":")") + kVerbTable[i].verb + R"(","commandParameters":{}})");
        const int reportLines = Calls().Count(kReportLine.function);
        if (Calls().Journal().size() > static_cast<size_t>(reportLines)) {
            EXPECT_EQ(swept.count(kVerbTable[i].verb), 1u) << kVerbTable[i].verb << " calls the host";
        }
    }
}

}  // namespace
