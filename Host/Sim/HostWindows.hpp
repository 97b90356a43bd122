// The host application's own main window, and where it reports the add-on's file.
#pragma once
#include "Host.hpp"

#include "Win/WinTypes.hpp"

#include <string>

namespace Sim {

class HostWindows : public Component {
public:
    ~HostWindows() override;
    // Made on first use, shown maximised.
    HWND MainWindow();

private:
    HWND main = nullptr;
};

HostWindows& GetHostWindows();

// The add-on file as the host reports it: in the add-ons folder under the stand-in's root.
std::string ReportedAddonPath(const std::string& loadedPath);

}  // namespace Sim
