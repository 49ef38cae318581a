/*
 * Tests of the path helpers. strFullPath turns a path into a full Windows path, resolving ".." and
 * relative names against the current directory. The others take its folder with a trailing
 * backslash, its name, its extension with the dot, and its name without that extension. intExtPos
 * gives the 1-based position of the extension's dot, with the cases below for text without one.
 */
#include "utilities/library/data/full_paths.h"
#include "platform/files/paths.h"
#include "tests/platform/files/files_fixture.h"

using files_test::errorOf;

namespace {
class FullPaths : public files_test::FilesTest {};
}  // namespace

TEST_F(FullPaths, PartsOfTheFullPath) {
    struct Case {
        QString path, full, dir, name, ext, base;
    };
    // ".." is resolved and only the last dot starts the extension; forward slashes and a
    // lower-case drive are normalised, and a trailing dot is an extension of its own.
    const Case cases[] = {
        {"C:\\DATA\\Z_Vorn.mdb", "C:\\DATA\\Z_Vorn.mdb", "C:\\DATA\\", "Z_Vorn.mdb", ".mdb",
         "Z_Vorn"},
        {"C:\\DATA\\..\\a.b.c", "C:\\a.b.c", "C:\\", "a.b.c", ".c", "a.b"},
        {"C:\\DATA.DIR\\README", "C:\\DATA.DIR\\README", "C:\\DATA.DIR\\", "README", "", "README"},
        {"c:/x/name.", "C:\\x\\name.", "C:\\x\\", "name.", ".", "name"},
        {"C:\\DATA\\", "C:\\DATA\\", "C:\\DATA\\", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(utilities::strFullPath(c.path), c.full);
        EXPECT_EQ(utilities::strFullDirof(c.path), c.dir);
        EXPECT_EQ(utilities::strFullNameof(c.path), c.name);
        EXPECT_EQ(utilities::strFullExtof(c.path), c.ext);
        EXPECT_EQ(utilities::strFullBaseof(c.path), c.base);
    }
    // A relative name resolves against the folder set by ChDir.
    platform::files::ChDir(win());
    EXPECT_EQ(utilities::strFullPath("x.txt"), win("x.txt"));
    EXPECT_EQ(utilities::strFullDirof("x.txt"), win() + "\\");
}

TEST_F(FullPaths, EmptyPathsAndBadNames) {
    EXPECT_EQ(utilities::strFullPath(""), "");
    EXPECT_EQ(utilities::strFullDirof(""), "");
    EXPECT_EQ(utilities::strFullNameof(""), "");
    // A character not allowed in a name raises 52.
    EXPECT_EQ(errorOf([] { utilities::strFullPath("C:\\a<b"); }), 52);
    // Only the first three guard against an empty path; the others meet the bad name.
    EXPECT_EQ(errorOf([] { utilities::strFullExtof(""); }), 52);
    EXPECT_EQ(errorOf([] { utilities::strFullBaseof(""); }), 52);
}

TEST(PathText, AddBackslash) {
    EXPECT_EQ(utilities::strAddBackslash("C:\\DATA"), "C:\\DATA\\");
    EXPECT_EQ(utilities::strAddBackslash("C:\\DATA\\"), "C:\\DATA\\");
    // Empty text becomes a lone backslash.
    EXPECT_EQ(utilities::strAddBackslash(""), "\\");
}

TEST(PathText, ExtensionPosition) {
    struct Case {
        const char* text;
        std::int16_t pos;
    };
    const Case cases[] = {
        {"C:\\DATA\\Z_Vorn.mdb", 15},
        {"C:\\DATA.DIR\\README", 19},
        {"README", 0},
        {"a.b", 2},
        {"", 0},
        {"C:\\", 4},
        {"x.", 2},
    };
    // A dot after the last backslash gives its position (15 in C:\DATA\Z_Vorn.mdb); text with a
    // backslash but no dot after it gives its length plus one (19, 4); text with neither gives 0.
    for (const Case& c : cases) {
        EXPECT_EQ(utilities::intExtPos(c.text), c.pos) << c.text;
    }
}
