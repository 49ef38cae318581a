#pragma once
// Writes to a write-ahead log are gathered in memory and reach the file in large pieces.
// SQLite writes each logged page as two pieces (its 24-byte frame header, then the page), one
// system call each: an import of a million lines made 35,000 such calls. The gathered pieces are
// written, and any failure reported, at the latest when the commit's last page is written,
// before SQLite makes the commit visible to any other connection; and before anything reads,
// syncs, measures or truncates the log.
namespace platform::dao {

// Makes the buffering file system the default for every connection opened afterwards. Files
// other than logs are the platform's own, unchanged.
void installWalWriteBuffer();

}  // namespace platform::dao
