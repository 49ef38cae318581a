#include "tools/melodrome-db/maintenance_session.h"

#include <unistd.h>
#include <memory>

#include "platform/dao/location.h"
#include "platform/files/paths.h"
#include "platform/files/share_lock.h"
#include "platform/runtime/error.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/console_ui_host.h"
#include "tools/melodrome-db/progress_line.h"
#include "utilities/maintenance/operation_view.h"
#include "utilities/settings/file_location.h"
#include "utilities/state/program_state.h"

namespace melodrome_db {

namespace {

// Boxes go to standard error (clearing the progress line first), with the paths as the user
// typed them.
class TerminalHost : public platform::ui::ConsoleUiHost {
  public:
    TerminalHost(const Arguments& typed, ProgressLine* progress)
        : ConsoleUiHost(typed.has(QStringLiteral("--yes"))), typed_(typed), progress_(progress) {}

    int messageBox(const QString& prompt, int style, const QString& title) override {
        int answer = 0;
        const auto show = [&] {
            answer =
                ConsoleUiHost::messageBox(asTyped(prompt, typed_), style, asTyped(title, typed_));
        };
        if (progress_ != nullptr) {
            progress_->interrupt(show);
        } else {
            show();
        }
        return answer;
    }

  private:
    const Arguments& typed_;
    ProgressLine* progress_;
};

// The operation's status line becomes the progress line, on a terminal only.
class TerminalView : public utilities::OperationView {
  public:
    explicit TerminalView(ProgressLine* progress) : progress_(progress) {}
    void setStatus(const QString& text) override {
        if (progress_ != nullptr) {
            progress_->setText(text);
        }
    }
    void setBusy(bool busy) override {
        if (progress_ == nullptr) {
            return;
        }
        if (busy) {
            progress_->start();
        } else {
            progress_->stop();
        }
    }
    void repaintNow() override {}

  private:
    ProgressLine* progress_;
};

// The remembered database, as the program remembers it; never the Locate File dialog, and
// never the program's own default beside the executable, which only the window offers (and
// writes into the settings on first use). Nothing is written here.
std::optional<QString> rememberedDatabase() {
    const QString application = QStringLiteral("KORVA_Ltd");
    const QString section = QStringLiteral("File Locations");
    const QString key = QStringLiteral("Database");
    const QString path = platform::settings::settingExists(application, section, key)
                             ? platform::settings::GetSetting(application, section, key)
                             : QString();
    if (path.trimmed().isEmpty()) {
        printError(
            QStringLiteral("melodrome-db: no database is remembered; give the database "
                           "FILE after the command"));
        return std::nullopt;
    }
    if (!platform::dao::isServerLocation(path) &&
        !platform::isTrue(utilities::bFileAccessible(path))) {
        printError(QStringLiteral("melodrome-db: the remembered database %1 is not there; give "
                                  "its FILE")
                       .arg(shownPath(path)));
        return std::nullopt;
    }
    return path;
}

// The host path of the database when another program has it open; empty otherwise, and for a
// path that names no file, which the operation itself then reports as the window does.
// A server says itself who else is connected, when the operation asks it.
QString heldElsewhere(const QString& path) {
    if (path.isEmpty() || platform::dao::isServerLocation(path)) {
        return {};
    }
    try {
        const QString host = platform::files::toHostPath(path);
        return platform::files::isFileOpen(host) ? host : QString();
    } catch (const platform::RuntimeError&) {
        return {};
    }
}

}  // namespace

QString programPath(const QString& hostPath) {
    if (hostPath.isEmpty() || platform::dao::isServerLocation(hostPath)) {
        return hostPath;
    }
    return platform::files::fullWindowsPath(platform::files::fromUserPath(hostPath));
}

QString shownPath(const QString& programPath) {
    return platform::dao::isServerLocation(programPath) ? programPath
                                                        : platform::files::toHostPath(programPath);
}

std::optional<QString> pathOption(const Arguments& args, const QString& option) {
    if (!args.values.contains(option)) {
        return std::nullopt;
    }
    return programPath(args.values.value(option));
}

int exitStatusOf(const utilities::Outcome& outcome) {
    return outcome.isDone() ? kDone : kRefused;
}

int runMaintenance(const Arguments& args, const Operation& operation) {
    std::optional<QString> path;
    if (args.positional.isEmpty()) {
        path = rememberedDatabase();
    } else {
        path = programPath(args.positional[0]);
    }
    if (!path) {
        return kRefused;
    }
    if (const QString held = heldElsewhere(*path); !held.isEmpty()) {
        // Said plainly here; the window would name the refused step in a box.
        printError(QStringLiteral("melodrome-db: the database %1 is in use by another program; "
                                  "close it there and try again")
                       .arg(held));
        return kRefused;
    }
    std::unique_ptr<ProgressLine> progress;
    if (::isatty(STDERR_FILENO) == 1) {
        progress = std::make_unique<ProgressLine>(STDERR_FILENO);
    }
    TerminalHost host(args, progress.get());
    const platform::ui::ScopedHost installed(host);
    TerminalView view(progress.get());
    utilities::gstrDBPath = *path;
    return exitStatusOf(operation(view));
}

}  // namespace melodrome_db
