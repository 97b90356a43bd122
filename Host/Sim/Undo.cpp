/*
 * Keeps the journal of model changes as a list of steps. ACAPI_CallUndoableCommand opens a named
 * step, runs the body at once and stores its result; changes recorded meanwhile land in that step,
 * because RecordChange adds to the last step while depth is above zero. Other changes collect in
 * steps with an empty name, and the name alone tells the two kinds apart.
 */
#include "Undo.hpp"

#include "HostFunctions.hpp"
#include "Services.hpp"

namespace Sim {

UndoJournal& GetUndo() { return Current().Get<UndoJournal>(); }

void UndoJournal::RecordChange(const std::string& what)
{
    if (InCommand()) {
        steps.back().changes.push_back(what);
        return;
    }
    // Outside changes in a row share one unnamed step. A new one starts after a command, which
    // keeps the order of the two kinds.
    if (steps.empty() || !steps.back().name.empty()) steps.push_back(UndoStep{});
    steps.back().changes.push_back(what);
}

std::vector<std::string> UndoJournal::CommandNames() const
{
    std::vector<std::string> names;
    for (const auto& s : steps)
        if (!s.name.empty()) names.push_back(s.name);
    return names;
}

std::vector<std::string> UndoJournal::OutsideChanges() const
{
    std::vector<std::string> out;
    for (const auto& s : steps)
        if (s.name.empty()) out.insert(out.end(), s.changes.begin(), s.changes.end());
    return out;
}

GSErrCode Impl::ACAPI_CallUndoableCommand(const GS::UniString& undoName, const UndoCommandBody& body)
{
    UndoJournal& undo = GetUndo();
    if (undo.InCommand()) return APIERR_NESTING;  // the host takes one step at a time
    if (!body) return APIERR_BADPARS;
    std::string name = undoName.ToCStr(GS::CC_UTF8);
    // An empty name would mark the step as made outside any command, so it gets a substitute.
    undo.steps.push_back(UndoStep{name.empty() ? std::string("(unnamed)") : name, {}, NoError});
    // An index still works if the list is reallocated while the body runs; a reference would not.
    size_t step = undo.steps.size() - 1;
    ++undo.depth;
    GSErrCode result;
    try {
        result = body();
    } catch (...) {
        // Without this, every later command would be refused as nested after one body had thrown.
        --undo.depth;
        undo.steps[step].result = APIERR_COMMANDFAILED;
        throw;
    }
    --undo.depth;
    undo.steps[step].result = result;
    return result;
}

namespace {

ServiceRegistration isSuspendGroupOn(ServiceGroup::Environment, APIEnv_IsSuspendGroupOnID, [](void* p1, void*, void*) {
    if (p1 == nullptr) return APIERR_BADPARS;
    *static_cast<bool*>(p1) = GetUndo().suspendGroups;
    return NoError;
});

// The selector depends on the host version, so a function is registered that Dispatch asks at each
// call.
ServiceRegistration changeSuspendGroups(ServiceGroup::Environment, &HostVersions::ChangeSuspendGroups,
                                        [](void* p1, void*, void*) {
                                            if (p1 == nullptr) return APIERR_BADPARS;
                                            GetUndo().suspendGroups = *static_cast<const bool*>(p1);
                                            return NoError;
                                        });

}  // namespace

}  // namespace Sim
