#pragma once
// One call to the print server: it runs on a worker thread of its own, bounded by one deadline
// for the whole call (connecting, asking, sending, waiting for the confirmation) and ended
// early by the user's Cancel. The window's thread only waits for it, handling its events
// meanwhile; at the deadline, or on Cancel, it stops waiting even when libcups has not given up
// yet, and the worker's late result is dropped. A call therefore captures everything it uses by
// value: the waiter may be gone before it ends.
#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace platform::printer {

// The deadline and the Cancel of one call; copies share the Cancel.
class CallBound {
  public:
    explicit CallBound(std::chrono::milliseconds timeout);
    bool over() const { return cancelled() || std::chrono::steady_clock::now() >= deadline_; }
    bool cancelled() const { return cancelled_->load(); }
    void cancel() const { cancelled_->store(true); }
    std::chrono::steady_clock::time_point deadline() const { return deadline_; }
    // Whole milliseconds left, at least 1 (libcups reads 0 as "no limit").
    int remainingMs() const;
    // Why a call that ended without an answer ended: the Cancel or the deadline.
    QString whyOver() const;

  private:
    std::chrono::steady_clock::time_point deadline_;
    std::shared_ptr<std::atomic<bool>> cancelled_;
};

// A dialog of the program that shows the wait on the window's thread: it says it is asking the
// print server, is modal while it does, and its Cancel calls cancel. None in tests and tools,
// where the wait only repaints the windows.
class ServerWaitView {
  public:
    virtual ~ServerWaitView() = default;
    virtual void waitBegins(std::function<void()> cancel) = 0;
    virtual void waitEnds() = 0;
};

class ScopedServerWaitView {
  public:
    explicit ScopedServerWaitView(ServerWaitView& view);
    ~ScopedServerWaitView();
    ScopedServerWaitView(const ScopedServerWaitView&) = delete;
    ScopedServerWaitView& operator=(const ScopedServerWaitView&) = delete;

  private:
    ServerWaitView* previous_;
};

namespace detail {

template <class Result>
struct CallState {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::optional<Result> result;
    std::exception_ptr error;
};

template <class Result, class Work>
std::shared_ptr<CallState<Result>> startCall(Work work, const CallBound& bound) {
    auto state = std::make_shared<CallState<Result>>();
    std::thread([state, work = std::move(work), bound]() mutable {
        std::optional<Result> result;
        std::exception_ptr error;
        try {
            result.emplace(work(bound));
        } catch (...) {
            error = std::current_exception();
        }
        const std::lock_guard lock(state->mutex);
        state->result = std::move(result);
        state->error = error;
        state->done = true;
        state->ended.notify_all();
    }).detach();
    return state;
}

// Waits on the calling thread until ended() says so, the deadline has passed or the user
// cancelled; true when the call ended. ended is asked after waitOnce, which waits a little.
bool waitForCall(const CallBound& bound, const std::function<bool()>& ended,
                 const std::function<void()>& waitOnce);

}  // namespace detail

// Runs work(bound) and waits for it; nullopt when the deadline passed or the user cancelled
// first (bound.whyOver() says which). An exception of the work reaches the caller.
template <class Result, class Work>
std::optional<Result> callServer(Work work, const CallBound& bound) {
    const auto state = detail::startCall<Result>(std::move(work), bound);
    const bool ended = detail::waitForCall(
        bound,
        [&state] {
            const std::lock_guard lock(state->mutex);
            return state->done;
        },
        [&state] {
            std::unique_lock lock(state->mutex);
            state->ended.wait_for(lock, std::chrono::milliseconds(10), [&] { return state->done; });
        });
    if (!ended) {
        return std::nullopt;  // past the deadline or cancelled: the worker gives up on its own
    }
    const std::lock_guard lock(state->mutex);
    if (state->error) {
        std::rethrow_exception(state->error);
    }
    return std::move(state->result);
}

// Runs work(bound) without waiting: answered(result) runs later on context's thread, with
// nullopt when the deadline passed or the call was cancelled. Nothing runs once context is
// gone, and its going cancels the call.
template <class Result, class Work>
void callServerLater(Work work, const CallBound& bound, QObject* context,
                     std::function<void(std::optional<Result>)> answered) {
    const auto state = detail::startCall<Result>(std::move(work), bound);
    auto* poll = new QTimer(context);
    QObject::connect(poll, &QObject::destroyed, [bound] { bound.cancel(); });
    QObject::connect(poll, &QTimer::timeout, poll, [state, bound, poll, answered] {
        std::optional<Result> result;
        {
            const std::lock_guard lock(state->mutex);
            if (!state->done && !bound.over()) {
                return;
            }
            if (state->done && !state->error) {
                result = std::move(state->result);
            }
        }
        poll->stop();
        poll->deleteLater();
        answered(std::move(result));
    });
    poll->start(20);
}

}  // namespace platform::printer
