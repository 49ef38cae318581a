#pragma once
// Copies a write-ahead log back into its database file on a thread of its own. Each copy
// flushes the log and then the file to disk; done after a commit, on the writing thread, a
// long run of writes (an import) would stop for both flushes every 32 MB. The thread copies
// while the writes go on; the writer copies the short rest itself, after which its next write
// starts the log afresh, so the log stays about as short as when the writer copied it all.
#include <QByteArray>
#include <condition_variable>
#include <mutex>
#include <thread>

struct sqlite3;

namespace platform::dao {

class Checkpointer {
  public:
    // Takes over the log copies of writer, a connection to a database in WAL mode.
    explicit Checkpointer(sqlite3* writer);
    ~Checkpointer();  // waits for a copy under way; the writer's close copies what is left
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

  private:
    static int onCommit(void* self, sqlite3* db, const char* schema, int frames);
    void committed(int frames);
    void copyHere();
    void run();

    sqlite3* writer_;
    QByteArray path_;
    std::mutex mutex_;
    std::condition_variable wake_;  // the thread waits for a copy to make
    std::condition_variable idle_;  // the writer waits for the thread's copy to end
    bool wanted_ = false;
    bool copying_ = false;
    bool stopping_ = false;
    bool unavailable_ = false;  // the thread could not open its connection: the writer copies
    int copied_ = 0;            // frames of the present log already in the file
    int lastFrames_ = 0;        // the log's length at the last commit
    std::thread thread_;
};

}  // namespace platform::dao
