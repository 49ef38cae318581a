/*
 * Keeps one process-wide table from file numbers to open host files, and runs the numbered-file
 * statements on it. Open checks the number, mode, access and record length, then takes a
 * ShareLock, opens the host descriptor and registers an OpenFile. Every later statement finds its
 * file through fileOf, which raises BadFileNameOrNumber for a number that is not in the table.
 * Each OpenFile has one 0-based position that all its reads and writes share, and a read-ahead
 * buffer that only the sequential readers fill and that every write drops. Close erases the entry,
 * which destroys the OpenFile along with its descriptor and share lock objects.
 */
#include "platform/files/file_numbers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>

#include "platform/files/file_system.h"
#include "platform/files/host_errors.h"
#include "platform/files/line_ends.h"
#include "platform/files/paths.h"
#include "platform/files/regular_file.h"
#include "platform/files/share_lock.h"
#include "platform/files/unique_fd.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text_encoding.h"

namespace platform::files {

namespace {

// The highest file number that Open accepts and FreeFile searches; numbers start at 1.
constexpr int kMaxFileNumber = 511;
// Record length used when Open is given 0, so Random positions then count in 128-byte records.
constexpr int kDefaultRecordLength = 128;
// Bytes that fill reads per pread; a line longer than this spans several fills.
constexpr qsizetype kReadAhead = 64 * 1024;
// Byte count (2^40) that lockRange gives to mean the whole file.
constexpr std::uint64_t kWholeFile = std::uint64_t{1} << 40;

bool hasRead(Access a) {
    return a == Access::Read || a == Access::ReadWrite;
}
bool hasWrite(Access a) {
    return a == Access::Write || a == Access::ReadWrite;
}
// Output and Append: the modes that deny other writers by default and exclude any other open of
// the same file in this process.
bool isSequentialOutput(OpenMode m) {
    return m == OpenMode::Output || m == OpenMode::Append;
}

// State of one open file number, owned by the table; device and inode identify the host file, so a
// second open of it under another path is recognised.
struct OpenFile {
    QString hostPath;
    dev_t device = 0;
    ino_t inode = 0;
    OpenMode mode = OpenMode::Input;
    Access access = Access::Read;
    int recordLength = 0;
    UniqueFd fd;
    std::unique_ptr<ShareLock> share;
    std::int64_t pos = 0;  // 0-based offset of the next read or write
    // Set by a Get that returned fewer bytes than asked; Eof reports it for Random and Binary, and
    // Seek clears it.
    bool getMetEnd = false;
    // Read-ahead for sequential reading: bytes of the file from bufferStart on.
    QByteArray buffer;
    // File offset of buffer[0]; the buffer describes only [bufferStart, bufferStart +
    // buffer.size()).
    std::int64_t bufferStart = 0;
    LineEnds lineEnds = LineEnds::Undecided;  // settled by the first Line Input

    // Makes the buffer cover offset; false when the file ends before it.
    bool fill(std::int64_t offset) {
        // Offset already buffered: no read. With bufferStart 0 and 65536 bytes held, offsets
        // 0..65535 hit.
        if (offset >= bufferStart && offset < bufferStart + buffer.size()) {
            return true;
        }
        // Otherwise the buffer is refilled starting exactly at offset, not at an aligned block, so
        // the wanted byte is always buffer[0].
        buffer.resize(kReadAhead);
        ssize_t got = -1;
        // EINTR retries the read; any other failure empties the buffer before raising, so a stale
        // range is never served afterwards.
        do {
            got = ::pread(fd.get(), buffer.data(), static_cast<size_t>(kReadAhead), offset);
        } while (got < 0 && errno == EINTR);
        if (got < 0) {
            buffer.clear();
            raiseHostError(errno, hostPath);
        }
        // A short read near the end leaves a shorter buffer; got 0 means offset is at or past the
        // end, and fill returns false.
        buffer.resize(got);
        bufferStart = offset;
        return got > 0;
    }

    // Writes all of bytes at offset with pwrite, looping over partial writes; the descriptor's own
    // offset is never used, so pos alone tracks the position.
    void write(const QByteArray& bytes, std::int64_t offset) {
        // The read-ahead is dropped first, since the bytes written may overlap what it holds.
        buffer.clear();
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t put = ::pwrite(fd.get(), bytes.constData() + done,
                                         static_cast<size_t>(bytes.size() - done), offset + done);
            if (put < 0) {
                if (errno == EINTR) {
                    // Interrupted: the same remainder is written again.
                    continue;
                }
                raiseHostError(errno, hostPath);
            }
            done += put;
        }
    }

    // Length from fstat at each call, so writes by other openers are counted.
    std::int64_t size() const {
        struct stat st {};
        if (::fstat(fd.get(), &st) != 0) {
            raiseHostError(errno, hostPath);
        }
        return st.st_size;
    }
};

// The table of every open file number of the process, ordered by number; erasing an entry destroys
// its OpenFile.
std::map<int, std::unique_ptr<OpenFile>>& table() {
    static std::map<int, std::unique_ptr<OpenFile>> files;
    return files;
}

OpenFile& fileOf(int fileNumber) {
    const auto it = table().find(fileNumber);
    if (it == table().end()) {
        raiseError(err::BadFileNameOrNumber);
    }
    return *it->second;
}

// Raises BadFileMode unless the file's mode is one of modes.
void requireMode(const OpenFile& f, std::initializer_list<OpenMode> modes) {
    if (std::find(modes.begin(), modes.end(), f.mode) == modes.end()) {
        raiseError(err::BadFileMode);
    }
}

// The access of an open: the stated one, or the mode's default.
Access accessOf(OpenMode mode, OpenAccess stated) {
    switch (stated) {
        case OpenAccess::Read:
            return Access::Read;
        case OpenAccess::Write:
            return Access::Write;
        case OpenAccess::ReadWrite:
            return Access::ReadWrite;
        case OpenAccess::Default:
            break;
    }
    // No access clause: Input reads, Output and Append write, and any other mode reads and writes.
    switch (mode) {
        case OpenMode::Input:
            return Access::Read;
        case OpenMode::Output:
        case OpenMode::Append:
            return Access::Write;
        default:
            return Access::ReadWrite;
    }
}

// Input takes only Read, Output only Write, and Append anything but Read; Random and Binary take
// every access clause.
void checkCombination(OpenMode mode, OpenAccess access) {
    const bool bad =
        (mode == OpenMode::Input && access != OpenAccess::Default && access != OpenAccess::Read) ||
        (mode == OpenMode::Output && access != OpenAccess::Default &&
         access != OpenAccess::Write) ||
        (mode == OpenMode::Append && access == OpenAccess::Read);
    if (bad) {
        raiseError(err::BadFileMode);
    }
}

// Maps the lock clause to what other openers are refused; without one, Output and Append refuse
// writers and the other modes refuse nothing.
Deny denyOf(OpenMode mode, OpenLock lock) {
    switch (lock) {
        case OpenLock::Shared:
            return Deny::None;
        case OpenLock::LockRead:
            return Deny::Read;
        case OpenLock::LockWrite:
            return Deny::Write;
        case OpenLock::LockReadWrite:
            return Deny::ReadWrite;
        case OpenLock::Default:
            break;
    }
    return isSequentialOutput(mode) ? Deny::Write : Deny::None;
}

// Sequential output shares the file with no other open of this process.
void checkOpenInProcess(const struct stat& st, OpenMode mode) {
    // Compares device and inode, so the same file under another path or link is caught; two opens
    // that are neither Output nor Append may share a file.
    for (const auto& [number, other] : table()) {
        if (other->device == st.st_dev && other->inode == st.st_ino &&
            (isSequentialOutput(mode) || isSequentialOutput(other->mode))) {
            raiseError(err::FileAlreadyOpen);
        }
    }
}

// O_CLOEXEC keeps the descriptor out of child processes; there is no O_TRUNC, because Output
// empties the file only after the share lock is held.
int openFlags(Access access, bool create) {
    int flags = O_CLOEXEC;
    flags |= access == Access::Read ? O_RDONLY : access == Access::Write ? O_WRONLY : O_RDWR;
    return create ? flags | O_CREAT : flags;
}

// A created file asks for mode 0666, which the umask narrows.
UniqueFd openHost(const QString& host, Access access, bool create) {
    return openRegularFile(host, openFlags(access, create), 0666);
}

// Random and Binary without an access clause: Read Write, else Read, else Write.
Access fallbackAccess(const QString& host) {
    struct stat st {};
    if (::stat(QFile::encodeName(host).constData(), &st) != 0) {
        return Access::ReadWrite;  // created below
    }
    // A file this process may not write opens for reading only, instead of failing.
    if (isReadOnlyHostFile(host)) {
        return Access::Read;
    }
    // Writable but not readable: write only.
    if (::access(QFile::encodeName(host).constData(), R_OK) != 0) {
        return Access::Write;
    }
    return Access::ReadWrite;
}

// Turns a 1-based position into a 0-based byte offset, 0 keeping the current one. Random with
// length 128: position 3 gives 256; Binary position 3 gives 2.
std::int64_t offsetOf(const OpenFile& f, std::int64_t position) {
    if (position < 0) {
        raiseError(err::BadRecordNumber);
    }
    if (position == 0) {
        return f.pos;
    }
    return f.mode == OpenMode::Random ? (position - 1) * f.recordLength : position - 1;
}

}  // namespace

// Returns the first number of the range that is not in the table: with 1 and 2 open, range 0 gives
// 3.
int FreeFile(int range) {
    if (range != 0 && range != 1) {
        raiseError(err::InvalidProcedureCall);
    }
    const int first = range == 0 ? 1 : 256;
    const int last = range == 0 ? 255 : kMaxFileNumber;
    for (int n = first; n <= last; ++n) {
        if (!table().contains(n)) {
            return n;
        }
    }
    // Every number of the range is in use.
    raiseError(err::TooManyFiles);
}

void Open(const QString& path, OpenMode mode, int fileNumber, OpenAccess access, OpenLock lock,
          int recordLength) {
    // These argument checks come before anything touches the host, so a rejected number,
    // combination or length creates nothing.
    if (fileNumber < 1 || fileNumber > kMaxFileNumber) {
        raiseError(err::BadFileNameOrNumber);
    }
    if (table().contains(fileNumber)) {
        raiseError(err::FileAlreadyOpen);
    }
    checkCombination(mode, access);
    // Record lengths 0..32767; 0 chooses the default.
    if (recordLength < 0 || recordLength > 32767) {
        raiseError(err::BadRecordLength);
    }
    auto f = std::make_unique<OpenFile>();
    f->hostPath = toHostPath(path);
    f->mode = mode;
    f->recordLength = recordLength > 0 ? recordLength : kDefaultRecordLength;
    const bool randomOrBinary = mode == OpenMode::Random || mode == OpenMode::Binary;
    // Only Random and Binary without an access clause look at the host file; a read-only file then
    // opens for Read instead of failing.
    f->access = randomOrBinary && access == OpenAccess::Default ? fallbackAccess(f->hostPath)
                                                                : accessOf(mode, access);

    struct stat st {};
    // Whether the file existed decides both the checks below and whether it is opened before or
    // after the share lock.
    const bool existed = ::stat(QFile::encodeName(f->hostPath).constData(), &st) == 0;
    if (existed) {
        // A FIFO or device would block the open or the reads: only files are opened.
        if (!S_ISREG(st.st_mode)) {
            raiseError(err::PathFileAccessError);
        }
        // An access that writes to a read-only file fails here, before any open.
        if (hasWrite(f->access) && isReadOnlyHostFile(f->hostPath)) {
            raiseError(err::PathFileAccessError);
        }
        checkOpenInProcess(st, mode);
    }
    // The share mode is claimed before the file is opened or changed: an Output open must not
    // empty a file that another opener denies to writers, and a file that the database engine
    // holds must not be opened here at all (closing any descriptor of it would drop SQLite's
    // locks). Only a new file is created first, since a share mode needs an existing file.
    const bool create = mode != OpenMode::Input && hasWrite(f->access);
    // A missing file is opened first, with O_CREAT where create allows, so the share lock has a
    // file to lock.
    if (!existed) {
        f->fd = openHost(f->hostPath, f->access, create);
    }
    f->share = std::make_unique<ShareLock>(f->hostPath, f->access, denyOf(mode, lock));
    // An existing file is opened only now, after its share mode has been granted.
    if (!f->fd.valid()) {
        f->fd = openHost(f->hostPath, f->access, create);
    }
    // Device and inode come from the open descriptor, not the earlier stat, so they name the file
    // actually opened, a file created above included.
    if (::fstat(f->fd.get(), &st) != 0) {
        raiseHostError(errno, f->hostPath);
    }
    f->device = st.st_dev;
    f->inode = st.st_ino;
    if (mode == OpenMode::Output && ::ftruncate(f->fd.get(), 0) != 0) {
        raiseHostError(errno, f->hostPath);
    }
    // Append starts at the current end; each Print then moves pos on from there.
    if (mode == OpenMode::Append) {
        f->pos = st.st_size;
    }
    // Registered only after every step succeeded; a raise earlier destroys f, with its descriptor
    // and lock objects, and the number stays free.
    table().emplace(fileNumber, std::move(f));
}

// A number that is not open is ignored.
void Close(int fileNumber) {
    table().erase(fileNumber);
}

void Close() {
    table().clear();
}

namespace {
// The text of a line that ended at a break: under LF ends a CR LF is one end too.
QByteArrayView lineBefore(const char* begin, const char* stop, LineEnds ends) {
    // Under LF ends, the bytes "ab\r" before the break give "ab".
    if (ends == LineEnds::Lf && stop != begin && stop[-1] == '\r') {
        --stop;
    }
    return QByteArrayView(begin, stop - begin);
}
}  // namespace

// Reads at the shared pos through the read-ahead buffer and leaves pos just past the line's end,
// so the next Line Input or Input starts on the next line.
QString LineInput(int fileNumber) {
    OpenFile& f = fileOf(fileNumber);
    requireMode(f, {OpenMode::Input, OpenMode::Binary});
    if (!hasRead(f.access)) {
        raiseError(err::PathFileAccessError);
    }
    // No byte at pos: the file is at its end.
    if (!f.fill(f.pos)) {
        raiseError(err::InputPastEndOfFile);
    }
    // The style of line ends is chosen once per open, from the bytes at the first Line Input, and
    // kept for every later line.
    if (f.lineEnds == LineEnds::Undecided) {
        f.lineEnds = lineEndsOf(QByteArrayView(f.buffer).sliced(f.pos - f.bufferStart));
    }
    const LineEnds ends = f.lineEnds;
    // A line that ends inside the buffer is decoded from there, without a copy; a CR at the
    // buffer's end waits for the next block to see whether an LF follows.
    {
        const char* begin = f.buffer.constData() + (f.pos - f.bufferStart);
        const char* end = f.buffer.constData() + f.buffer.size();
        const char* stop = lineBreak(begin, end, ends);
        // Fast path: a break before the buffer's end, and under CR ends not its last byte, so
        // stop[1] can be read.
        if (stop != end && (ends == LineEnds::Lf || stop + 1 != end)) {
            // Moves past the text and its end: one byte, or two for CR LF under CR ends. Pos 0 in
            // "ab\r\nc" under CR ends: stop is at 2 and pos becomes 4.
            f.pos += stop - begin + (ends == LineEnds::Cr && stop[1] == '\n' ? 2 : 1);
            return platform::decodeText(lineBefore(begin, stop, ends));
        }
    }
    // Slow path: the line is gathered across refills of the buffer.
    QByteArray line;
    while (f.fill(f.pos)) {
        const char* begin = f.buffer.constData() + (f.pos - f.bufferStart);
        const char* end = f.buffer.constData() + f.buffer.size();
        const char* stop = lineBreak(begin, end, ends);
        line.append(begin, stop - begin);
        f.pos += stop - begin;
        // No break in this block: all of it was taken, and the next block is read from the new
        // pos.
        if (stop == end) {
            continue;
        }
        // Skips the one-byte break.
        ++f.pos;
        // Under LF ends, a CR LF split across two blocks leaves the CR in line; it is dropped
        // here.
        if (ends == LineEnds::Lf && line.endsWith('\r')) {
            line.chop(1);
        }
        // Under CR ends, an LF right after the CR is part of the same line end, even when it lies
        // in the next block.
        if (ends == LineEnds::Cr && f.fill(f.pos) && f.buffer.at(f.pos - f.bufferStart) == '\n') {
            ++f.pos;
        }
        break;
    }
    // The loop also ends when the file ends without a break; the last line is then returned as it
    // stands.
    return platform::decodeText(line);
}

QString Input(std::int64_t count, int fileNumber) {
    OpenFile& f = fileOf(fileNumber);
    requireMode(f, {OpenMode::Input, OpenMode::Binary});
    if (!hasRead(f.access)) {
        raiseError(err::PathFileAccessError);
    }
    if (count < 0) {
        raiseError(err::InvalidProcedureCall);
    }
    // The whole count is checked before anything is read, so an overlong request raises with pos
    // unchanged: pos 10, count 5, size 12 gives 15 > 12.
    if (f.pos + count > f.size()) {
        raiseError(err::InputPastEndOfFile);
    }
    QByteArray bytes;
    bytes.reserve(count);
    while (bytes.size() < count && f.fill(f.pos)) {
        const qsizetype available = f.bufferStart + f.buffer.size() - f.pos;
        const qsizetype take = std::min<std::int64_t>(available, count - bytes.size());
        bytes.append(f.buffer.constData() + (f.pos - f.bufferStart), take);
        f.pos += take;
    }
    // Reached when the file shrank after the size check.
    if (bytes.size() < count) {
        raiseError(err::InputPastEndOfFile);
    }
    return platform::decodeText(bytes);
}

void Print(int fileNumber, const QString& text) {
    OpenFile& f = fileOf(fileNumber);
    requireMode(f, {OpenMode::Output, OpenMode::Append});
    // Pos moves by the encoded byte count, not the character count.
    const QByteArray bytes = platform::toAnsi(text);
    f.write(bytes, f.pos);
    f.pos += bytes.size();
}

void PrintLine(int fileNumber, const QString& text) {
    // CR LF is appended, whatever line ends the host uses.
    Print(fileNumber, text + QStringLiteral("\r\n"));
}

// Reads from the descriptor at the offset, bypassing the read-ahead buffer.
QByteArray Get(int fileNumber, std::int64_t position, std::int64_t count) {
    OpenFile& f = fileOf(fileNumber);
    requireMode(f, {OpenMode::Random, OpenMode::Binary});
    if (!hasRead(f.access)) {
        raiseError(err::PathFileAccessError);
    }
    const std::int64_t offset = offsetOf(f, position);
    // A count of 0 or less means one record in Random mode and nothing in Binary.
    if (count <= 0) {
        count = f.mode == OpenMode::Random ? f.recordLength : 0;
    }
    QByteArray bytes(count, Qt::Uninitialized);
    qsizetype done = 0;
    // Loops over short reads; a read of 0 is the end of the file.
    while (done < count) {
        const ssize_t got = ::pread(f.fd.get(), bytes.data() + done,
                                    static_cast<size_t>(count - done), offset + done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            raiseHostError(errno, f.hostPath);
        }
        if (got == 0) {
            break;
        }
        done += got;
    }
    bytes.resize(done);
    // Record length 128 with 50 bytes left: 50 bytes come back and EOF becomes true.
    f.getMetEnd = done < count;
    // Random moves pos by a whole record and Binary by the count asked for, even when fewer bytes
    // came back.
    f.pos = offset + (f.mode == OpenMode::Random ? f.recordLength : count);
    return bytes;
}

void Put(int fileNumber, std::int64_t position, const QByteArray& bytes) {
    OpenFile& f = fileOf(fileNumber);
    requireMode(f, {OpenMode::Random, OpenMode::Binary});
    if (!hasWrite(f.access)) {
        raiseError(err::PathFileAccessError);
    }
    // A shorter record is written as it is, but pos still moves on by a whole record.
    if (f.mode == OpenMode::Random && bytes.size() > f.recordLength) {
        raiseError(err::BadRecordLength);
    }
    const std::int64_t offset = offsetOf(f, position);
    f.write(bytes, offset);
    f.pos = offset + (f.mode == OpenMode::Random ? f.recordLength : bytes.size());
}

std::int64_t Seek(int fileNumber) {
    const OpenFile& f = fileOf(fileNumber);
    // Pos shown 1-based: Random pos 256 with length 128 is record 3; Binary pos 0 is 1.
    return f.mode == OpenMode::Random ? f.pos / f.recordLength + 1 : f.pos + 1;
}

void Seek(int fileNumber, std::int64_t position) {
    OpenFile& f = fileOf(fileNumber);
    // Positions below 1 are rejected here, so offsetOf always computes a new offset instead of
    // keeping pos.
    if (position < 1) {
        raiseError(err::BadRecordNumber);
    }
    f.pos = offsetOf(f, position);
    // A new position forgets a short Get made earlier.
    f.getMetEnd = false;
}

bool Eof(int fileNumber) {
    OpenFile& f = fileOf(fileNumber);
    // Input is at its end when fill finds no byte at pos; Output and Append compare pos with the
    // current size.
    if (f.mode == OpenMode::Random || f.mode == OpenMode::Binary) {
        return f.getMetEnd;
    }
    if (f.mode == OpenMode::Input) {
        return !f.fill(f.pos);
    }
    return f.pos >= f.size();
}

std::int64_t LOF(int fileNumber) {
    return fileOf(fileNumber).size();
}

std::int64_t Loc(int fileNumber) {
    const OpenFile& f = fileOf(fileNumber);
    switch (f.mode) {
        case OpenMode::Random:
            // Random pos 384 with length 128 gives 3; a sequential pos of 300 gives 2.
            return f.pos / f.recordLength;
        case OpenMode::Binary:
            return f.pos;
        default:
            return f.pos / 128;
    }
}

namespace {

// The byte range of a Lock or Unlock statement: records in Random mode, bytes in Binary mode,
// the whole file for sequential files and when no range is given.
std::pair<std::uint64_t, std::uint64_t> lockRange(const OpenFile& f, std::int64_t first,
                                                  std::int64_t last) {
    // First 0, or a sequential mode, covers bytes 0 up to kWholeFile.
    if (first == 0 || (f.mode != OpenMode::Random && f.mode != OpenMode::Binary)) {
        return {0, kWholeFile};
    }
    // A single record or byte when last is omitted.
    if (last == 0) {
        last = first;
    }
    if (first < 1 || last < first) {
        raiseError(err::BadRecordNumber);
    }
    const std::int64_t unit = f.mode == OpenMode::Random ? f.recordLength : 1;
    // Start and length in bytes: Random length 128, records 2..3 give start 128 and count 256.
    return {static_cast<std::uint64_t>((first - 1) * unit),
            static_cast<std::uint64_t>((last - first + 1) * unit)};
}

}  // namespace

void Lock(int fileNumber, std::int64_t first, std::int64_t last) {
    OpenFile& f = fileOf(fileNumber);
    const auto [start, count] = lockRange(f, first, last);
    // The range is asked of this open's ShareLock; a refusal raises PermissionDenied.
    if (!f.share->tryLockRange(start, count)) {
        raiseError(err::PermissionDenied);
    }
}

void Unlock(int fileNumber, std::int64_t first, std::int64_t last) {
    OpenFile& f = fileOf(fileNumber);
    // Computes the range exactly as Lock does, so equal arguments name the same bytes.
    const auto [start, count] = lockRange(f, first, last);
    f.share->unlockRange(start, count);
}

QString openFileHostPath(int fileNumber) {
    return fileOf(fileNumber).hostPath;
}

}  // namespace platform::files
