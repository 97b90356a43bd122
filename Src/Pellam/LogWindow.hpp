// The command log in a host text window: the shell shows it at the end of a
// command; the log itself (Pellam/Base/Log.hpp) knows nothing of windows.
#pragma once
#include "GS/UniString.hpp"

// Shows the command log in a new host text window titled from the product and the
// caption, then empties the log; with echo, the lines go to the report window too.
void ShowLogWindow(bool echo, const GS::UniString& productName, const GS::UniString& caption);
// The log of one command, in a window of the add-on's name.
void ShowProductLog(const GS::UniString& name);
