/*
 * Searches the journal from the newest step back for a command not yet undone, has the element
 * store restore it by its index, and marks it so that the next call goes further back.
 */
#include "Elements.hpp"
#include "Undo.hpp"

namespace Sim {

GSErrCode UndoLastStep()
{
    UndoJournal& undo = GetUndo();
    if (undo.InCommand()) return APIERR_REFUSEDCMD;
    for (size_t i = undo.steps.size(); i-- > 0;) {
        UndoStep& step = undo.steps[i];
        if (step.name.empty() || step.undone) continue;
        GetElements().RestoreStep(i);
        step.undone = true;
        return NoError;
    }
    return APIERR_UNDOEMPTY;
}

}  // namespace Sim
