/*
 * Installs a default SQLite VFS that wraps the one found at install time. For write-ahead log
 * files only, it gathers consecutive log writes in memory so they reach the platform's file in few
 * large writes. openFile places a LogFile record and then the real file object in the slot SQLite
 * allocates. The log methods append to, overwrite or flush the gathered bytes, and each call that
 * reads, truncates, syncs, sizes, controls or closes the file flushes first. Gathered bytes go out
 * after each commit's page and whenever 4 MB have built up; every other file, and every VFS call
 * but open, goes straight to the wrapped VFS.
 */
#include "platform/dao/wal_buffer.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace platform::dao {

namespace {

// A WAL frame starts with a 24-byte header. A write of exactly this size is taken as a header, and
// its commit field decides whether the next write ends a transaction.
constexpr int kFrameHeaderBytes = 24;
// Ceiling for gathered bytes: once a write brings them to 4 MiB or more they are flushed, which
// bounds memory during a long transaction.
constexpr size_t kMaxGathered = 4 * 1024 * 1024;

// The VFS that was the default when installWalWriteBuffer ran. Every forwarder and every real open
// goes through it.
sqlite3_vfs* gReal = nullptr;

// A log file: this record, then the platform's own file object in the same allocation. Made
// in SQLite's memory when the log opens and ended when it closes.
struct LogFile {
    // Must stay the first member: SQLite sees only this part, and logOf casts the sqlite3_file
    // pointer back to the whole record.
    sqlite3_file base;
    // Points just past this record in the same allocation, where openFile opened the platform's
    // file.
    sqlite3_file* real;
    // Log bytes written but not yet passed on, always one contiguous run beginning at start.
    std::vector<char> gathered;
    sqlite3_int64 start = 0;      // the file offset of gathered's first byte
    bool commitPageNext = false;  // the last header written was a commit's
};

// The platform writes at most 128 KB a call and takes a longer write for a full disk: the
// gathered bytes go in pieces below that.
constexpr int kPieceBytes = 31 * 4096;

// Writes the gathered bytes to the real file at increasing offsets, in pieces of at most
// kPieceBytes, and stops at the first failure; then it empties the buffer. Example: 300,000 bytes
// go as 126,976, 126,976 and 46,048. With nothing gathered it writes nothing and returns
// SQLITE_OK.
int flush(LogFile* f) {
    const std::vector<char>& gathered = f->gathered;
    int rc = SQLITE_OK;
    for (size_t done = 0; done < gathered.size() && rc == SQLITE_OK; done += kPieceBytes) {
        const int amount = static_cast<int>(std::min(gathered.size() - done, size_t{kPieceBytes}));
        rc = f->real->pMethods->xWrite(f->real, gathered.data() + done, amount,
                                       f->start + static_cast<sqlite3_int64>(done));
    }
    f->gathered.clear();
    return rc;
}

LogFile* logOf(sqlite3_file* file) {
    return reinterpret_cast<LogFile*>(file);
}

// Flushes before closing so no gathered bytes are lost. It then runs the record's destructor in
// place, because openFile built it with placement new and SQLite owns the memory. A flush failure
// is reported ahead of a close failure.
int logClose(sqlite3_file* file) {
    LogFile* f = logOf(file);
    const int flushed = flush(f);
    const int closed = f->real->pMethods->xClose(f->real);
    f->~LogFile();
    return flushed != SQLITE_OK ? flushed : closed;
}

// Flushing first lets SQLite read back frames that are still held only in memory.
int logRead(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
    LogFile* f = logOf(file);
    const int rc = flush(f);
    return rc != SQLITE_OK ? rc : f->real->pMethods->xRead(f->real, out, amount, offset);
}

// The frame header's second word is the database's size after a commit, zero otherwise.
bool isCommitHeader(const void* data) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    return (bytes[4] | bytes[5] | bytes[6] | bytes[7]) != 0;
}

// There are three cases. A write wholly inside the gathered run overwrites it in place. A write at
// the run's end, or into an empty buffer (which then starts there), extends it. Any other write
// flushes the run and goes straight to the real file. After the first two cases a flush follows
// when the previous write was a commit header, so the commit's page completes the run, or when the
// run reaches kMaxGathered.
int logWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    LogFile* f = logOf(file);
    std::vector<char>& gathered = f->gathered;
    const sqlite3_int64 end = f->start + static_cast<sqlite3_int64>(gathered.size());
    const bool commitPage = f->commitPageNext;
    // The flag is updated before the data is stored: it marks the following write, while
    // commitPage, read just above, tells whether this write follows a commit header.
    f->commitPageNext = amount == kFrameHeaderBytes && isCommitHeader(data);
    const auto* bytes = static_cast<const char*>(data);
    if (!gathered.empty() && offset >= f->start && offset + amount <= end) {
        // A page logged earlier in the same transaction, written again in place.
        std::memcpy(gathered.data() + (offset - f->start), bytes, static_cast<size_t>(amount));
    } else if (gathered.empty() || offset == end) {
        if (gathered.empty())
            f->start = offset;
        // Example: with start 4096 and 1,000 bytes gathered, a write at offset 5096 is appended
        // here.
        gathered.insert(gathered.end(), bytes, bytes + amount);
    } else {
        // Flushing before the direct write keeps the real file's bytes in the order SQLite wrote
        // them.
        const int rc = flush(f);
        if (rc != SQLITE_OK)
            return rc;
        return f->real->pMethods->xWrite(f->real, data, amount, offset);
    }
    if (commitPage || gathered.size() >= kMaxGathered)
        return flush(f);
    return SQLITE_OK;
}

int logTruncate(sqlite3_file* file, sqlite3_int64 size) {
    LogFile* f = logOf(file);
    const int rc = flush(f);
    return rc != SQLITE_OK ? rc : f->real->pMethods->xTruncate(f->real, size);
}

int logSync(sqlite3_file* file, int flags) {
    LogFile* f = logOf(file);
    const int rc = flush(f);
    return rc != SQLITE_OK ? rc : f->real->pMethods->xSync(f->real, flags);
}

int logFileSize(sqlite3_file* file, sqlite3_int64* size) {
    LogFile* f = logOf(file);
    const int rc = flush(f);
    return rc != SQLITE_OK ? rc : f->real->pMethods->xFileSize(f->real, size);
}

// Locks, sector size and device characteristics pass straight through without flushing, since they
// do not touch the file's content.
int logLock(sqlite3_file* file, int level) {
    return logOf(file)->real->pMethods->xLock(logOf(file)->real, level);
}
int logUnlock(sqlite3_file* file, int level) {
    return logOf(file)->real->pMethods->xUnlock(logOf(file)->real, level);
}
int logCheckReservedLock(sqlite3_file* file, int* out) {
    return logOf(file)->real->pMethods->xCheckReservedLock(logOf(file)->real, out);
}

// Flushed first so that whatever the control does sees every byte SQLite has written.
int logFileControl(sqlite3_file* file, int op, void* arg) {
    LogFile* f = logOf(file);
    const int rc = flush(f);
    return rc != SQLITE_OK ? rc : f->real->pMethods->xFileControl(f->real, op, arg);
}

int logSectorSize(sqlite3_file* file) {
    return logOf(file)->real->pMethods->xSectorSize(logOf(file)->real);
}
int logDeviceCharacteristics(sqlite3_file* file) {
    return logOf(file)->real->pMethods->xDeviceCharacteristics(logOf(file)->real);
}

// Version 1: SQLite neither maps a log nor keeps shared memory in it.
const sqlite3_io_methods kLogMethods = {1,
                                        logClose,
                                        logRead,
                                        logWrite,
                                        logTruncate,
                                        logSync,
                                        logFileSize,
                                        logLock,
                                        logUnlock,
                                        logCheckReservedLock,
                                        logFileControl,
                                        logSectorSize,
                                        logDeviceCharacteristics,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr};

// A non-log file is opened by the wrapped VFS directly in SQLite's slot. A log file gets its real
// file after a LogFile record, and the record is built only once the real open succeeds, so a
// failed open leaves pMethods null with nothing to close or destroy.
int openFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    if ((flags & SQLITE_OPEN_WAL) == 0)
        return gReal->xOpen(gReal, name, file, flags, outFlags);  // the platform's file as is
    file->pMethods = nullptr;  // SQLite closes only a file whose open set its methods
    // logOf(file) + 1 is the first byte after the LogFile record, the room szOsFile reserved for
    // the platform's file object.
    auto* real = reinterpret_cast<sqlite3_file*>(logOf(file) + 1);
    const int rc = gReal->xOpen(gReal, name, real, flags, outFlags);
    if (rc != SQLITE_OK)
        return rc;
    // Placement new value-initializes the whole record, base included, which is why pMethods is
    // set only afterwards.
    LogFile* f = new (file) LogFile{};
    f->real = real;
    f->base.pMethods = &kLogMethods;
    return SQLITE_OK;
}

// Everything but opening is the platform's own.
int vfsDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return gReal->xDelete(gReal, name, syncDir);
}
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return gReal->xAccess(gReal, name, flags, out);
}
int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return gReal->xFullPathname(gReal, name, size, out);
}
void* vfsDlOpen(sqlite3_vfs*, const char* name) {
    return gReal->xDlOpen(gReal, name);
}
void vfsDlError(sqlite3_vfs*, int size, char* out) {
    gReal->xDlError(gReal, size, out);
}
void (*vfsDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return gReal->xDlSym(gReal, handle, symbol);
}
void vfsDlClose(sqlite3_vfs*, void* handle) {
    gReal->xDlClose(gReal, handle);
}
int vfsRandomness(sqlite3_vfs*, int size, char* out) {
    return gReal->xRandomness(gReal, size, out);
}
int vfsSleep(sqlite3_vfs*, int micros) {
    return gReal->xSleep(gReal, micros);
}
int vfsCurrentTime(sqlite3_vfs*, double* out) {
    return gReal->xCurrentTime(gReal, out);
}
int vfsGetLastError(sqlite3_vfs*, int size, char* out) {
    return gReal->xGetLastError(gReal, size, out);
}
int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return gReal->xCurrentTimeInt64(gReal, out);
}

}  // namespace

// Registers the wrapper as SQLite's default VFS, so only connections opened afterwards use it. If
// SQLite has no default VFS, nothing is registered.
void installWalWriteBuffer() {
    static sqlite3_vfs vfs;
    gReal = sqlite3_vfs_find(nullptr);
    if (gReal == nullptr)
        return;
    // Version 2 covers xCurrentTimeInt64; the version-3 system-call members stay null in this
    // static object.
    vfs.iVersion = 2;
    // Each file slot holds a LogFile followed by the platform's own file object.
    vfs.szOsFile = static_cast<int>(sizeof(LogFile)) + gReal->szOsFile;
    vfs.mxPathname = gReal->mxPathname;
    vfs.zName = "melodrome-log-buffer";
    vfs.xOpen = openFile;
    vfs.xDelete = vfsDelete;
    vfs.xAccess = vfsAccess;
    vfs.xFullPathname = vfsFullPathname;
    vfs.xDlOpen = vfsDlOpen;
    vfs.xDlError = vfsDlError;
    vfs.xDlSym = vfsDlSym;
    vfs.xDlClose = vfsDlClose;
    vfs.xRandomness = vfsRandomness;
    vfs.xSleep = vfsSleep;
    vfs.xCurrentTime = vfsCurrentTime;
    vfs.xGetLastError = vfsGetLastError;
    vfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    // The second argument, 1, makes this VFS the default.
    sqlite3_vfs_register(&vfs, 1);
}

}  // namespace platform::dao
