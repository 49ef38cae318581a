#pragma once
// Shows a window, and ends the process as soon as its first paint has been done, printing the
// time since main() began. Time the whole process from outside to include the start-up.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace bench_support {

// Watches the whole application: the window itself may get no paint event of its own when its
// children cover what changed.
class FirstPaintWatcher : public QObject {
  public:
    FirstPaintWatcher(const QWidget& window, const QElapsedTimer& clock)
        : window_(window), clock_(clock) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (event->type() == QEvent::Paint && !seen_ && widget != nullptr &&
            widget->window() == &window_) {
            seen_ = true;
            // Queued: the paint in progress finishes first.
            QTimer::singleShot(0, qApp, [this] {
                std::printf("first paint after %.1f ms\n", clock_.nsecsElapsed() / 1e6);
                QApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    const QWidget& window_;
    const QElapsedTimer& clock_;
    bool seen_ = false;
};

inline int showUntilFirstPaint(QWidget& window, const QElapsedTimer& clock) {
    FirstPaintWatcher watcher(window, clock);
    qApp->installEventFilter(&watcher);
    window.show();
    return QApplication::exec();
}

}  // namespace bench_support
