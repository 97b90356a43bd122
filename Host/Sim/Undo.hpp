// Undoable commands: a command body runs at once as one named step. Model changes
// made outside any step are recorded as such, so tests can tell which changes a
// request made inside an undoable command. Also the suspend-groups flag.
#pragma once
#include "Host.hpp"

#include <string>
#include <vector>

namespace Sim {

struct UndoStep {
    std::string name;                  // UTF-8; empty for changes outside any command
    std::vector<std::string> changes;  // what the step changed, in order
    GSErrCode result = NoError;
    bool undone = false;               // taken back by UndoLastStep
};

class UndoJournal : public CopyableComponent<UndoJournal> {
public:
    std::vector<UndoStep> steps;
    bool suspendGroups = false;
    int depth = 0;

    bool InCommand() const { return depth > 0; }
    // Called by every area that changes the model.
    void RecordChange(const std::string& what);
    // The steps that ran as undoable commands, by name.
    std::vector<std::string> CommandNames() const;
    // Changes made outside any undoable command.
    std::vector<std::string> OutsideChanges() const;
};

UndoJournal& GetUndo();
inline void RecordChange(const std::string& what) { GetUndo().RecordChange(what); }

}  // namespace Sim

namespace Sim {

// Undoes the last undoable command that is not undone yet, as the user's undo
// does: the elements it created, changed or deleted come back as they were
// (changes of attributes, stories and defaults stay). APIERR_UNDOEMPTY when
// there is none; APIERR_REFUSEDCMD inside a command.
GSErrCode UndoLastStep();

}  // namespace Sim
