/*
 * Tests of the text file helpers: WriteFileText replaces a file's content with ANSI text and no
 * line end, intWriteFileLine writes a line ending in CR LF, and strReadFileText reads the whole
 * text back. blnFileReadable is true only when a file's length can be read. Failures are returned,
 * raised or put in an optional error holder, depending on the routine.
 */
#include <QFile>

#include "tests/platform/files/files_fixture.h"
#include "utilities/library/data/file_text.h"

using files_test::errorOf;
using files_test::readHost;

namespace {
class FileText : public files_test::FilesTest {};
}  // namespace

TEST_F(FileText, WriteAndReadBack) {
    makeFile("t.txt", "old content that is longer");
    // The longer old content is fully replaced, and é is written as the single byte 0xE9.
    utilities::WriteFileText(win("t.txt"), "caf\u00e9");
    EXPECT_EQ(readHost(host("t.txt")), "caf\xe9");  // ANSI, no line end
    EXPECT_EQ(utilities::strReadFileText(win("t.txt")), "caf\u00e9");

    EXPECT_EQ(utilities::intWriteFileLine(win("l.txt"), "line"), 0);
    EXPECT_EQ(readHost(host("l.txt")), "line\r\n");
    EXPECT_EQ(utilities::strReadFileText(win("l.txt")), "line\r\n");

    makeFile("empty.txt", "");
    EXPECT_EQ(utilities::strReadFileText(win("empty.txt")), "");
}

TEST_F(FileText, FailuresAreReturnedOrRaisedAsEachRoutineSays) {
    // The same missing folder gives 76 both times: intWriteFileLine returns it and WriteFileText
    // raises it.
    EXPECT_EQ(utilities::intWriteFileLine(win("missing\\l.txt"), "x"), 76);
    EXPECT_EQ(errorOf([&] { utilities::WriteFileText(win("missing\\t.txt"), "x"); }), 76);

    std::optional<platform::RuntimeError> error;
    EXPECT_EQ(utilities::strReadFileText(win("nope.txt"), &error), "");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number(), 53);
    EXPECT_EQ(error->description(), "File not found");
    EXPECT_EQ(utilities::strReadFileText(win("nope.txt")), "");  // no error holder: still empty
}

TEST_F(FileText, ReadableMeansTheLengthCanBeRead) {
    makeFile("r.txt", "abc");
    EXPECT_EQ(utilities::blnFileReadable(win("r.txt")), platform::vbTrue);
    EXPECT_EQ(utilities::blnFileReadable(win("none.txt")), platform::vbFalse);
    EXPECT_EQ(utilities::blnFileReadable(win()), platform::vbFalse);  // a folder
    EXPECT_EQ(utilities::blnFileReadable("C:\\bad|name"), platform::vbFalse);
}
