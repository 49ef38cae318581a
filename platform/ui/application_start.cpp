#include "platform/ui/application_start.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/ui/window_command_line.h"

namespace platform::ui {

namespace {

// A message Qt gave while the application was being made, kept with its context.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

// Installed only while the application is made: Qt's warnings then are held back, as they
// are the reasons for the failure when one follows, and given out as usual when none does.
class StartGuard {
  public:
    explicit StartGuard(const char* program) : program_(program) {
        active() = this;
        previous_ = qInstallMessageHandler(&StartGuard::handle);
    }
    ~StartGuard() {
        qInstallMessageHandler(previous_);
        const std::lock_guard lock(mutex_);
        active() = nullptr;
        for (const HeldMessage& m : held_) {
            const QMessageLogContext context(m.file.constData(), m.line, m.function.constData(),
                                             m.category.constData());
            previous_(m.type, context, m.text);
        }
    }
    StartGuard(const StartGuard&) = delete;
    StartGuard& operator=(const StartGuard&) = delete;

  private:
    static StartGuard*& active() {
        static StartGuard* guard = nullptr;
        return guard;
    }

    // Qt may log from a thread of its own while the application is made.
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        StartGuard* guard = active();
        const std::lock_guard lock(guard->mutex_);
        if (type == QtFatalMsg) {
            guard->fail(text);
        }
        guard->held_.append(
            {type, context.file, context.line, context.function, context.category, text});
    }

    // The first reason the platform layer gave, on one line; the process ends before Qt
    // aborts it.
    [[noreturn]] void fail(const QString& fatal) const {
        QString reason = fatal;
        for (const HeldMessage& m : held_) {
            if (m.category.startsWith("qt.qpa")) {
                reason = m.text;
                break;
            }
        }
        reason = reason.section(QLatin1Char('\n'), 0, 0).trimmed();
        std::fprintf(stderr, "%s: no display to show the window on (%s)\n", program_,
                     reason.toLocal8Bit().constData());
        std::fflush(stderr);
        std::_Exit(kNoDisplay);
    }

    const char* program_;
    QtMessageHandler previous_ = nullptr;
    QList<HeldMessage> held_;
    std::mutex mutex_;
};

}  // namespace

std::unique_ptr<QApplication> startApplication(int& argc, char** argv, const char* program) {
    StartGuard guard(program);
    return std::make_unique<QApplication>(argc, argv);
}

}  // namespace platform::ui
