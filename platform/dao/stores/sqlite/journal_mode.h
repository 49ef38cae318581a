#pragma once
// How a database keeps its journal. WAL is the fast way on a local disk, but it needs memory
// shared between every connection, which a network file system cannot give: two workstations
// on one shared folder would corrupt a WAL database. There the rollback journal is used, whose
// locks the file system's own lock service carries between machines.
#include <QString>

namespace platform::dao {

class Connection;

enum class JournalMode { Wal, Rollback };

// True for the file systems (by statfs's f_type) whose files other machines may open at the
// same time: NFS, SMB/CIFS, FUSE (sshfs and the like), 9P, Ceph, AFS, cluster file systems.
bool isNetworkFileSystem(long fsType);

// forced: the installation's JournalMode setting ("WAL" or "Rollback", any case); anything else
// leaves the choice to the file system.
JournalMode journalModeFor(const QString& forced, long fsType);

// The journal mode for the database at hostPath, by the installation setting and the file
// system that holds it.
JournalMode journalModeFor(const QString& hostPath);

// Puts the connection's database into the journal mode for hostPath. While another connection
// holds the database the mode cannot change: it then stays as it is until the next open.
void applyJournalMode(Connection& connection, const QString& hostPath);

// True when the connection's database is in WAL mode (whatever was asked for it).
bool usesWriteAheadLog(Connection& connection);

}  // namespace platform::dao
