/*
 * Draws a progress line on a terminal from a ticker thread. start records the start time and
 * launches run, which waits out the delay and then redraws every 250 ms until stop is called. Text
 * changes, drawing and wiping all happen under mutex_, so interrupt can clear the line and write
 * while the ticker is held off. drawnWidth_ records how much of the line is on screen, so the next
 * draw or wipe can blank it; stop wipes the line, wakes the ticker and joins it, and the
 * destructor calls stop.
 */
#include "tools/melodrome-db/progress_line.h"

#include <unistd.h>

#include <algorithm>

namespace melodrome_db {

namespace {

// The loop is needed because write may put out fewer bytes than asked. A zero or negative return
// ends the loop silently, leaving the line unfinished.
void writeAll(int fd, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t put = ::write(fd, bytes.constData() + done, bytes.size() - done);
        if (put <= 0) {
            return;  // a terminal that went away: the line is only a courtesy
        }
        done += put;
    }
}

}  // namespace

std::unique_ptr<ProgressLine> progressOnTerminal() {
    if (::isatty(STDERR_FILENO) != 1)
        return nullptr;
    auto line = std::make_unique<ProgressLine>(STDERR_FILENO);
    line->start();
    return line;
}

ProgressLine::ProgressLine(int fd, std::chrono::milliseconds after) : fd_(fd), after_(after) {}

ProgressLine::~ProgressLine() {
    stop();
}

void ProgressLine::start() {
    // Calling stop first joins any earlier ticker. Without it, assigning a new thread to a ticker_
    // that is still joinable would call std::terminate.
    stop();
    std::lock_guard lock(mutex_);
    started_ = std::chrono::steady_clock::now();
    running_ = true;
    ticker_ = std::thread([this] { run(); });
}

void ProgressLine::stop() {
    {
        std::lock_guard lock(mutex_);
        running_ = false;
        wipeLocked();
    }
    wake_.notify_all();
    // The join happens after the lock is released, because run needs mutex_ to wake up, see
    // running_ false and return.
    if (ticker_.joinable()) {
        ticker_.join();
    }
}

void ProgressLine::setText(const QString& text) {
    std::lock_guard lock(mutex_);
    text_ = text;
}

void ProgressLine::interrupt(const std::function<void()>& write) {
    std::lock_guard lock(mutex_);
    wipeLocked();
    write();
}

void ProgressLine::run() {
    std::unique_lock lock(mutex_);
    // wait_until returns true when stop came before the delay ran out; in that case nothing is
    // drawn. With the default delay of one second, work that ends within a second shows no line at
    // all.
    if (wake_.wait_until(lock, started_ + after_, [this] { return !running_; })) {
        return;
    }
    while (running_) {
        drawLocked();
        wake_.wait_for(lock, std::chrono::milliseconds(250), [this] { return !running_; });
    }
}

void ProgressLine::drawLocked() {
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::steady_clock::now() - started_);
    const QString line = QStringLiteral("[%1 s] %2").arg(elapsed.count()).arg(text_);
    const QByteArray bytes = line.toUtf8();
    // Blanks over whatever a longer earlier line left.
    const int pad = std::max(0, drawnWidth_ - static_cast<int>(line.size()));
    writeAll(fd_, '\r' + bytes + QByteArray(pad, ' '));
    drawnWidth_ = static_cast<int>(line.size()) + pad;
}

void ProgressLine::wipeLocked() {
    if (drawnWidth_ > 0) {
        // A carriage return, then blanks over the whole drawn width, then another carriage return
        // leaves the cursor at the start of an empty line for whatever is written next.
        writeAll(fd_, '\r' + QByteArray(drawnWidth_, ' ') + '\r');
        drawnWidth_ = 0;
    }
}

}  // namespace melodrome_db
