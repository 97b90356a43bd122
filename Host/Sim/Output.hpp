// What the host shows the user: report-window lines, alerts, debug output and
// text windows.
#pragma once
#include "GS/Debug.hpp"
#include "Host.hpp"

#include <cstring>
#include <string>
#include <unordered_map>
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

    // The text window of that reference id, or null; found through a table by id, so a
    // session that opened thousands of windows does not scan them all for each line.
    TextWindow* FindTextWindow(const API_Guid& userRefId);
    // Opens one more window at the end of the list.
    TextWindow& AddTextWindow(TextWindow window);

    // The report window as text, one line per entry.
    std::string ReportText() const;
    bool ReportContains(const std::string& part) const;
    void Clear();

private:
    struct IdHash {
        size_t operator()(const API_Guid& g) const noexcept
        {
            UInt64 a, b;
            std::memcpy(&a, g.bytes, 8);
            std::memcpy(&b, g.bytes + 8, 8);
            return static_cast<size_t>(a ^ (b * 0x9E3779B97F4A7C15ull));
        }
    };
    // Positions in textWindows by id; rebuilt when it does not match the list (which
    // tests may change directly).
    std::unordered_map<API_Guid, size_t, IdHash> windowIndex;

    bool ownsSink = false;
    GS::DebugSink previousSink;
};

Output& GetOutput();

}  // namespace Sim
