// The call journal and fault injection of the simulated host: every host call
// is recorded by name, and a test can make any call fail on its Nth call, on
// every call, or for one element.
#pragma once
#include "Api/APIGuid.hpp"
#include "GS/Types.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Sim {

class Calls {
public:
    // nth 0: every call from now on; nth N: only the Nth call counted from now.
    void FailOn(const std::string& name, GSErrCode error, int nth = 0);
    void FailForElement(const std::string& name, const API_Guid& guid, GSErrCode error);
    void ClearFaults();
    // Runs the action whenever the call is made, before the host answers it: a test
    // can act while the add-on waits in a host call (as the user can while a modal
    // dialog is open). The action may throw, as a host call can.
    void OnCall(const std::string& name, std::function<void()> action);

    const std::vector<std::string>& Journal() const { return journal; }
    // Benchmarks of large models turn the journal off; faults and actions still apply.
    void SetJournalling(bool on) { journalling = on; }
    int Count(const std::string& name) const;
    void ClearJournal() { journal.clear(); }

    // Records the call; gives the injected error when one applies.
    std::optional<GSErrCode> Enter(const std::string& name);
    // Gives the injected error for this element, when one applies (not recorded again).
    std::optional<GSErrCode> ElementFault(const std::string& name, const API_Guid& guid) const;

private:
    struct Fault {
        GSErrCode error;
        int nth;
        int seen;
    };
    std::vector<std::string> journal;
    bool journalling = true;
    std::map<std::string, Fault> faults;
    std::map<std::pair<std::string, std::string>, GSErrCode> elementFaults;
    std::map<std::string, std::function<void()>> actions;
};

}  // namespace Sim
