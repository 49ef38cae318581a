#pragma once
// A line on a terminal that shows how long a piece of work has run and what it is doing,
// redrawn in place with a carriage return once the work has taken longer than a delay.
#include <QString>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace melodrome_db {

class ProgressLine {
  public:
    // fd: where the line is drawn (a terminal); after: how long the work runs before it shows.
    explicit ProgressLine(int fd, std::chrono::milliseconds after = std::chrono::seconds(1));
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void start();
    // Stops the clock and wipes the line.
    void stop();
    void setText(const QString& text);
    // Wipes the line, lets write put out whole lines, and redraws on the next tick.
    void interrupt(const std::function<void()>& write);

  private:
    void run();
    void drawLocked();
    void wipeLocked();

    const int fd_;
    const std::chrono::milliseconds after_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread ticker_;
    QString text_;
    std::chrono::steady_clock::time_point started_;
    bool running_ = false;
    int drawnWidth_ = 0;
};

// A started line on standard error when it is a terminal; none when the output goes elsewhere.
std::unique_ptr<ProgressLine> progressOnTerminal();

}  // namespace melodrome_db
