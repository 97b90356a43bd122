// The export's collection: the model as the host has it now, every element given
// its bimId inside one undoable command, and the library files in use copied.
#include "ProjectCollector.hpp"

#include "Pellam/Log.hpp"
#include "Bim/Stories.hpp"

GSErrCode ProjectCollector::Collect()
{
    API_Coord offset{};
    if (GSErrCode err = ::GetDbOffset(offset)) return err;
    if (GSErrCode err = ::GetStories(stories)) return err;
    if (writeBimIds) {
        // Outside the undo step: the layers stay unlocked even when the export fails.
        UnlockLayers();
        const GSErrCode err =
            ACAPI_CallUndoableCommand(GS::UniString("Tolvane: Set BimGuids"), [this]() { return CollectPasses(); });
        if (err != NoError) return err;
    } else if (GSErrCode err = CollectPasses()) {
        return err;
    }
    CopyLibraryFiles();  // its failures are logged and do not fail the export
    return NoError;
}
