// The simulated host's own project file: one JSON document that holds a whole
// model (stories, attributes, classifications, property groups and definitions,
// library parts with their files, the library folder list, and the elements with
// their memos, user data, classifications and property values).
//
// Opening replaces the running host's model whole; a file that cannot be read,
// or holds any bad value, is refused with a message that names the place
// ("elements[12].wall.height: a number is expected") and nothing changes.
// Paths of library-part files and library folders are relative to a root folder
// (the Windows stand-in's root unless given); a part's file text that the project
// carries is written there when it is opened.
#pragma once
#include <iosfwd>
#include <string>

namespace Sim {

constexpr const char* kProjectFormat = "tolvane-host-project";
constexpr int kProjectFormatVersion = 1;

bool OpenProjectFile(const std::string& path, std::string& error);
bool OpenProjectFile(const std::string& path, const std::string& root, std::string& error);
// The same from the document's text.
bool OpenProjectText(const std::string& text, const std::string& root, std::string& error);

// Saves the running host's model; the file is replaced only once it is complete.
bool SaveProjectFile(const std::string& path, std::string& error);
bool SaveProjectFile(const std::string& path, const std::string& root, std::string& error);
// Writes the document, element by element (so a large model is never held twice).
void WriteProject(std::ostream& out, const std::string& root);

}  // namespace Sim
