#pragma once
// The analytics service: design events by name, each appended as one JSON line {"time": ..., "name": ...} to
// analytics.jsonl in the user data folder.
#include <functional>
#include <string>

namespace gw {

class Analytics {
public:
    /// The current world's analytics service.
    static Analytics& Current();

    /// `locateFile` gives the log file's path when the first event is written ("" keeps events in no file).
    explicit Analytics(std::function<std::string()> locateFile);

    void Start();
    bool started() const { return started_; }
    /// Appends the event with the current UTC time. Before Start the event is dropped with a warning line.
    void SendDesignEvent(const std::string& name);

private:
    std::function<std::string()> locateFile_;
    bool started_ = false;
};

}  // namespace gw
