/*
 * Gathers the host's report lines, alerts and debug text in memory. A default-constructed Output
 * installs itself as the debug sink and puts the previous sink back when destroyed.
 */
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
