#pragma once
// The files SQLite keeps beside a database in WAL mode (-wal, -shm). An open that fails for want
// of disk space or of write permission may have made them; empty, and made by that open, they
// hold nothing and are removed again, so that a failed open leaves the folder as it was.
#include <QString>

namespace platform::dao {

// Whether SQLite keeps a rollback journal or a write-ahead log beside hostDatabase: opened, the
// database would then be more than the file alone.
bool hasJournalFiles(const QString& hostDatabase);

class NewJournalFiles {
  public:
    // Notes which of hostDatabase's journal files exist before it is opened.
    explicit NewJournalFiles(const QString& hostDatabase);
    // Removes the journal files made since, once the connection that made them is closed; a
    // write-ahead log with anything in it is kept.
    void remove() const;

  private:
    QString wal_;
    QString shm_;
    bool walExisted_;
    bool shmExisted_;
};

}  // namespace platform::dao
