#pragma once
// Files opened by number, with the platform's modes, access and lock clauses. Each open holds a
// ShareLock, so the share modes hold against every other opener, in this process or another,
// and a file open here cannot be copied, deleted or renamed.
//
// Positions are 1-based as on the platform; Random files count in records of the record length
// (128 when none is given). Text is written in the ANSI code page (Windows-1252) with CR LF line
// ends; lines are read as UTF-8 when valid, else Windows-1252, and end as line_ends.h says.
//
// Errors: 52 a file number outside 1..511 or not open, 55 a number in use or a file already open
// for sequential output in this process, 53 Input of a missing file, 54 an operation the mode
// does not allow, 62 reading past the end, 70 a share mode or a lock held elsewhere, 75 a
// read-only file opened for writing, or reading (writing) a file opened without read (write)
// access; host failures as in host_errors.h.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace platform::files {

enum class OpenMode { Input, Output, Append, Random, Binary };
enum class OpenAccess { Default, Read, Write, ReadWrite };
enum class OpenLock { Default, Shared, LockRead, LockWrite, LockReadWrite };

// FreeFile: the lowest unused number, 1..255 (range 0) or 256..511 (range 1). 67 when none.
int FreeFile(int range = 0);

// Open path For mode [Access access] [lock] As #fileNumber [Len = recordLength].
// Input opens an existing file; Output empties or creates; Append creates and writes at the end;
// Random and Binary create, and without an access clause try Read Write, then Read, then Write.
// Without a lock clause the file is shared, except Output and Append, which deny other writers.
void Open(const QString& path, OpenMode mode, int fileNumber,
          OpenAccess access = OpenAccess::Default, OpenLock lock = OpenLock::Default,
          int recordLength = 0);
// Close #fileNumber; Close with no number (Reset) closes every file.
void Close(int fileNumber);
void Close();

// Line Input #: the next line without its end. 62 at the end of the file.
QString LineInput(int fileNumber);
// Input(count, #): count bytes from the current position, decoded as text. 62 past the end.
QString Input(std::int64_t count, int fileNumber);
// Print #fileNumber, text;  (no line end) and Print #fileNumber, text  (CR LF after it).
void Print(int fileNumber, const QString& text);
void PrintLine(int fileNumber, const QString& text);

// Get #, position, bytes: reads up to count bytes at position (0: the current one; a record
// number in Random mode, where count defaults to the record length). Fewer bytes at the end
// of the file, and EOF becomes true.
QByteArray Get(int fileNumber, std::int64_t position, std::int64_t count);
// Put #, position, bytes: writes at position (0: the current one; a record number in Random
// mode, 59 when bytes exceed the record length).
void Put(int fileNumber, std::int64_t position, const QByteArray& bytes);

// Seek(#): the position of the next read or write (a record number in Random mode).
std::int64_t Seek(int fileNumber);
// Seek #, position. 63 for a position below 1.
void Seek(int fileNumber, std::int64_t position);
// EOF(#) (named Eof: EOF is a macro of the C library): sequential files at their end; Random
// and Binary after a Get that met the end.
bool Eof(int fileNumber);
// LOF: the file's length in bytes.
std::int64_t LOF(int fileNumber);
// Loc: Binary the last byte position read or written, Random the last record number, sequential
// the current byte position divided by 128.
std::int64_t Loc(int fileNumber);

// Lock # / Unlock #: a range of records (Random) or bytes (Binary), first..last inclusive and
// 1-based; first = 0 means the whole file. 70 when another opener holds part of the range.
void Lock(int fileNumber, std::int64_t first = 0, std::int64_t last = 0);
void Unlock(int fileNumber, std::int64_t first = 0, std::int64_t last = 0);

// The host path of an open file number (52 when not open).
QString openFileHostPath(int fileNumber);

}  // namespace platform::files
