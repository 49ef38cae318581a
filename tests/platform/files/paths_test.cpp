// Conformance of the Windows path namespace: drive table, conversions both ways, case, relative
// paths, and the errors for drives and names.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "platform/files/app_path.h"
#include "platform/files/drives.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "tests/platform/files/files_fixture.h"

using namespace platform::files;
using files_test::errorOf;
using files_test::ScopedDrives;

namespace {

// Drives C: and D: in a temporary folder, D: nested inside C:, M: mapped to a missing folder.
class PathTest : public ::testing::Test {
  protected:
    // tmp_ is declared before drives_, so it exists when the mapping names its path. drives_ is
    // destroyed first, restoring the old mapping before the folder goes. Z maps the whole host,
    // and the missing folder behind M is never made.
    PathTest() : drives_(QStringLiteral("C=%1/c;D=%1/c/deep;M=%1/missing;Z=/").arg(tmp_.path())) {}
    void SetUp() override {
        // c/sub and c/deep must exist before ChDir, which raises 76 on a missing folder.
        QDir(tmp_.path()).mkpath(QStringLiteral("c/sub"));
        QDir(tmp_.path()).mkpath(QStringLiteral("c/deep"));
        ChDrive(QStringLiteral("C"));
        ChDir(QStringLiteral("C:\\"));
        // This sets D:'s current folder to its root while C: stays the current drive.
        ChDir(QStringLiteral("D:\\"));
    }
    QString tmp(const QString& rel) const { return tmp_.path() + u'/' + rel; }

    QTemporaryDir tmp_;
    ScopedDrives drives_;
};

// If expected is null, the case must raise and result is not compared. An error of 0 means nothing
// may be raised.
struct HostCase {
    const char* name;
    const char* input;
    const char* expected;  // host path below the temporary folder, or null
    int error;
};

class ToHostPath : public PathTest, public ::testing::WithParamInterface<HostCase> {};

}  // namespace

TEST_P(ToHostPath, MapsOrRaises) {
    const HostCase& c = GetParam();
    // C:\sub is the current folder for every case, so relative and drive-relative inputs resolve
    // under c/sub, while D: stays at its root.
    ChDir(QStringLiteral("C:\\sub"));
    QString result;
    // result is assigned inside the lambda, so it stays empty when the conversion raises.
    EXPECT_EQ(errorOf([&] { result = toHostPath(QString::fromUtf8(c.input)); }), c.error);
    if (c.expected != nullptr) {
        EXPECT_EQ(result, tmp(QString::fromUtf8(c.expected)));
    }
}

// For example, C:\..\..\x.mdb stops climbing at the drive root and gives c/x.mdb. D:x.mdb uses
// D:'s current folder, which is its root c/deep.
INSTANTIATE_TEST_SUITE_P(
    Table, ToHostPath,
    ::testing::Values(HostCase{"DriveRoot", "C:\\", "c", 0},
                      HostCase{"FullPath", "C:\\sub\\x.mdb", "c/sub/x.mdb", 0},
                      HostCase{"ForwardSlashesAndLowerCaseDrive", "c:/sub/x.mdb", "c/sub/x.mdb", 0},
                      HostCase{"DotDotResolved", "C:\\sub\\..\\x.mdb", "c/x.mdb", 0},
                      HostCase{"NeverAboveTheDriveRoot", "C:\\..\\..\\x.mdb", "c/x.mdb", 0},
                      HostCase{"DoubledSeparators", "C:\\sub\\\\x.mdb", "c/sub/x.mdb", 0},
                      HostCase{"RelativeToCurrentFolder", "x.mdb", "c/sub/x.mdb", 0},
                      HostCase{"RootOfCurrentDrive", "\\x.mdb", "c/x.mdb", 0},
                      HostCase{"DriveRelative", "C:x.mdb", "c/sub/x.mdb", 0},
                      HostCase{"DriveRelativeOnOtherDrive", "D:x.mdb", "c/deep/x.mdb", 0},
                      HostCase{"UnmappedDriveIsDeviceUnavailable", "Q:\\x.mdb", nullptr, 68},
                      HostCase{"MissingDriveFolderIsDiskNotReady", "M:\\x.mdb", nullptr, 71},
                      HostCase{"EmptyTextIsBadName", "", nullptr, 52},
                      HostCase{"NoLetterBeforeColon", "1:\\X.TXT", nullptr, 52},
                      HostCase{"WildcardInName", "C:\\a*b.txt", nullptr, 52},
                      HostCase{"PipeInName", "C:\\a|b.txt", nullptr, 52},
                      HostCase{"NetworkPath", "\\\\server\\share\\x.mdb", nullptr, 52}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PathTest, HostPathsBecomeWindowsPathsThroughTheLongestDriveRoot) {
    EXPECT_EQ(toWindowsPath(tmp("c/x.mdb")), "C:\\x.mdb");
    EXPECT_EQ(toWindowsPath(tmp("c")), "C:\\");
    // The roots of both C: and D: are prefixes of this path, and the longer root, D:, wins.
    EXPECT_EQ(toWindowsPath(tmp("c/deep/y/z.txt")), "D:\\y\\z.txt") << "D: lies inside C:";
    // tmp/cx starts with the characters of tmp/c but not with tmp/c/. Only Z:, rooted at /,
    // contains it, so the result is Z: and the whole host path with backslashes.
    EXPECT_EQ(toWindowsPath(tmp("cx/y")), "Z:" + tmp("cx/y").replace(u'/', u'\\'))
        << "a common prefix that is no folder boundary does not count";
    // An empty Z= removes Z:, so a host path outside C: has no drive and raises 76.
    ScopedDrives onlyC(QStringLiteral("C=%1/c;Z=").arg(tmp_.path()));
    EXPECT_EQ(errorOf([&] { toWindowsPath(QStringLiteral("/etc/hosts")); }), 76);
}

TEST_F(PathTest, UserPathsInPosixFormEnterAsWindowsPaths) {
    // Absolute host paths, file URLs and ~ become Windows paths through the drive table. Text
    // already in Windows form, full or relative, passes through unchanged.
    EXPECT_EQ(fromUserPath(tmp("c/sub/x.mdb")), "C:\\sub\\x.mdb");
    EXPECT_EQ(fromUserPath("file://" + tmp("c/x.mdb")), "C:\\x.mdb");
    EXPECT_EQ(fromUserPath(QStringLiteral("~/notes.txt")),
              toWindowsPath(QDir::homePath() + QStringLiteral("/notes.txt")));
    EXPECT_EQ(fromUserPath(QStringLiteral("C:\\DATA\\x.mdb")), "C:\\DATA\\x.mdb");
    EXPECT_EQ(fromUserPath(QStringLiteral("DATA\\x.mdb")), "DATA\\x.mdb");
}

TEST_F(PathTest, NamesResolveWithoutCaseAndNewNamesKeepTheirCase) {
    QDir(tmp_.path()).mkpath(QStringLiteral("c/Data"));
    files_test::writeHost(tmp("c/Data/Z_Vorn.mdb"), "db");
    // Existing parts of the path resolve regardless of case, to the host's own spelling.
    EXPECT_EQ(toHostPath(QStringLiteral("C:\\DATA\\z_vorn.MDB")), tmp("c/Data/Z_Vorn.mdb"));
    // A name that does not exist keeps the case given, under the existing folder's spelling. The
    // next line shows the same for a missing folder and everything below it.
    EXPECT_EQ(toHostPath(QStringLiteral("C:\\data\\NewFile.TXT")), tmp("c/Data/NewFile.TXT"));
    EXPECT_EQ(toHostPath(QStringLiteral("C:\\data\\New\\X.txt")), tmp("c/Data/New/X.txt"));
    files_test::writeHost(tmp("c/Data/z_vorn.mdb"), "other");
    EXPECT_EQ(toHostPath(QStringLiteral("C:\\Data\\z_vorn.mdb")), tmp("c/Data/z_vorn.mdb"))
        << "an exact name wins over one that differs in case";
}

TEST_F(PathTest, CurrentDriveAndFolders) {
    ChDir(QStringLiteral("C:\\SUB"));
    EXPECT_EQ(CurDir(), "C:\\SUB");
    ChDir(QStringLiteral("D:\\"));
    // Each drive keeps its own current folder.
    EXPECT_EQ(CurDir(), "C:\\SUB") << "ChDir on another drive keeps the current drive";
    ChDrive(QStringLiteral("d:"));
    EXPECT_EQ(CurDir(), "D:\\");
    EXPECT_EQ(CurDir(u'C'), "C:\\SUB");
    EXPECT_EQ(errorOf([] { ChDir(QStringLiteral("C:\\nowhere")); }), 76);
    // Q: is unmapped (68) and M: is mapped to a missing folder (71). An empty drive name is then
    // accepted without error.
    EXPECT_EQ(errorOf([] { ChDrive(QStringLiteral("Q")); }), 68);
    EXPECT_EQ(errorOf([] { ChDrive(QStringLiteral("M")); }), 71);
    EXPECT_EQ(CurDir(), "D:\\") << "a failed ChDrive keeps the current drive";
    EXPECT_EQ(errorOf([] { ChDrive(QString()); }), 0);
}

TEST_F(PathTest, OverLongPathsAndNamesRaiseInsteadOfCrashing) {
    QString deep = QStringLiteral("C:");
    // The loop stops at 857 repeats of \folder, 7 characters each, giving 2 + 5999 = 6001
    // characters.
    while (deep.size() < 6000) {
        deep += QStringLiteral("\\folder");
    }
    // The over-deep path raises 76 from both FileLen and MkDir.
    EXPECT_EQ(errorOf([&] { FileLen(deep + QStringLiteral("\\x.mdb")); }), 76);
    EXPECT_EQ(errorOf([&] { MkDir(deep); }), 76);
    // A 256-character name raises 52. A 255-character one passes as a name and is only found
    // missing (53), so 255 is the longest accepted name.
    const QString longName = QStringLiteral("C:\\") + QString(256, u'n');
    EXPECT_EQ(errorOf([&] { toHostPath(longName); }), 52);
    EXPECT_EQ(errorOf([&] { FileLen(QStringLiteral("C:\\") + QString(255, u'n')); }), 53);
}

TEST_F(PathTest, NonLatinNamesRoundTrip) {
    const QString name = QStringLiteral("Ελληνικά/日本語 файл.txt");
    QDir(tmp_.path()).mkpath(QStringLiteral("c/Ελληνικά"));
    files_test::writeHost(tmp("c/" + name), "abc");
    EXPECT_EQ(toWindowsPath(tmp("c/" + name)), QStringLiteral("C:\\Ελληνικά\\日本語 файл.txt"));
    // The folder and file names are upper-cased here in Greek and Cyrillic, and the lookup still
    // finds the file's 3 bytes.
    EXPECT_EQ(FileLen(QStringLiteral("C:\\ΕΛΛΗΝΙΚΆ\\日本語 ФАЙЛ.TXT")), 3)
        << "case is ignored beyond Latin letters too";
}

TEST(DriveTable, DefaultsThenPerUserFileThenEnvironment) {
    // The per-user drive file lives under XDG_CONFIG_HOME.
    const QString conf =
        qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/melodrome/drives.conf");
    QDir().mkpath(QFileInfo(conf).absolutePath());
    {
        // An empty mapping with no file gives the defaults: C: is home, labelled with its
        // upper-cased name, and Z: is the host root with no label. Counting A as bit 0, bits 2 and
        // 25 are C and Z.
        ScopedDrives none(QString{});
        EXPECT_EQ(driveOf(u'C')->root, QDir::homePath());
        EXPECT_EQ(volumeLabel(u'C'), QDir::home().dirName().toUpper());
        EXPECT_EQ(driveOf(u'Z')->root, "/");
        EXPECT_EQ(volumeLabel(u'Z'), "");
        EXPECT_EQ(logicalDriveMask(), (1u << 2) | (1u << 25));
    }
    QTemporaryDir music;
    QTemporaryDir other;
    // The file has a comment line, a D: mapping with its label, and a C: mapping that the
    // environment below overrides.
    files_test::writeHost(conf, QStringLiteral("# drives\nD=%1\nD.label=MUSIC\nC=%2\n")
                                    .arg(music.path(), other.path())
                                    .toUtf8());
    {
        // The environment sets C: and removes Z:. D: and its label still come from the file.
        ScopedDrives env(QStringLiteral("C=%1;Z=").arg(music.path()));
        EXPECT_EQ(driveOf(u'c')->root, music.path()) << "the environment wins over the file";
        EXPECT_EQ(driveOf(u'D')->root, music.path());
        EXPECT_EQ(volumeLabel(u'D'), "MUSIC");
        EXPECT_FALSE(driveOf(u'Z')) << "an empty mapping removes a letter";
        EXPECT_EQ(logicalDrives(), (QList<QChar>{u'C', u'D'}));
        EXPECT_EQ(errorOf([] { volumeLabel(u'Q'); }), 68);
    }
    // The file is removed and the table reloaded so that later tests see the defaults.
    QFile::remove(conf);
    reloadDriveTable();
}

TEST(ProgramFolder, AppPathModuleAndWindowsDirectory) {
    reloadDriveTable();
    const QString exe = QCoreApplication::applicationFilePath();
    // moduleFileName is the running binary in Windows form. AppPath is its folder, without a
    // trailing backslash.
    EXPECT_EQ(moduleFileName(), toWindowsPath(exe));
    EXPECT_EQ(AppPath(), toWindowsPath(QFileInfo(exe).absolutePath()));
    EXPECT_FALSE(AppPath().endsWith(u'\\'));
    const QString windows = windowsDirectory();
    // windowsDirectory maps to a folder under XDG_DATA_HOME that exists once it has been asked
    // for.
    EXPECT_EQ(toHostPath(windows),
              qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/melodrome/windows"));
    EXPECT_TRUE(QFileInfo(toHostPath(windows)).isDir());
}
