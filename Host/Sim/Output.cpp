#include "Output.hpp"

#include "HostFunctions.hpp"

namespace Sim {

Output::Output() : ownsSink(true)
{
    // The sink captures this, so the object must stay at its address while the sink is installed.
    previousSink = GS::SetDebugSink([this](const std::string& text) { debug.push_back(text); });
}

Output::~Output()
{
    if (ownsSink) GS::SetDebugSink(std::move(previousSink));
}

// ownsSink keeps its default of false, so destroying a copy leaves the debug sink alone.
Output::Output(const Output& other)
    : report(other.report), alerts(other.alerts), debug(other.debug), textWindows(other.textWindows)
{
}

// The target keeps its own ownsSink and previousSink.
Output& Output::operator=(const Output& other)
{
    report = other.report;
    alerts = other.alerts;
    debug = other.debug;
    textWindows = other.textWindows;
    return *this;
}

std::string Output::ReportText() const
{
    std::string out;
    for (const auto& line : report) out += line.text + "\n";
    return out;
}

bool Output::ReportContains(const std::string& part) const
{
    for (const auto& line : report)
        if (line.text.find(part) != std::string::npos) return true;
    return false;
}

void Output::Clear()
{
    report.clear();
    alerts.clear();
    debug.clear();
    textWindows.clear();
}

TextWindow* Output::FindTextWindow(const API_Guid& userRefId)
{
    auto found = windowIndex.find(userRefId);
    if (found != windowIndex.end() && found->second < textWindows.size() &&
        textWindows[found->second].userRefId == userRefId)
        return &textWindows[found->second];
    // A table that matches the list in size knows every window; else the list was
    // changed directly and the table is made again.
    if (found == windowIndex.end() && windowIndex.size() == textWindows.size()) return nullptr;
    windowIndex.clear();
    for (size_t i = 0; i < textWindows.size(); ++i) windowIndex.emplace(textWindows[i].userRefId, i);
    found = windowIndex.find(userRefId);
    return found != windowIndex.end() ? &textWindows[found->second] : nullptr;
}

TextWindow& Output::AddTextWindow(TextWindow window)
{
    const bool inStep = windowIndex.size() == textWindows.size();
    textWindows.push_back(std::move(window));
    if (inStep) windowIndex.emplace(textWindows.back().userRefId, textWindows.size() - 1);
    return textWindows.back();
}

Output& GetOutput() { return Current().Get<Output>(); }

GSErrCode Impl::ACAPI_Report_Write(const char* text, bool withAlert)
{
    if (text == nullptr) return APIERR_BADPARS;
    Output& out = GetOutput();
    out.report.push_back(ReportLine{text, withAlert});
    // An alert's text stands in both lists.
    if (withAlert) out.alerts.push_back(text);
    return NoError;
}

}  // namespace Sim
