#include "platform/dao/stores/sqlite/checkpointer.h"

#include <sqlite3.h>

namespace platform::dao {

namespace {
// 32 MB of 4 KB pages before a copy starts; the writer copies a rest of up to 4 MB itself.
constexpr int kCopyFrames = 8192;
constexpr int kRestFrames = 1024;
// Copies what it can of the log into the file on db, without waiting for anybody. Returns the
// frames of the log now in the file, or -1 when the copy failed: its pages stay in the log,
// where they are safe, for the next copy or the close.
int copyLog(sqlite3* db) {
    int copiedFrames = 0;
    return sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                     &copiedFrames) == SQLITE_OK
               ? copiedFrames
               : -1;
}

void flushDatabaseFile(sqlite3* db) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK &&
        file != nullptr && file->pMethods != nullptr)
        file->pMethods->xSync(file, SQLITE_SYNC_NORMAL);
}

}  // namespace

Checkpointer::Checkpointer(sqlite3* writer)
    : writer_(writer), path_(sqlite3_db_filename(writer, "main")) {
    sqlite3_wal_hook(writer_, &Checkpointer::onCommit, this);
}

Checkpointer::~Checkpointer() {
    sqlite3_wal_hook(writer_, nullptr, nullptr);
    {
        const std::lock_guard<std::mutex> guard(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

int Checkpointer::onCommit(void* self, sqlite3* /*db*/, const char* /*schema*/, int frames) {
    static_cast<Checkpointer*>(self)->committed(frames);
    return SQLITE_OK;
}

void Checkpointer::committed(int frames) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (frames < lastFrames_)
        copied_ = 0;  // the log was started afresh
    lastFrames_ = frames;
    if (frames < kCopyFrames)
        return;
    // Writes faster than the thread can copy: the writer waits for its copy and copies the
    // rest, so the log never grows much past twice a copy's start.
    const bool tooLong = frames >= 2 * kCopyFrames;
    if (tooLong)
        idle_.wait(lock, [this] { return !copying_ && !wanted_; });
    else if (copying_ || wanted_)
        return;
    // The writer copies itself what the thread left, after which its next write starts the
    // log afresh.
    if (unavailable_ || frames - copied_ <= kRestFrames || tooLong) {
        lock.unlock();
        copyHere();
        return;
    }
    wanted_ = true;
    if (!thread_.joinable())
        thread_ = std::thread([this] { run(); });
    lock.unlock();
    wake_.notify_one();
}

// On the writer's thread, between its transactions. A copy that cannot finish (another
// program still reads old pages) leaves them in the log for the next.
void Checkpointer::copyHere() {
    const int copied = copyLog(writer_);
    if (copied >= 0) {
        const std::lock_guard<std::mutex> guard(mutex_);
        copied_ = copied;
    }
}

void Checkpointer::run() {
    sqlite3* db = nullptr;
    // Reading the schema opens the log, which a copy on a new connection needs.
    if (sqlite3_open_v2(path_.constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_PRIVATECACHE,
                        nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        const std::lock_guard<std::mutex> guard(mutex_);
        unavailable_ = true;
        wanted_ = false;
        idle_.notify_all();
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return wanted_ || stopping_; });
        if (stopping_)
            break;
        wanted_ = false;
        copying_ = true;
        lock.unlock();
        const int copied = copyLog(db);
        // SQLite flushes the file only after a copy that reached the log's end; the pages
        // copied here are flushed now, so that the writer's copy of the rest does not wait for
        // them.
        if (copied >= 0)
            flushDatabaseFile(db);
        lock.lock();
        copying_ = false;
        idle_.notify_all();
        if (copied >= 0)
            copied_ = copied;
    }
    lock.unlock();
    sqlite3_close_v2(db);
}

}  // namespace platform::dao
