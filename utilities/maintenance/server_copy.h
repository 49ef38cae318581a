#pragma once
// Back up and Restore where the database or its back-up is a catalogue on a server. A server
// has no file to copy: the catalogue is read in one snapshot and written, table by table, into
// a file of the embedded store (a back-up that opens anywhere) or, in one transaction that
// keeps the old content until it commits, into the server catalogue.
#include "platform/files/atomic_replace.h"
#include "utilities/maintenance/backup_state.h"
#include "utilities/maintenance/outcome.h"

namespace utilities {

// True when either side of the copy is a catalogue on a server.
bool involvesServer(const BackupPaths& paths);

// Copies the catalogue at paths.source over the one at paths.destination. A file destination
// is written under another name, checked as sound, and put in place by one rename, beforeReplace
// running just before; a server destination refuses while other sessions use it.
Outcome copyServerCatalogue(const BackupPaths& paths,
                            const platform::files::BeforeReplace& beforeReplace = {});

}  // namespace utilities
