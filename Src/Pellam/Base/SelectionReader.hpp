// The one read of the host's current selection. Every verb that looks at the
// selection reads it here, so that what the host hands over with it (the marquee's
// handle) is always released; each caller reads the result its own way.
#pragma once
#include "Api/ACAPI.hpp"
#include "GS/Array.hpp"

struct SelectionRead {
    GSErrCode error = NoError;        // the host's result; APIERR_NOSEL when nothing is selected
    API_SelTypeID type = API_SelEmpty;  // the selection information's kind
    GS::Array<API_Neig> items;        // the selected items in selection order
};

// The editable selected items (elements on hidden or locked layers left out),
// partially selected ones ignored, as every verb asks for them.
SelectionRead ReadSelection();
