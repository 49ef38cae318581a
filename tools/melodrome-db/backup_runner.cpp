#include "tools/melodrome-db/backup_runner.h"

#include "utilities/maintenance/backup_state.h"
#include "utilities/shell/globals.h"

namespace melodrome_db {

void CommandLineBackupRunner::show() {
    const utilities::BackupProposal proposal =
        utilities::backupProposal(utilities::gstrBackupMode, utilities::gstrDBPath);
    source_ = givenSource_.value_or(proposal.source);
    destination_ = givenDestination_.value_or(proposal.destination);
    // What OK says about an empty box; no one is there to fill it, so the command ends.
    if (utilities::backupPathsComplete(source_, destination_)) {
        utilities::gblnBackupCancelled = platform::vbFalse;
    }
}

}  // namespace melodrome_db
