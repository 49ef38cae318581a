// Guarded file opening: refused combinations, the disk error boxes and Retry, and the two small
// file helpers beside it.
#include "utilities/library/import/guarded_open.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "platform/files/drives.h"
#include "platform/files/file_numbers.h"
#include "platform/files/paths.h"
#include "tests/support/scripted_ui_host.h"
#include "utilities/library/import/file_to_text_box.h"

using testing_support::ScriptedUiHost;
using namespace utilities;

namespace {

class GuardedOpen : public ::testing::Test {
  protected:
    // Writes the bytes to f.txt in the temporary folder, replacing any earlier content. It returns
    // the Windows-style path, the form blnOpenFile is given.
    QString file(const QByteArray& bytes) {
        QFile f(dir.filePath("f.txt"));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return platform::files::toWindowsPath(dir.filePath("f.txt"));
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(GuardedOpen, CombinationsThatMakeNoSenseOpenNothingQuietly) {
    const QString f = file("x");
    struct Case {
        int mode, access, lock;
        int result;
    };
    // Each row holds mode, access, lock and the expected result: 0 is refused with no box and -1
    // is opened. Out-of-range values are refused: mode -1, 5 or 6, access 4, and lock -1 or 5.
    // Some in-range pairs are refused too, such as mode 2 with access 2 or 3, and modes 3 and 4
    // with access 1.
    const Case cases[] = {
        {2, 2, 0, 0},  {5, 0, 0, 0},  {0, 4, 0, 0},  {0, 0, 5, 0},  {3, 1, 0, 0},  {4, 1, 0, 0},
        {-1, 0, 0, 0}, {2, 1, 4, -1}, {0, 3, 1, -1}, {1, 2, 2, -1}, {4, 3, 3, -1}, {3, 2, 0, -1},
        {2, 3, 0, 0},  {3, 3, 0, 0},  {1, 4, 0, 0},  {2, 0, -1, 0}, {2, 0, 5, 0},  {6, 0, 0, 0},
        {0, 0, 0, -1}, {1, 0, 4, -1}, {2, 0, 0, -1}, {3, 0, 1, -1}, {4, 0, 0, -1}, {4, 2, 4, -1},
    };
    ScriptedUiHost h;
    for (const auto& c : cases) {
        // A fresh free number for each row, since any file opened by a row is closed at its end.
        std::int16_t number = static_cast<std::int16_t>(platform::files::FreeFile());
        EXPECT_EQ(
            blnOpenFile(number, f, static_cast<std::int16_t>(c.mode),
                        static_cast<std::int16_t>(c.access), static_cast<std::int16_t>(c.lock), 0),
            c.result)
            << c.mode << c.access << c.lock;
        // Only a successful open holds the number, so only then is it closed.
        if (c.result)
            platform::files::Close(number);
    }
    EXPECT_TRUE(h.boxes().empty());
}

TEST_F(GuardedOpen, MissingInputFileIsAFileOpenError) {
    ScriptedUiHost h;
    // Answer 1 dismisses the error box that the missing file brings.
    h.answerBox(1);
    std::int16_t number = 1;
    EXPECT_EQ(
        blnOpenFile(number, platform::files::toWindowsPath(dir.filePath("none.txt")), 2, 0, 0, 0),
        0);
    ASSERT_EQ(h.boxes().size(), 1U);
    // The prompt carries error 53 and ends with File Open Error, but it names no routine.
    EXPECT_TRUE(h.boxes()[0].prompt.startsWith("Error: 53 "));
    EXPECT_TRUE(h.boxes()[0].prompt.endsWith("File Open Error"));
    EXPECT_FALSE(h.boxes()[0].prompt.contains("Routine <"));
    EXPECT_EQ(h.boxes()[0].title, "Error");
}

TEST_F(GuardedOpen, PathNotFoundHasNoRetry) {
    ScriptedUiHost h;
    h.answerBox(1);
    std::int16_t number = 1;
    EXPECT_EQ(
        blnOpenFile(number, platform::files::toWindowsPath(dir.filePath("no/x.txt")), 3, 0, 0, 0),
        0);
    ASSERT_EQ(h.boxes().size(), 1U);
    EXPECT_EQ(h.boxes()[0].prompt, "The path does not exist!");
    // Style 0 is a plain OK box, so a missing folder offers no Retry.
    EXPECT_EQ(h.boxes()[0].style, 0);
    EXPECT_EQ(h.boxes()[0].title, "Disk Error");
}

namespace {
// Puts the disk in (creates the drive's folder and the file) when asked to.
class DiskInsertingHost : public ScriptedUiHost {
  public:
    QString folder;
    // Creates the drive's folder and an empty DATA.TXT while the insert-disk prompt is up, then
    // returns the queued answer. A Retry therefore finds the file.
    int messageBox(const QString& prompt, int style, const QString& title) override {
        if (prompt == "Please insert a disk in the drive!") {
            QDir().mkpath(folder);
            QFile(folder + "/DATA.TXT").open(QIODevice::WriteOnly);
        }
        return ScriptedUiHost::messageBox(prompt, style, title);
    }
};
}  // namespace

TEST_F(GuardedOpen, RetryAfterTheDiskIsInserted) {
    const QByteArray drives = qgetenv("MELODROME_DRIVES");
    // Adds drive D, mapped to a folder not yet made, to the drive table from MELODROME_DRIVES and
    // reloads it. The saved value is put back at the end so other tests see the old table.
    qputenv("MELODROME_DRIVES", drives + ";D=" + dir.filePath("floppy").toUtf8());
    platform::files::reloadDriveTable();
    DiskInsertingHost h;
    h.folder = dir.filePath("floppy");
    // 4 is Retry. Style 53 is Retry and Cancel with the exclamation icon. After the retry the open
    // succeeds, so only one box is shown.
    h.answerBox(4);
    std::int16_t number = static_cast<std::int16_t>(platform::files::FreeFile());
    EXPECT_EQ(blnOpenFile(number, "D:\\DATA.TXT", 2, 0, 0, 0), -1);
    ASSERT_EQ(h.boxes().size(), 1U);
    EXPECT_EQ(h.boxes()[0].style, 53);
    EXPECT_EQ(h.boxes()[0].title, "Disk Error");
    platform::files::Close(number);
    qputenv("MELODROME_DRIVES", drives);
    platform::files::reloadDriveTable();
}

TEST(ChangeExt, KeepsFolderAndNameUpToItsFirstDot) {
    // Everything from the first dot on is replaced, so .TAR.GZ goes as a whole.
    EXPECT_EQ(strChangeExt("C:\\DATA\\ARCHIVE.TAR.GZ", "TXT"), "C:\\DATA\\ARCHIVE.TXT");
    // Blanks around the extension are trimmed and then its last three characters are kept, so "
    // html " gives tml. An empty extension still leaves the dot.
    EXPECT_EQ(strChangeExt("C:\\DATA\\ARCHIVE.TAR.GZ", " html "), "C:\\DATA\\ARCHIVE.tml");
    EXPECT_EQ(strChangeExt("C:\\DATA\\ARCHIVE.TAR.GZ", ""), "C:\\DATA\\ARCHIVE.");
    EXPECT_EQ(strChangeExt("C:\\DATA\\ARCHIVE.TAR.GZ", "TX\t "), "C:\\DATA\\ARCHIVE.TX\t")
        << "only blanks are removed";
}

TEST_F(GuardedOpen, FileToTextBox) {
    QLineEdit box;
    box.setText("kept");
    {
        ScriptedUiHost h;
        h.answerBox(1);
        const QString missing = platform::files::toWindowsPath(dir.filePath("none.txt"));
        // A missing file shows a box naming it, returns 0, and leaves the box's text as it was.
        EXPECT_EQ(blnFileToTextBox(missing, box), 0);
        EXPECT_EQ(h.boxes()[0].prompt, "Cannot open the File: " + missing);
        EXPECT_EQ(h.boxes()[0].style, 48);
        EXPECT_EQ(box.text(), "kept");
    }
    ScriptedUiHost h;
    EXPECT_EQ(blnFileToTextBox(file("hello"), box), -1);
    EXPECT_EQ(box.text(), "hello");
    // The application's mouse pointer is 0 once the load has returned.
    EXPECT_EQ(h.appPointer(), 0);
}

// Failures the table has no box for go to the error reporter; those it has get their box.
TEST_F(GuardedOpen, FailuresAndTheirMessages) {
    const QString f = file("x");
    ScriptedUiHost h;
    std::int16_t first = static_cast<std::int16_t>(platform::files::FreeFile());
    // The first open uses mode 1, access 3 and lock 4 and is held until the end. Its number stays
    // taken and f stays held for both cases below.
    ASSERT_EQ(blnOpenFile(first, f, 1, 3, 4, 0), -1);
    {
        SCOPED_TRACE("number already in use");
        h.answerBox(1);
        // Reusing a number that is still open has a Disk Error box of its own.
        std::int16_t same = first;
        EXPECT_EQ(blnOpenFile(same, file("y"), 2, 0, 0, 0), 0);
        ASSERT_EQ(h.boxes().size(), 1U);
        EXPECT_EQ(h.boxes()[0].prompt, "The file is already open!");
        EXPECT_EQ(h.boxes()[0].style, 0);
        EXPECT_EQ(h.boxes()[0].title, "Disk Error");
    }
    {
        SCOPED_TRACE("locked by another opener");
        h.answerBox(1);
        std::int16_t other = static_cast<std::int16_t>(platform::files::FreeFile());
        // Opening f again under a new number fails while the first open holds it. This failure has
        // no box in the table, so it gets the general Error box.
        EXPECT_EQ(blnOpenFile(other, f, 2, 0, 0, 0), 0);
        ASSERT_EQ(h.boxes().size(), 2U);
        EXPECT_TRUE(h.boxes()[1].prompt.endsWith("File Open Error"));
        EXPECT_EQ(h.boxes()[1].title, "Error");
    }
    platform::files::Close(first);
}
