/*
 * Holds the deadline and cancel flag a print-server call runs under, the process-wide wait view,
 * and the loop that waits for a call to end. Copies of a CallBound share one atomic flag, so a
 * cancel from the view reaches the copy the loop checks. ScopedServerWaitView installs a view for
 * its lifetime and restores the one before, so scopes nest. waitForCall alternates event
 * processing and waitOnce until the call ends, the deadline passes or the wait is cancelled.
 */
#include "platform/printer/server_call.h"

#include <QCoreApplication>
#include <QThread>

#include "platform/printer/print_system.h"

namespace platform::printer {

namespace {

// Null means no view; waitForCall reads it only on the window's thread.
ServerWaitView*& viewSlot() {
    static ServerWaitView* view = nullptr;
    return view;
}

bool onEventThread() {
    return QCoreApplication::instance() &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

}  // namespace

CallBound::CallBound(std::chrono::milliseconds timeout)
    : deadline_(std::chrono::steady_clock::now() + timeout),
      cancelled_(std::make_shared<std::atomic<bool>>(false)) {}

int CallBound::remainingMs() const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline_ - std::chrono::steady_clock::now());
    // Never below 1: a deadline 30 ms past gives 1, not -30.
    return static_cast<int>(std::max<long long>(left.count(), 1));
}

QString CallBound::whyOver() const {
    if (cancelled()) {
        return QStringLiteral("The wait for the print server was cancelled.");
    }
    // Uses the configured timeout, not this bound's; 2500 ms reads "2.5 seconds".
    return QStringLiteral("The print server did not answer within %1 seconds.")
        .arg(static_cast<double>(printServerTimeout().count()) / 1000.0);
}

ScopedServerWaitView::ScopedServerWaitView(ServerWaitView& view) : previous_(viewSlot()) {
    viewSlot() = &view;
}

ScopedServerWaitView::~ScopedServerWaitView() {
    viewSlot() = previous_;
}

namespace detail {

bool waitForCall(const CallBound& bound, const std::function<bool()>& ended,
                 const std::function<void()>& waitOnce) {
    // With a view the user sees the wait and may cancel it, and the view's modality keeps
    // every other window from starting a second command; without one, no input is taken.
    ServerWaitView* const view = onEventThread() ? viewSlot() : nullptr;
    if (view) {
        view->waitBegins([bound] { bound.cancel(); });
    }
    const auto flags = view ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
    // Checked before looping, so an already finished call shows no view-driven events.
    bool done = ended();
    while (!done && !bound.over()) {
        if (onEventThread()) {
            QCoreApplication::processEvents(flags);
        }
        waitOnce();
        done = ended();
    }
    if (view) {
        view->waitEnds();
    }
    // One last check, so a call that ended as the deadline passed still counts as answered.
    return done || ended();
}

}  // namespace detail

}  // namespace platform::printer
