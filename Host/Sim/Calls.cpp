/*
 * Records host calls by name and decides which of them fail. Enter journals the name, runs its
 * action and only then looks for a fault, so an action can set or clear the fault its own call
 * meets. Faults for single elements are kept apart and asked for through ElementFault.
 */
#include "Calls.hpp"

#include <algorithm>

namespace Sim {

// Setting a fault again replaces the old one and restarts its count.
void Calls::FailOn(const std::string& name, GSErrCode error, int nth) { faults[name] = Fault{error, nth, 0}; }

void Calls::FailForElement(const std::string& name, const API_Guid& guid, GSErrCode error)
{
    elementFaults[{name, APIGuid2GSGuid(guid).ToString()}] = error;
}

void Calls::ClearFaults()
{
    faults.clear();
    elementFaults.clear();
    actions.clear();
}

void Calls::OnCall(const std::string& name, std::function<void()> action) { actions[name] = std::move(action); }

int Calls::Count(const std::string& name) const
{
    return static_cast<int>(std::count(journal.begin(), journal.end(), name));
}

std::optional<GSErrCode> Calls::Enter(const std::string& name)
{
    if (journalling) journal.push_back(name);
    auto action = actions.find(name);
    if (action != actions.end()) {
        std::function<void()> run = action->second;  // the action may replace itself
        run();
    }
    auto it = faults.find(name);
    if (it == faults.end()) return std::nullopt;
    Fault& f = it->second;
    ++f.seen;
    // With nth 3, the first two calls pass, the third fails and later ones pass again.
    if (f.nth == 0 || f.seen == f.nth) return f.error;
    return std::nullopt;
}

std::optional<GSErrCode> Calls::ElementFault(const std::string& name, const API_Guid& guid) const
{
    if (elementFaults.empty()) return std::nullopt;
    auto it = elementFaults.find({name, APIGuid2GSGuid(guid).ToString()});
    if (it == elementFaults.end()) return std::nullopt;
    return it->second;
}

}  // namespace Sim
