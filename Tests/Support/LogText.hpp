// The add-on's command log and the log window the host shows last, as plain text
// for assertions: the fixtures' "the log holds ..." helpers all read through here.
#pragma once

#include "GS/CharCodes.hpp"

#include <string>
#include <vector>

namespace LogText {

// The command log's lines, in the given code (the host's own by default).
std::vector<std::string> Lines(GS::CharCode code = GS::CC_Default);
// The command log's lines, each ended by a line end.
std::string Text();
// Whether a line of the command log is the given line.
bool Has(const std::string& line);
// Whether, and in how many of its lines, the command log holds the text.
bool Contains(const std::string& part, GS::CharCode code = GS::CC_Default);
int Count(const std::string& part);

// The lines of the last text window the host showed; none without one.
std::vector<std::string> ShownLines();
bool ShownHas(const std::string& line);
size_t ShownCount(const std::string& part);

}  // namespace LogText
