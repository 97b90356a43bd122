// One session of the host runner: the stand-in's root, the configuration files
// beside the deliverable, the installed browser stand-in, and the user actions.
#pragma once
#include "GS/Types.hpp"

#include <string>
#include <vector>

constexpr int kDefaultTimeoutMs = 20000;

struct Options {
    std::string addon;
    Int32 hostVersion = 0;
    std::string root;
    std::string requests;     // each line the Request of one envelope
    std::string raw;          // each line the whole message text
    std::string configIni;    // copied beside the deliverable as "config.ini"
    std::string zephanConfig; // copied beside the deliverable as "zephan.config"
    std::string browserProgram;
    std::vector<std::string> actions;
    std::string project;      // a project file opened before the session
    std::string saveProject;  // the project file the model is saved to after it
    std::string replyOut;     // each reply envelope the browser receives, one a line
    std::vector<std::string> select;  // the GUIDs of the elements selected before the session
    int timeoutMs = kDefaultTimeoutMs;  // the longest wait for the browser's next message
};

class Session {
public:
    explicit Session(const Options& options);
    ~Session();
    // Writes the configuration files and installs the browser stand-in.
    bool Prepare();
    // One user action; false when it is unknown or fails outright.
    bool Act(const std::string& action);
    // Serves the bridge until the browser has sent its last line (or has gone).
    void ServeBrowser();
    // The host quits: the quit event, then the browser is given time to close.
    void Quit();

private:
    std::string AddonFolder() const;
    std::string BrowserVersion() const;
    bool BrowserRunning() const;

    const Options& options;
    bool quitSent = false;
};

extern bool browserDone;
