#include "tools/melodrome-db/backup_runner.h"

#include <QDir>
#include <QFileInfo>

#include "platform/dao/location.h"
#include "platform/files/paths.h"
#include "tools/melodrome-db/cli.h"
#include "tools/melodrome-db/maintenance_session.h"
#include "utilities/maintenance/backup_state.h"
#include "utilities/state/program_state.h"

namespace melodrome_db {

std::optional<utilities::BackupPaths> CommandLineBackupRunner::choose() {
    const utilities::BackupProposal proposal =
        utilities::backupProposal(utilities::gstrBackupMode, utilities::gstrDBPath);
    source_ = givenSource_.value_or(proposal.source);
    destination_ = givenDestination_.value_or(proposal.destination);
    // What OK says about an empty box; no one is there to fill it, so the command ends.
    if (!utilities::backupPathsComplete(source_, destination_)) {
        return std::nullopt;
    }
    utilities::gblnBackupCancelled = platform::vbFalse;  // as OK leaves it
    return utilities::BackupPaths{source_, destination_};
}

void CommandLineBackupRunner::report(bool done) const {
    if (done) {
        printError(QStringLiteral("melodrome-db: wrote %1")
                       .arg(shownPath(destination_)));
        return;
    }
    // With a path missing nothing was tried: OK asked for it, and that is what was said.
    if (source_.isEmpty() || destination_.isEmpty()) {
        return;
    }
    QStringList reported;
    for (const QString& path : {source_, destination_}) {
        if (platform::dao::isServerLocation(path))
            continue;
        const QString folder = QFileInfo(platform::files::toHostPath(path)).absolutePath();
        if (!QFileInfo(folder).isDir() && !reported.contains(folder)) {
            printError(QStringLiteral("melodrome-db: the folder %1 does not exist")
                           .arg(QDir::toNativeSeparators(folder)));
            reported << folder;
        }
    }
}

}  // namespace melodrome_db
