/*
 * Tests the system routines against the files fixture. It covers the version and
 * development-environment flags, the drive-letter string built from the drive table, a drive's
 * volume label, and program lookup by extension in the current folder.
 */
#include <QFile>

#include "platform/files/paths.h"
#include "tests/platform/files/files_fixture.h"
#include "utilities/library/data/system_routines.h"

namespace {
class SystemRoutines : public files_test::FilesTest {};
}  // namespace

TEST_F(SystemRoutines, VersionFourOrLater) {
    EXPECT_EQ(utilities::blnWinVer4(), platform::vbTrue);
}

TEST_F(SystemRoutines, LogicalDrivesFromTheDriveTable) {
    QDir(host()).mkdir("a");
    QDir(host()).mkdir("d");
    files_test::ScopedDrives drives("A=" + host("a") + ";C=" + host() + ";D=" + host("d") + ";Z=");
    // Each of the 26 letters gives one character: + where the drive table maps it to a folder and
    // - where it does not. A, C and D are mapped and B is not. Z= with nothing after it counts as
    // absent, so E to Z are the 22 dashes.
    EXPECT_EQ(utilities::strLogicalDrives(), "+-++" + QString(22, '-'));
}

TEST_F(SystemRoutines, VolumeLabelOfADrive) {
    files_test::ScopedDrives drives("C=" + host() + ";C.label=MUSIC");
    EXPECT_EQ(utilities::strVolumeLabel("C:\\"), "MUSIC");
}

TEST_F(SystemRoutines, NotInTheDevelopmentEnvironment) {
    EXPECT_EQ(utilities::blnNotInDevEnv(), platform::vbTrue);
}

TEST_F(SystemRoutines, FindProgramTriesTheExtensionsInOrder) {
    platform::files::ChDir(win());
    makeFile("job.bat");
    makeFile("job.cmd");
    // With job.bat and job.cmd both present, the .bat is found first, and the upper-case JOB still
    // matches.
    EXPECT_EQ(utilities::strFindProgram("JOB"), win("job.bat"));
    makeFile("Job.Pif");
    // Adding Job.Pif makes it win over .bat, and the returned path keeps the file's own spelling.
    EXPECT_EQ(utilities::strFindProgram("job"), win("Job.Pif"));
    makeFile("job.COM");
    // .COM in turn outranks .Pif. only.cmd shows .cmd is still found when it is the only match,
    // and an unknown name gives an empty string.
    EXPECT_EQ(utilities::strFindProgram("job"), win("job.COM"));
    makeFile("only.cmd");
    EXPECT_EQ(utilities::strFindProgram("only"), win("only.cmd"));
    EXPECT_EQ(utilities::strFindProgram("melodrome-nothing-by-this-name"), "");
}
