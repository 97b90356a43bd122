// The export's collection: the model as the host has it now, every element given
// its bimId inside one undoable command, and the library files in use copied.
#include "ProjectCollector.hpp"

#include "Pellam/Base/Log.hpp"
#include "Bim/Stories.hpp"

GSErrCode ProjectCollector::Collect()
{
    API_Coord offset{};
    if (GSErrCode err = ::GetDbOffset(offset)) return err;
    if (GSErrCode err = ::GetStories(stories)) return err;
    if (writeBimIds) {
        // Outside the undo step: the layers stay unlocked even when the export fails.
        UnlockLayers();
        bool ran = false;
        GSErrCode bodyResult = NoError;
        const GSErrCode err = ACAPI_CallUndoableCommand(GS::UniString("Tolvane: Set BimGuids"), [&]() {
            ran = true;
            bodyResult = CollectPasses();
            return bodyResult;
        });
        if (err != NoError) {
            // The body names its own failures; a refusal of the host is named here.
            if (!ran || err != bodyResult) Log("Error: ACAPI_CallUndoableCommand: %s", GetErrorName(err));
            return err;
        }
    } else if (GSErrCode err = CollectPasses()) {
        return err;
    }
    CopyLibraryFiles();  // its failures are logged and do not fail the export
    return NoError;
}
