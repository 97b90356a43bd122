#pragma once

#include <string>

// A fresh folder under the system's temporary folder, named "<prefix>-XXXXXX", removed
// with all it holds when this goes (unless kept). Throws when the folder cannot be made,
// which fails the test that asked for it.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path; }
    // Leaves the folder in place when this goes (a benchmark's outputs kept for a look).
    void Keep() { kept = true; }

private:
    std::string path;
    bool kept = false;
};
