#pragma once
// Runs a call that may wait on another process (a print server, a mail server) on a worker
// thread, while the calling thread keeps handling its window events: the windows repaint and
// timers run, but no click or key press starts a second command meanwhile. The call must
// bound its own time; this waits for it to end. An exception of the call reaches the caller.
#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <future>
#include <thread>
#include <type_traits>

namespace platform {

template <class Work>
std::invoke_result_t<Work> offWindowThread(Work work) {
    using Result = std::invoke_result_t<Work>;
    std::packaged_task<Result()> task(std::move(work));
    std::future<Result> result = task.get_future();
    std::thread worker(std::move(task));
    const bool onEventThread =
        QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    while (result.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        if (onEventThread) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    worker.join();
    return result.get();
}

}  // namespace platform
