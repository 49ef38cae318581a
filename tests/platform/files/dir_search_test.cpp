// Conformance of attributes and the directory search: which entries Dir lists for which
// attributes and patterns, and how a search continues.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "platform/files/dir_search.h"
#include "platform/files/file_system.h"
#include "tests/platform/files/files_fixture.h"

using namespace platform::files;
using files_test::errorOf;

namespace {

// a.txt, B.TXT, readme, ro.txt (read-only), .hidden, folders Sub and .hiddendir.
class DirTest : public files_test::FilesTest {
  protected:
    // Each expected list in the table below assumes exactly these entries, so adding a file here
    // changes every listing. Only the owner and group read bits stay on ro.txt, which is what
    // makes GetAttr report vbReadOnly for it. Sub is an ordinary folder; .hiddendir is a folder
    // whose leading dot makes it count as hidden, as the Attributes test shows.
    void SetUp() override {
        FilesTest::SetUp();
        for (const char* name : {"a.txt", "B.TXT", "readme", "ro.txt", ".hidden"}) {
            makeFile(QString::fromLatin1(name));
        }
        QFile::setPermissions(host("ro.txt"), QFile::ReadOwner | QFile::ReadGroup);
        QDir(host()).mkdir(QStringLiteral("Sub"));
        QDir(host()).mkdir(QStringLiteral(".hiddendir"));
    }
    // The first Dir call, given the pattern and attributes, starts the search. Each Dir call
    // without arguments continues it, and the empty string ends the loop. The names stay in the
    // order Dir returned them, because the table compares that order joined with "|".
    QStringList all(const QString& pattern, int attributes) {
        QStringList names;
        for (QString n = Dir(pattern, attributes); !n.isEmpty(); n = Dir()) {
            names.append(n);
        }
        return names;
    }
};

// One row of the listing table. The name becomes the test name through the generator at the end of
// INSTANTIATE_TEST_SUITE_P, so it must be unique in the table and hold only letters, digits or
// underscores.
struct DirCase {
    const char* name;
    const char* pattern;  // below the test folder
    int attributes;
    const char* expected;  // names joined by "|"
};

class DirListing : public DirTest, public ::testing::WithParamInterface<DirCase> {};

}  // namespace

// An empty expected string stands for a search that yields no name at all, since joining an empty
// list gives "".
TEST_P(DirListing, ListsExactlyTheEntriesThePlatformLists) {
    const DirCase& c = GetParam();
    EXPECT_EQ(all(win(QString::fromLatin1(c.pattern)), c.attributes).join(u'|'),
              QString::fromLatin1(c.expected));
}

// "." and ".." appear only with vbDirectory. The hidden folder needs both vbHidden and
// vbDirectory. "Sub\\..\\" resolves to the test folder itself, and its trailing backslash lists
// that folder's contents as "*" would.
INSTANTIATE_TEST_SUITE_P(
    Table, DirListing,
    ::testing::Values(
        DirCase{"StarDotStarListsNormalFilesOnly", "*.*", vbNormal, "a.txt|B.TXT|readme|ro.txt"},
        DirCase{"StarAlone", "*", vbNormal, "a.txt|B.TXT|readme|ro.txt"},
        DirCase{"ExtensionWithoutCase", "*.TxT", vbNormal, "a.txt|B.TXT|ro.txt"},
        DirCase{"QuestionMarkIsOneCharacter", "?.txt", vbNormal, "a.txt|B.TXT"},
        DirCase{"NameDotStarMatchesNoExtension", "readme.*", vbNormal, "readme"},
        DirCase{"TrailingDotMeansNoExtension", "*.", vbNormal, "readme"},
        DirCase{"ExactNameWithoutCase", "A.TXT", vbNormal, "a.txt"},
        DirCase{"FoldersOnlyWhenAsked", "Sub", vbNormal, ""},
        DirCase{"FolderWhenAsked", "SUB", vbDirectory, "Sub"},
        DirCase{"DirectoryAddsFoldersAndDots", "*", vbDirectory,
                ".|..|a.txt|B.TXT|readme|ro.txt|Sub"},
        DirCase{"HiddenAddsHiddenFiles", "*", vbHidden, ".hidden|a.txt|B.TXT|readme|ro.txt"},
        DirCase{"HiddenFolderNeedsBoth", "*", vbHidden | vbDirectory,
                ".|..|.hidden|.hiddendir|a.txt|B.TXT|readme|ro.txt|Sub"},
        DirCase{"TrailingBackslashListsTheFolder", "Sub\\..\\", vbNormal,
                "a.txt|B.TXT|readme|ro.txt"},
        DirCase{"MissingFolderIsAnEmptySearch", "nowhere\\*.*", vbNormal, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// After the three .txt names, Dir returns "" once. A further Dir without arguments raises 5
// instead of returning "" again. A pattern on drive Q: raises 68 rather than giving an empty
// search.
TEST_F(DirTest, DirContinuesTheLastSearchAndEnds) {
    EXPECT_EQ(Dir(win("*.txt")), "a.txt");
    EXPECT_EQ(Dir(), "B.TXT");
    EXPECT_EQ(Dir(), "ro.txt");
    EXPECT_EQ(Dir(), "");
    EXPECT_EQ(errorOf([] { Dir(); }), 5) << "no search is running after the end";
    EXPECT_EQ(errorOf([] { Dir(QStringLiteral("Q:\\*.*")); }), 68);
}

// With vbVolume, Dir returns the label of the mapped drive as its only entry, then "". Even
// combined with vbDirectory, the label is returned instead of the folder's entries.
TEST_F(DirTest, VolumeAttributeGivesTheLabelOnly) {
    files_test::ScopedDrives drives(
        QStringLiteral("C=%1/c;C.label=MELODROME").arg(testing_support::sandboxRoot()));
    EXPECT_EQ(Dir(QStringLiteral("C:\\*.*"), vbVolume), "MELODROME");
    EXPECT_EQ(Dir(), "");
    EXPECT_EQ(Dir(win("*.*"), vbVolume | vbDirectory), "MELODROME");
}

// Names are matched without case ("RO.TXT", "sub"). Regular files carry vbArchive and folders do
// not. A missing file in an existing folder raises 53, while a path through a missing folder
// raises 76.
TEST_F(DirTest, Attributes) {
    EXPECT_EQ(GetAttr(win("a.txt")), vbArchive);
    EXPECT_EQ(GetAttr(win("RO.TXT")), vbArchive | vbReadOnly);
    EXPECT_EQ(GetAttr(win(".hidden")), vbArchive | vbHidden);
    EXPECT_EQ(GetAttr(win("sub")), vbDirectory);
    EXPECT_EQ(GetAttr(win(".hiddendir")), vbDirectory | vbHidden);
    EXPECT_EQ(errorOf([&] { GetAttr(win("missing.txt")); }), 53);
    EXPECT_EQ(errorOf([&] { GetAttr(win("nowhere\\missing.txt")); }), 76);
}

// FileDateTime gives exactly the host's modification time. FileLen on a folder raises 75 rather
// than returning a size.
TEST_F(DirTest, LengthAndTime) {
    makeFile(QStringLiteral("five.bin"), "12345");
    EXPECT_EQ(FileLen(win("FIVE.BIN")), 5);
    EXPECT_EQ(FileDateTime(win("five.bin")), QFileInfo(host("five.bin")).lastModified());
    EXPECT_EQ(errorOf([&] { FileLen(win("Sub")); }), 75) << "a folder has no file length";
    EXPECT_EQ(errorOf([&] { FileLen(win("missing")); }), 53);
}

// Host names that no Windows name can hold stay invisible, so a pattern never names a file.
TEST_F(DirTest, PatternsNeverNameAFile) {
    // The three names are legal on the host but contain *, ? or :. The listing skips them, and
    // naming one directly raises 52 instead of reaching it.
    makeFile(QStringLiteral("*.txt"));
    makeFile(QStringLiteral("what?.txt"));
    makeFile(QStringLiteral("a:b.txt"));
    EXPECT_EQ(all(win("*.txt"), vbNormal).join(u'|'), "a.txt|B.TXT|ro.txt");
    EXPECT_EQ(errorOf([&] { FileLen(win("*.txt")); }), 52);
    EXPECT_EQ(errorOf([&] { GetAttr(win("what?.txt")); }), 52);
}

// Matching ignores case, Greek letters included. "*.*" matches a name without a dot, and a
// trailing "?" may match nothing. A "?" before other text must match exactly one character, so
// "?.txt" misses "ab.txt".
TEST(MatchesPattern, PlatformWildcards) {
    EXPECT_TRUE(matchesPattern("*.*", "noextension"));
    EXPECT_TRUE(matchesPattern("Z_VORN.*", "z_vorn.mdb"));
    EXPECT_TRUE(matchesPattern("z_vorn.md?", "Z_VORN.MDB"));
    EXPECT_TRUE(matchesPattern("data??", "data1")) << "trailing ? may match nothing";
    EXPECT_FALSE(matchesPattern("*.mdb", "x.mdbx"));
    EXPECT_FALSE(matchesPattern("?.txt", "ab.txt"));
    EXPECT_TRUE(matchesPattern("*ΑΒ*", "xαβy"));
}
