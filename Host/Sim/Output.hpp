// What the host shows the user: report-window lines, alerts, debug output and
// text windows.
#pragma once
#include "GS/Debug.hpp"
#include "Host.hpp"

#include <string>
#include <vector>

namespace Sim {

struct ReportLine {
    std::string text;  // 8-bit text as the add-on wrote it
    bool alert;
};

struct TextWindow {
    API_Guid userRefId;
    GS::UniString title;
    GS::UniString fileField;
    std::string content;  // 8-bit text, appended in order
};

class Output : public CopyableComponent<Output> {
public:
    Output();
    ~Output() override;
    // A copy holds the texts alone: the debug output stays with the host's own Output.
    Output(const Output& other);
    Output& operator=(const Output& other);

    std::vector<ReportLine> report;
    std::vector<std::string> alerts;  // the texts of alert dialogs, in order
    std::vector<std::string> debug;
    std::vector<TextWindow> textWindows;

    // The report window as text, one line per entry.
    std::string ReportText() const;
    bool ReportContains(const std::string& part) const;
    void Clear();

private:
    bool ownsSink = false;
    GS::DebugSink previousSink;
};

Output& GetOutput();

}  // namespace Sim
