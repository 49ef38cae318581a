/*
 * Checks the helper library's path functions inside a sandbox fixture where win() gives a
 * Windows-style path and host() the matching host path. GetFullPath is checked for the normalised
 * path and the 1-based positions of the name and the extension. SearchDirs is checked for
 * case-insensitive lookup across semicolon-separated folders, the current folder and PATH.
 * GetTempFile is checked for a new file on each call. Failures are compared as error numbers
 * through errorOf.
 */
#include <QFile>

#include "platform/files/paths.h"
#include "platform/helperlib/helperlib.h"
#include "tests/platform/files/files_fixture.h"

using files_test::errorOf;
using platform::helperlib::GetFullPath;
using platform::helperlib::GetTempFile;
using platform::helperlib::SearchDirs;

namespace {

class HelperLibPaths : public files_test::FilesTest {
  protected:
    // Seeds each out-parameter with 7 and expects them to sum to 0 afterwards, so SearchDirs must
    // overwrite them rather than leave them as they came in.
    QString search(const QString& folders, const QString& name, const QString& ext) {
        std::int32_t a = 7, b = 7, c = 7;
        const QString found = SearchDirs(folders, name, ext, a, b, c);
        EXPECT_EQ(a + b + c, 0);
        return found;
    }
    // Only the owner's execute bit is set, which is what lets SearchDirs take the extensionless
    // file as a program.
    void makeExecutable(const QString& rel) {
        makeFile(rel, "#!/bin/sh\n");
        QFile(host(rel)).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

}  // namespace

TEST_F(HelperLibPaths, FullPathAndItsPositions) {
    struct Case {
        QString path, full;
        std::int32_t namePos, extPos;
    };
    // The relative case resolves against the current folder, so it must be win() before the table
    // is built.
    platform::files::ChDir(win());
    const QString w = win();
    const qsizetype n = w.size();
    // Positions are 1-based and ext marks the last dot of the name. For "C:\DATA\Z_Vorn.mdb", the
    // prefix "C:\DATA\" has 8 characters, so the name starts at 9 and the dot at 15. With no
    // extension, ext is the length plus 1: "C:\DATA.DIR\README" has 18 characters, giving 19. A
    // folder puts both name and ext past its end.
    const Case cases[] = {
        {"C:\\DATA\\Z_Vorn.mdb", "C:\\DATA\\Z_Vorn.mdb", 9, 15},
        {"C:\\DATA\\..\\x.tar.gz", "C:\\x.tar.gz", 4, 9},
        {"C:\\DATA.DIR\\README", "C:\\DATA.DIR\\README", 13, 19},  // a dot in a folder only
        {"C:\\DATA.DIR\\", "C:\\DATA.DIR\\", 13, 13},  // a folder: no name, no extension
        {"C:\\", "C:\\", 4, 4},
        {"file.txt", w + "\\file.txt", static_cast<std::int32_t>(n + 2),
         static_cast<std::int32_t>(n + 6)},
    };
    for (const Case& c : cases) {
        std::int32_t p1 = 0, name = 0, ext = 0;
        EXPECT_EQ(GetFullPath(c.path, p1, name, ext), c.full);
        // The first out-parameter comes back as 1 for every case in the table.
        EXPECT_EQ(p1, 1);
        EXPECT_EQ(name, c.namePos) << c.path.toStdString();
        EXPECT_EQ(ext, c.extPos) << c.path.toStdString();
    }
    std::int32_t p1 = 0, name = 0, ext = 0;
    // A '|' in the path is refused with error 52 rather than normalised.
    EXPECT_EQ(errorOf([&] { GetFullPath("C:\\a|b", p1, name, ext); }), 52);
}

TEST_F(HelperLibPaths, SearchDirsFindsNamesWithoutRegardToCase) {
    makeFile("Setup.Exe");
    makeFile("tool.bat");
    // The first folder does not exist and must be skipped without ending the search.
    const QString folders = win("missing") + ";" + win();
    EXPECT_EQ(search(folders, "SETUP", ".EXE"), win("Setup.Exe"));
    EXPECT_EQ(search(folders, "Tool", ".BAT"), win("tool.bat"));
    EXPECT_EQ(search(folders, "tool", ".COM"), "");
    // Each of these must fail: a wildcard, a name with a relative folder part (even one that leads
    // back to the same folder), and an empty name.
    EXPECT_EQ(search(folders, "*", ".BAT"), "");  // a wildcard is no program name
    EXPECT_EQ(search(folders, "..\\" + QDir(host()).dirName() + "\\tool", ".BAT"), "");
    EXPECT_EQ(search(folders, "", ".BAT"), "");
}

TEST_F(HelperLibPaths, SearchDirsTakesAnExtensionlessExecutableForExe) {
    makeExecutable("runme");
    makeFile("plain");  // not executable
    // An executable with no extension matches only a search for .EXE, not .COM, and only when its
    // execute bit is set.
    EXPECT_EQ(search(win(), "RunMe", ".EXE"), win("runme"));
    EXPECT_EQ(search(win(), "runme", ".COM"), "");
    EXPECT_EQ(search(win(), "plain", ".EXE"), "");
}

TEST_F(HelperLibPaths, SearchDirsWithoutFoldersSearchesTheCurrentFolderThenPath) {
    makeFile("MyProg.com");
    platform::files::ChDir(win());
    EXPECT_EQ(search("", "myprog", ".COM"), win("MyProg.com"));

    QDir(host()).mkdir("bin");
    makeExecutable("bin/melodrome-probe");
    const QByteArray savedPath = qgetenv("PATH");
    // The first PATH entry does not exist. The match lies in the second entry, given back in
    // Windows form.
    qputenv("PATH", "/nonexistent:" + host("bin").toUtf8());
    platform::files::ChDir("C:\\");
    const QString found = search("", "MELODROME-PROBE", ".EXE");
    // PATH is restored before any expectation, so a failing check cannot leave the altered PATH
    // for later tests.
    qputenv("PATH", savedPath);
    EXPECT_EQ(found, win("bin\\melodrome-probe"));
}

TEST_F(HelperLibPaths, GetTempFileMakesANewFileEachTime) {
    const QString a = GetTempFile(win(), "FLTX");
    const QString b = GetTempFile(win(), "FLTX");
    EXPECT_NE(a, b);
    for (const QString& t : {a, b}) {
        EXPECT_TRUE(t.startsWith(win() + "\\FLTX")) << t.toStdString();
        EXPECT_TRUE(t.endsWith(".TMP"));
        EXPECT_TRUE(QFile::exists(platform::files::toHostPath(t)));
    }
    // A folder that does not exist gives error 76 instead of a name.
    EXPECT_EQ(errorOf([&] { GetTempFile(win("missing"), "FLT"); }), 76);
}
