// Name validation, clock-made file names and the delimiter splitter.
#include "utilities/library/import/name_validation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/files/paths.h"
#include "tests/support/scripted_ui_host.h"
#include "utilities/library/import/break_apart.h"
#include "utilities/library/import/make_file_name.h"

using testing_support::ScriptedUiHost;
using namespace utilities;

namespace {

class Names : public ::testing::Test {
  protected:
    void SetUp() override {
        QDir().mkpath(host("C:\\TEMP"));
        QDir().mkpath(host("C:\\PROGRAM FILES"));
        QFile f(host("C:\\PROGRAM FILES") + "/LONG NAME.TXT");
        f.open(QIODevice::WriteOnly);
    }
    static QString host(const QString& win) { return platform::files::toHostPath(win); }
};

// One row of the table: the name, whether blnDirValid rather than blnFileValid checks it, the
// expected result (-1 valid, 0 not) and the prompt expected when boxes are shown.
struct Case {
    const char* name;
    bool directory;
    int valid;
    const char* box;  // "" when no box
};

}  // namespace

TEST_F(Names, FileAndDirectoryRules) {
    // Names that already exist pass even with spaces or long parts, new names must fit eight plus
    // three, and rows with an empty prompt are settled without any box.
    const Case cases[] = {
        {"C:\\PROGRAM FILES\\LONG NAME.TXT", false, -1, ""},
        {"readme.txt", false, 0, "Invalid Drive"},
        {"C:\\TEMP\\LONGFILENAME.TXT", false, 0, ""},
        {"C:\\TEMP\\A.BCDEFGHIJK", false, -1, ""},
        {"C:\\TEMP\\A.B.C", false, 0, ""},
        {"c:\\temp\\readme.txt", false, -1, ""},
        {"C:\\TEMP\\A+B.TXT", false, 0, ""},
        {"C:\\TEMP\\\xc3\xa4\xc3\x9f.TXT", false, -1, ""},
        {"C:\\TEMP\\", false, 0, "File name ends in a '\\'"},
        {"   ", false, 0, "Empty String"},
        {"C:\\TEMP\\A B.TXT", false, 0, "File names cannot contain '*','?','\\\\' or spaces"},
        {"C:\\TEMP\\\\AB.TXT", false, 0, "File names cannot contain '*','?','\\\\' or spaces"},
        {"C:\\TEMP", true, 0, "Directory name must end in a '\\'"},
        {"C:\\", true, -1, ""},
        {"C:\\TEMP\\", true, -1, ""},
        {"C:\\NEWDIR\\", true, -1, ""},
        {"C:\\NEW DIR\\", true, 0, "Directory names cannot contain '*','?','\\\\' or spaces"},
        {"C:\\PROGRAM FILES\\", true, -1, ""},
        // Eight plus three, counted at the edges.
        {"C:\\TEMP\\ABCDEFGH", false, -1, ""},
        {"C:\\TEMP\\ABCDEFGHI", false, 0, ""},
        {"C:\\TEMP\\ABCDEFGH.TXT", false, -1, ""},
        {"C:\\TEMP\\ABCDEFGHI.TXT", false, 0, ""},
        {"C:\\TEMP\\ABCDEFGH.ABC", false, -1, ""},
        {"C:\\TEMP\\ABCDEFGH.ABCD", false, 0, ""},
        {"C:\\TEMP\\A..TXT", false, 0, ""},
        {"C:\\TEMP\\.TXT", false, -1, ""},
        {"C:\\LONGDIRNAME\\F.TXT", false, 0, ""},
        {"C:\\NOSUCH\\F.TXT", false, -1, ""},
        {"C:\\TEMP\\A*B", false, 0, "File names cannot contain '*','?','\\\\' or spaces"},
        {"C:\\TEMP\\A?B", false, 0, "File names cannot contain '*','?','\\\\' or spaces"},
        {"C:\\TEMP\\\xc3\xbc.TXT", false, -1, ""},
        {"C:\\TEMP\\\xc3\xa9.TXT", false, 0, ""},
        {"C:\\TEMP\\A;B.TXT", false, 0, ""},
        {"", false, 0, "Empty String"},
        {"C:\\TEMP\\SUB.DIR\\", true, -1, ""},
        {"C:\\A.B.C\\", true, 0, ""},
        {"C:\\TEMP\\A+B\\", true, 0, ""},
        {"C:\\TEMP\\\\NEW\\", true, 0, "Directory names cannot contain '*','?','\\\\' or spaces"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        // Each name is checked silently (0) and with reports (-1); a box is due, and answered with
        // 1, only when reporting and the row names a prompt.
        for (const std::int16_t show : {0, -1}) {
            ScriptedUiHost h;
            const bool box = show != 0 && *c.box != '\0';
            if (box)
                h.answerBox(1);
            EXPECT_EQ(c.directory ? blnDirValid(name, show) : blnFileValid(name, show), c.valid);
            // An ASSERT, so a missing box stops the case before boxes()[0] is read.
            ASSERT_EQ(h.boxes().size(), box ? 1U : 0U);
            if (box) {
                EXPECT_EQ(h.boxes()[0].prompt, QString::fromUtf8(c.box));
                EXPECT_EQ(h.boxes()[0].title,
                          c.directory ? "Invalid Directory Name" : "Invalid File Name");
            }
        }
    }
}

// Only blanks make a name empty: a tab is a character of the name, which the file system then
// refuses as a bad name.
TEST_F(Names, ATabIsNoBlank) {
    ScriptedUiHost h;
    // Two answers are queued because a refused name can raise more than one box; only the first
    // prompt's error number is checked.
    h.answerBox(1);
    h.answerBox(1);
    EXPECT_EQ(blnFileValid("\t", -1), 0);
    QStringList prompts;
    for (const auto& box : h.boxes()) {
        prompts << box.prompt;
    }
    // On failure every prompt seen is printed, joined by bars.
    EXPECT_FALSE(prompts.contains("Empty String")) << prompts.join(" | ").toStdString();
    EXPECT_TRUE(prompts.first().startsWith("Error: 52 ")) << prompts.join(" | ").toStdString();
}

// The existence check reports an unmapped drive itself before the drive check speaks.
TEST_F(Names, DrivesThatDoNotAnswer) {
    ScriptedUiHost h;
    h.answerBox(1);
    h.answerBox(1);
    // Two answers are queued, one for each box, in the order asserted below.
    EXPECT_EQ(blnFileValid("Q:\\X.TXT", -1), 0);
    ASSERT_EQ(h.boxes().size(), 2U);
    EXPECT_TRUE(h.boxes()[0].prompt.contains("Routine <blnFileExists>"));
    EXPECT_EQ(h.boxes()[1].prompt, "Drive 'Q' invalid or unavailabe");
    // A drive that is no letter: only the existence check's own report.
    ScriptedUiHost quiet;
    quiet.answerBox(1);
    // A digit before the colon is no drive letter, so one queued answer suffices: the drive check
    // raises no box.
    EXPECT_EQ(blnFileValid("1:\\X.TXT", -1), 0);
    ASSERT_EQ(quiet.boxes().size(), 1U);
    EXPECT_TRUE(quiet.boxes()[0].prompt.contains("Routine <blnFileExists>"));
}

TEST_F(Names, TheCurrentDriveComesBack) {
    QDir().mkpath(host("C:\\TEMP"));
    // With C current, a name on the drive /tmp maps to is checked, and CurDir must still begin
    // with C afterwards.
    platform::files::ChDrive("C");
    const auto z = platform::files::toWindowsPath("/tmp");
    EXPECT_EQ(blnFileValid(z + "\\NEW.TXT", 0), -1);
    EXPECT_EQ(platform::files::CurDir().at(0), QChar('C'));
}

TEST_F(Names, DirectoryExistsOnlyWithItsBackslash) {
    // Only the form with the trailing backslash finds the folder; the same folder without it, and
    // a missing one, give 0.
    EXPECT_EQ(blnDirExists("C:\\TEMP\\"), -1);
    EXPECT_EQ(blnDirExists("C:\\TEMP"), 0);
    EXPECT_EQ(blnDirExists("C:\\NOTHERE\\"), 0);
}

TEST(Stamp, ChristmasAfternoon1996) {
    const QDateTime t(QDate(1996, 12, 25), QTime(13, 45, 59));
    // The clock is passed in as a function, so a fixed moment yields a fixed six-character stamp.
    EXPECT_EQ(strFileStamp([&] { return t; }), "1CPDAO");
}

TEST_F(Names, MadeNamesAreNewAndWellFormed) {
    ScriptedUiHost h;
    const QString first = strMakeFileName("C:\\TEMP", "TMP");
    // The length is compared with a sample of the expected shape: folder, stamp, two more
    // characters and the extension.
    ASSERT_EQ(first.size(), QString("C:\\TEMP\\1CPDAO00.TMP").size()) << first.toStdString();
    EXPECT_TRUE(first.startsWith("C:\\TEMP\\"));
    EXPECT_TRUE(first.endsWith("00.TMP") || first.endsWith(".TMP"));
    // Taken names are passed over.
    QFile(host(first)).open(QIODevice::WriteOnly);
    // A trailing backslash on the folder and a leading dot on the extension are accepted here too.
    const QString second = strMakeFileName("C:\\TEMP\\", ".TMP");
    EXPECT_NE(second, first);
    EXPECT_FALSE(second.contains("..")) << "a dot in the extension is not doubled";
    // A folder name with a space yields an empty string, and the check below shows no box was
    // raised for it.
    EXPECT_EQ(strMakeFileName("C:\\NEW DIR", "TMP"), "");
    EXPECT_TRUE(h.boxes().empty());
}

TEST(BreakApart, EveryDelimiterSplits) {
    struct Case {
        const char* text;
        const char* delimiters;
        QStringList parts;
    };
    // An empty text gives one empty part, a trailing delimiter a trailing empty part, and "A,a"
    // split on "a" gives "A," and an empty part, so only the lowercase letter matches.
    const Case cases[] = {
        {"a,,b", ",", {"a", "", "b"}},    {"", ",", {""}},
        {"a;b,c", ",;", {"a", "b", "c"}}, {"a,", ",", {"a", ""}},
        {"A,a", "a", {"A,", ""}},         {"no delimiter", ",", {"no delimiter"}},
    };
    for (const auto& c : cases) {
        // Seeded with "old" to show the call replaces the list rather than appending to it.
        QStringList parts{"old"};
        std::int16_t count = 0;
        EXPECT_EQ(blnBreakApart(c.text, c.delimiters, parts, count), -1);
        EXPECT_EQ(parts, c.parts) << c.text;
        EXPECT_EQ(count, c.parts.size());
    }
}
