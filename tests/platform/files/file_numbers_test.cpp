// Conformance of files opened by number: modes, access and lock clauses, line reading, text
// encoding, positions, record and byte locks.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QFileInfo>

#include "platform/files/file_numbers.h"
#include "platform/files/file_system.h"
#include "tests/platform/files/files_fixture.h"
#include "tests/platform/files/held_elsewhere.h"

using namespace platform::files;
using files_test::errorOf;
using files_test::readHost;

namespace {

// Close without a number runs after every test. This keeps the numbers a test opened from being in
// use in the next one, which the FreeFile expectations in OpenErrors depend on.
class FileNumberTest : public files_test::FilesTest {
  protected:
    void TearDown() override { Close(); }
};

struct OpenSpec {
    OpenMode mode;
    OpenAccess access;
    OpenLock lock;
};

// Both opens target the same file, as numbers 1 and 2 in this one process. error is the code
// errorOf reports for the second open, or 0 when that open succeeds.
struct TwiceCase {
    const char* name;
    OpenSpec first;
    OpenSpec second;
    int error;  // of the second open
};

class OpenTwice : public FileNumberTest, public ::testing::WithParamInterface<TwiceCase> {};

// These shorthands leave access and lock at Default, so only the mode distinguishes them.
constexpr OpenSpec kInput{OpenMode::Input, OpenAccess::Default, OpenLock::Default};
constexpr OpenSpec kOutput{OpenMode::Output, OpenAccess::Default, OpenLock::Default};
constexpr OpenSpec kAppend{OpenMode::Append, OpenAccess::Default, OpenLock::Default};
constexpr OpenSpec kBinary{OpenMode::Binary, OpenAccess::Default, OpenLock::Default};
constexpr OpenSpec kRandom{OpenMode::Random, OpenAccess::Default, OpenLock::Default};

}  // namespace

// The file is created beforehand, so Input opens find it and only the clash between the two opens
// decides the outcome.
TEST_P(OpenTwice, SecondOpenInThisProcess) {
    const TwiceCase& c = GetParam();
    const QString path = makeFile("data.txt", "line\r\n");
    Open(path, c.first.mode, 1, c.first.access, c.first.lock);
    EXPECT_EQ(errorOf([&] { Open(path, c.second.mode, 2, c.second.access, c.second.lock); }),
              c.error);
}

// Input beside Input succeeds, and Binary beside Binary or Random succeeds. Output or Append
// beside any open raises 55. Any open beside LockReadWrite raises 70. LockWrite admits a reader
// but refuses a Write opener. The last row shows a lock clause is refused when another opener
// already holds the file, even one without a lock.
INSTANTIATE_TEST_SUITE_P(
    Table, OpenTwice,
    ::testing::Values(TwiceCase{"InputTwice", kInput, kInput, 0},
                      TwiceCase{"OutputTwice", kOutput, kOutput, 55},
                      TwiceCase{"InputWhileOpenForOutput", kOutput, kInput, 55},
                      TwiceCase{"AppendWhileOpenForInput", kInput, kAppend, 55},
                      TwiceCase{"BinaryTwice", kBinary, kBinary, 0},
                      TwiceCase{"RandomBesideBinary", kRandom, kBinary, 0},
                      TwiceCase{"LockReadWriteRefusesAnyOther",
                                {OpenMode::Binary, OpenAccess::ReadWrite, OpenLock::LockReadWrite},
                                kInput,
                                70},
                      TwiceCase{"LockWriteAdmitsAReader",
                                {OpenMode::Binary, OpenAccess::Read, OpenLock::LockWrite},
                                kInput,
                                0},
                      TwiceCase{"LockWriteRefusesAWriter",
                                {OpenMode::Binary, OpenAccess::Read, OpenLock::LockWrite},
                                {OpenMode::Binary, OpenAccess::Write, OpenLock::Shared},
                                70},
                      TwiceCase{"LockReadRefusesAReader",
                                {OpenMode::Random, OpenAccess::Write, OpenLock::LockRead},
                                kInput,
                                70},
                      TwiceCase{"CannotLockWhatAnotherOpenerDoes",
                                kBinary,
                                {OpenMode::Binary, OpenAccess::Read, OpenLock::LockWrite},
                                70}),
    [](const auto& info) { return std::string(info.param.name); });

// Numbers 0 and 512 raise 52, the same code as LineInput on number 7, which is not in use. Input
// with Write access raises 54. FreeFile() returns 2 while 1 is taken and 1 again after Close(1).
// FreeFile(1) answers from a second range, here starting at 256.
TEST_F(FileNumberTest, OpenErrors) {
    EXPECT_EQ(errorOf([&] { Open(win("missing.txt"), OpenMode::Input, 1); }), 53);
    EXPECT_EQ(errorOf([&] { Open(win("missing.txt"), OpenMode::Binary, 1, OpenAccess::Read); }),
              53);
    EXPECT_EQ(errorOf([&] { Open(win("x.txt"), OpenMode::Output, 0); }), 52);
    EXPECT_EQ(errorOf([&] { Open(win("x.txt"), OpenMode::Output, 512); }), 52);
    EXPECT_EQ(errorOf([&] { Open(win("x.txt"), OpenMode::Input, 1, OpenAccess::Write); }), 54);
    Open(win("x.txt"), OpenMode::Output, 1);
    EXPECT_TRUE(QFileInfo::exists(host("x.txt"))) << "Output creates";
    EXPECT_EQ(errorOf([&] { Open(win("y.txt"), OpenMode::Output, 1); }), 55)
        << "the number is in use";
    EXPECT_EQ(FreeFile(), 2);
    EXPECT_EQ(FreeFile(1), 256);
    Close(1);
    EXPECT_EQ(FreeFile(), 1);
    EXPECT_EQ(errorOf([] { Close(7); }), 0) << "closing a number not in use does nothing";
    EXPECT_EQ(errorOf([] { LineInput(7); }), 52);
}

// A FIFO (as an import's text file) would block the open or the first read for ever: every
// mode refuses it at once.
TEST_F(FileNumberTest, AFifoIsRefusedWithoutWaiting) {
    // Every mode raises 75 without blocking. FreeFile still returning 1 shows that no failed open
    // kept the number.
    ASSERT_EQ(::mkfifo(QFile::encodeName(host("lines.txt")).constData(), 0600), 0);
    for (const OpenMode mode :
         {OpenMode::Input, OpenMode::Output, OpenMode::Append, OpenMode::Binary}) {
        EXPECT_EQ(errorOf([&] { Open(win("lines.txt"), mode, 1); }), 75);
    }
    EXPECT_EQ(FreeFile(), 1);
}

// Output and an explicit Write access both raise 75. Binary with default access falls back to
// read, so Get works, Put raises 75, and the file keeps its bytes.
TEST_F(FileNumberTest, ReadOnlyFiles) {
    makeFile("ro.dat", "abc");
    QFile::setPermissions(host("ro.dat"), QFile::ReadOwner);
    EXPECT_EQ(errorOf([&] { Open(win("ro.dat"), OpenMode::Output, 1); }), 75);
    EXPECT_EQ(errorOf([&] { Open(win("ro.dat"), OpenMode::Binary, 1, OpenAccess::Write); }), 75);
    Open(win("ro.dat"), OpenMode::Binary, 1);  // falls back to Read
    EXPECT_EQ(Get(1, 1, 3), "abc");
    EXPECT_EQ(errorOf([] { Put(1, 1, "x"); }), 75);
    EXPECT_EQ(readHost(host("ro.dat")), "abc");
}

// Output discards "previous content". PrintLine adds CR LF and Print adds nothing. Text is written
// as Windows-1252: ö is F6, ß is DF, € is 80. "日" has no such byte and is written as "?". Append
// continues right after "no end" with no line break in between.
TEST_F(FileNumberTest, OutputEmptiesAppendAddsBothWriteAnsiWithCrLf) {
    makeFile("out.txt", "previous content");
    Open(win("out.txt"), OpenMode::Output, 1);
    PrintLine(1, QStringLiteral("Größe €5"));
    Print(1, QStringLiteral("no end"));
    Close(1);
    EXPECT_EQ(readHost(host("out.txt")),
              "Gr\xF6\xDF"
              "e \x80"
              "5\r\nno end");
    Open(win("out.txt"), OpenMode::Append, 1);
    PrintLine(1, QStringLiteral("日"));
    Close(1);
    EXPECT_EQ(readHost(host("out.txt")),
              "Gr\xF6\xDF"
              "e \x80"
              "5\r\nno end?\r\n");
}

// 65535 x's put the CR at the last byte of the first 64 KiB block and its LF at the first byte of
// the next. The line must still end there, with the LF consumed. Because a CR occurs in the first
// block, only CR or CR LF end lines: "three\nfour\n" keeps its LFs. The unterminated "five" is the
// last line, and a further LineInput raises 62.
TEST_F(FileNumberTest, WithACrInTheFirstBlockLinesEndAtCrOrCrLfOnly) {
    // The CR LF of the first line straddles the read-ahead of 64 KiB.
    const QByteArray longLine(64 * 1024 - 1, 'x');
    makeFile("in.txt", longLine + "\r\none\r\n\r\ntwo\rthree\nfour\n\rfive");
    Open(win("in.txt"), OpenMode::Input, 1);
    EXPECT_EQ(LineInput(1), QString::fromLatin1(longLine));
    QStringList lines;
    while (!Eof(1)) {
        lines.append(LineInput(1));
    }
    EXPECT_EQ(lines, (QStringList{"one", "", "two", "three\nfour\n", "five"}));
    EXPECT_EQ(errorOf([] { LineInput(1); }), 62);
}

// Each case reopens number 1 after the Close at its end. In the second case the first block is
// 65536 'a's with no CR, so LF ends lines. There a CR LF counts as one end, while a lone CR stays
// inside "c\rd". In the third case a CR anywhere in the first block switches to CR ends, so the
// LFs stay in the text.
TEST_F(FileNumberTest, TheFirstBlockReadDecidesTheLineEnds) {
    const QByteArray firstBlock(64 * 1024, 'a');
    struct Case {
        const char* name;
        QByteArray content;
        QStringList lines;
    };
    const Case cases[] = {
        {"no CR: LF ends lines", "one\ntwo\n\nthree", {"one", "two", "", "three"}},
        {"no CR in the first block: a later CR LF is one end",
         firstBlock + "\nb\r\nc\rd\n",
         {QString::fromLatin1(firstBlock), "b", "c\rd"}},
        {"a CR anywhere in the first block", "one\ntwo\nthree\r", {"one\ntwo\nthree"}},
    };
    for (const Case& c : cases) {
        makeFile("ends.txt", c.content);
        Open(win("ends.txt"), OpenMode::Input, 1);
        QStringList lines;
        while (!Eof(1)) {
            lines.append(LineInput(1));
        }
        Close(1);
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

// Lines of every length from 0 to 599, so that
// line ends fall at every offset of the 64 KiB read-ahead, for each kind of line end.
TEST_F(FileNumberTest, EveryLineComesBackWhereverItsEndFalls) {
    // Line lengths run 0 to 599 twice, about 359 KB of letters. That makes ends land in several
    // successive 64 KiB blocks at many offsets. On failure, the line end in use is reported as
    // hex.
    for (const char* end : {"\n", "\r", "\r\n"}) {
        QByteArray content;
        QStringList expected;
        for (int i = 0; i < 1200; ++i) {
            const QByteArray line(i % 600, static_cast<char>('a' + i % 26));
            content += line + end;
            expected << QString::fromLatin1(line);
        }
        makeFile("ends.txt", content);
        Open(win("ends.txt"), OpenMode::Input, 1);
        QStringList lines;
        while (!Eof(1)) {
            lines.append(LineInput(1));
        }
        Close(1);
        EXPECT_EQ(lines, expected) << QByteArray(end).toHex().constData();
    }
}

// Encoding is chosen line by line. The first line is valid UTF-8 and decodes as such. The second
// contains F6, which is invalid UTF-8, so the whole line is read as Windows-1252, including 80 as
// €.
TEST_F(FileNumberTest, LinesAreUtf8WhenValidElseWindows1252) {
    makeFile("enc.txt",
             "Gr\xC3\xB6\xC3\x9F"
             "e\r\nGr\xF6\xDF"
             "e \x80\r\n");
    Open(win("enc.txt"), OpenMode::Input, 1);
    EXPECT_EQ(LineInput(1), QStringLiteral("Größe"));
    EXPECT_EQ(LineInput(1), QStringLiteral("Größe €"));
}

// Input returns the bytes unchanged, CR LF included. Seek to the 1-based position 7 leaves 5 bytes
// ("\nfile"). Asking for 10 then raises 62 instead of returning fewer bytes.
TEST_F(FileNumberTest, InputReadsCountBytesAndNotPastTheEnd) {
    makeFile("all.txt", "whole\r\nfile");
    Open(win("all.txt"), OpenMode::Binary, 1);
    EXPECT_EQ(Input(LOF(1), 1), "whole\r\nfile");
    Seek(1, 7);
    EXPECT_EQ(errorOf([] { Input(10, 1); }), 62);
}

// Positions are 1-based, and 0 means the current position. " world" therefore lands at 6 and the
// file grows to 11 bytes, with Loc at the last byte (11) and Seek at the next (12). Eof stays
// false after a Get that ends exactly at the last byte. It turns true only after the Get at 10
// comes back short ("ld"). Unlike Input, that short Get raises nothing.
TEST_F(FileNumberTest, BinaryGetAndPutAtOneBasedPositions) {
    Open(win("bin.dat"), OpenMode::Binary, 1);
    Put(1, 1, "hello");
    Put(1, 0, " world");  // at the current position
    EXPECT_EQ(LOF(1), 11);
    EXPECT_EQ(Loc(1), 11);
    EXPECT_EQ(Get(1, 7, 5), "world");
    EXPECT_FALSE(Eof(1));
    EXPECT_EQ(Seek(1), 12);
    EXPECT_EQ(Get(1, 10, 5), "ld") << "a Get at the end gives what is there";
    EXPECT_TRUE(Eof(1));
    Seek(1, 1);
    EXPECT_EQ(Get(1, 0, 5), "hello");
    EXPECT_EQ(errorOf([] { Seek(1, 0); }), 63);
    EXPECT_EQ(errorOf([] { LineInput(1); }), 0) << "lines can be read from a binary file";
    EXPECT_EQ(errorOf([] { PrintLine(1, "x"); }), 54);
}

// With a record length of 4, record 3 covers bytes 9 to 12, so putting it makes LOF 12. "AA" is
// shorter than a record and goes into record 1, after which Loc is 1 and Seek is 2. A length of 0
// in Get reads one whole record. Five bytes exceed a record and raise 59. Record -1 raises 63.
TEST_F(FileNumberTest, RandomRecordsOfTheRecordLength) {
    Open(win("rec.dat"), OpenMode::Random, 1, OpenAccess::Default, OpenLock::Default, 4);
    Put(1, 3, "CCCC");
    Put(1, 1, "AA");
    EXPECT_EQ(LOF(1), 12);
    EXPECT_EQ(Seek(1), 2) << "the next record";
    EXPECT_EQ(Loc(1), 1) << "the last record";
    EXPECT_EQ(Get(1, 3, 0), "CCCC");
    EXPECT_EQ(errorOf([] { Put(1, 2, "12345"); }), 59);
    EXPECT_EQ(errorOf([] { Get(1, -1, 0); }), 63);
}

// Locks conflict between numbers of the same process. Byte ranges are 1-based and inclusive, so 11
// to 20 does not touch 1 to 10. After the Unlock, number 2 holds 5 to 6 and 11 to 20. Number 3 has
// records of 10 bytes, so its record 2 is bytes 11 to 20 and clashes, while records 3 to 4 are
// bytes 21 to 40 and are free.
TEST_F(FileNumberTest, LockedRangesConflictBetweenOpeners) {
    makeFile("shared.dat", QByteArray(100, '0'));
    Open(win("shared.dat"), OpenMode::Binary, 1);
    Open(win("shared.dat"), OpenMode::Binary, 2);
    Lock(1, 1, 10);
    EXPECT_EQ(errorOf([] { Lock(2, 5, 6); }), 70);
    EXPECT_EQ(errorOf([] { Lock(2, 11, 20); }), 0);
    EXPECT_EQ(errorOf([] { Lock(2); }), 70) << "the whole file overlaps";
    Unlock(1, 1, 10);
    EXPECT_EQ(errorOf([] { Lock(2, 5, 6); }), 0);
    Open(win("shared.dat"), OpenMode::Random, 3, OpenAccess::Default, OpenLock::Default, 10);
    EXPECT_EQ(errorOf([] { Lock(3, 2); }), 70) << "record 2 holds bytes 11 to 20";
    EXPECT_EQ(errorOf([] { Lock(3, 3, 4); }), 0);
}

// holding() confirms that the other process reached its open, and its output explains a failure.
// That process has the file open for output: a second Output raises 70, but Input is admitted.
TEST_F(FileNumberTest, OutputInAnotherProcessDeniesWritersNotReaders) {
    const QString path = makeFile("log.txt", "line\r\n");
    files_test::HeldElsewhere held(path, QStringLiteral("output"));
    ASSERT_TRUE(held.holding()) << held.output().toStdString();
    EXPECT_EQ(errorOf([&] { Open(path, OpenMode::Output, 1); }), 70);
    EXPECT_EQ(errorOf([&] { Open(path, OpenMode::Input, 1); }), 0);
}

// An exclusive binary open in the other process refuses even a plain Input open, not only writers.
TEST_F(FileNumberTest, AnExclusiveOpenInAnotherProcessRefusesEveryOpen) {
    const QString path = makeFile("db.dat", "x");
    files_test::HeldElsewhere held(path, QStringLiteral("binary-exclusive"));
    ASSERT_TRUE(held.holding()) << held.output().toStdString();
    EXPECT_EQ(errorOf([&] { Open(path, OpenMode::Input, 1); }), 70);
    EXPECT_EQ(errorOf([&] { Open(path, OpenMode::Binary, 1); }), 70);
}
