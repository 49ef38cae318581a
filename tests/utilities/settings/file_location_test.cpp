#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/files/app_path.h"
#include "platform/files/paths.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_ui_host.h"
#include "utilities/settings/elided_label.h"
#include "utilities/settings/file_location.h"
#include "utilities/settings/frm_find_file.h"
#include "utilities/settings/path_helpers.h"
#include "utilities/settings/settings_wrappers.h"

using namespace utilities;
using testing_support::ScriptedUiHost;

namespace {

// Files of the main product in the sandbox's C: drive.
class LocateFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        bSetAppName(QString("Locate_%1").arg(info->name()));
        QDir(cRoot()).mkpath("DATA");
    }
    static QString cRoot() { return testing_support::sandboxRoot() + "/c"; }
    static QString makeFile(const QString& relative) {
        QFile f(cRoot() + "/" + relative);
        f.open(QIODevice::WriteOnly);
        f.write("db");
        return "C:\\" + QString(relative).replace('/', '\\');
    }
    static QString stored(const QString& section, const QString& key) {
        return platform::settings::GetSetting(gstrAppName, section, key, "<absent>");
    }
};

int clickOk(QDialog& d, const QString& text) {
    auto& f = static_cast<frmFindFile&>(d);
    f.txtFile->setText(text);
    f.btnOK->click();
    return f.result();
}

}  // namespace

TEST_F(LocateFixture, RememberedFileThatExistsIsUsedWithoutADialog) {
    const QString path = makeFile("DATA/Z_Vorn.mdb");
    bSaveSetting("File Locations", "Database", path);
    ScriptedUiHost ui;
    QString fullPath;
    EXPECT_EQ(bGetFileLocation("File Locations", "Database", "Z_Vorn.mdb", "MDB",
                               "Access Database File", fullPath),
              platform::vbTrue);
    EXPECT_EQ(fullPath, path);
    EXPECT_EQ(ui.modalCount(), 0);
    EXPECT_EQ(stored("File Locations", "Database"), path);
}

TEST_F(LocateFixture, FirstRunStoresTheDefaultAndCancelLeavesItThere) {
    ScriptedUiHost ui;
    QString title;
    QString box;
    ui.onModal([&](QDialog& d) {
        auto& f = static_cast<frmFindFile&>(d);
        title = f.lblTitle->text();
        box = f.txtFile->text();
        f.btnCancel->click();
        return f.result();
    });
    QString fullPath = "stale";
    EXPECT_EQ(bGetFileLocation("Options", "SystemDB32", "Z_VORN.MDW", "MDW", "Access Security File",
                               fullPath),
              platform::vbFalse);
    EXPECT_EQ(fullPath, "");
    const QString expectedDefault = platform::files::AppPath() + "\\Z_VORN.MDW";
    EXPECT_EQ(stored("Options", "SystemDB32"), expectedDefault);
    EXPECT_EQ(title, "Could not locate File :" + expectedDefault);
    EXPECT_EQ(box, "") << "the path box starts empty";
}

TEST_F(LocateFixture, MissingPathIsIgnoredUntilAReachableOneIsAcceptedAndStored) {
    bSaveSetting("File Locations", "Database", "C:\\GONE\\Z_Vorn.mdb");
    const QString path = makeFile("DATA/found.mdb");
    ScriptedUiHost ui;
    int firstResult = -1;
    ui.onModal([&](QDialog& d) {
        firstResult = clickOk(d, "C:\\DATA\\nothing.mdb");
        EXPECT_EQ(static_cast<frmFindFile&>(d).Accepted(), platform::vbFalse);
        return clickOk(d, path);
    });
    QString fullPath;
    EXPECT_EQ(bGetFileLocation("File Locations", "Database", "Z_Vorn.mdb", "MDB",
                               "Access Database File", fullPath),
              platform::vbTrue);
    EXPECT_EQ(firstResult, 0) << "Ok on a missing file does nothing";
    EXPECT_EQ(fullPath, path);
    EXPECT_EQ(stored("File Locations", "Database"), path);
}

TEST_F(LocateFixture, AHostPathTypedByTheUserIsTakenInWindowsForm) {
    makeFile("DATA/typed.mdb");
    ScriptedUiHost ui;
    ui.onModal([&](QDialog& d) { return clickOk(d, cRoot() + "/DATA/typed.mdb"); });
    frmFindFile dialog;
    platform::Boolean accepted = platform::vbFalse;
    QString fullPath;
    dialog.Locate_File("C:\\x.mdb", accepted, fullPath);
    EXPECT_EQ(accepted, platform::vbTrue);
    EXPECT_EQ(fullPath, "C:\\DATA\\typed.mdb");
}

TEST_F(LocateFixture, EachUseStartsUnacceptedAndKeepsTheOtherProperties) {
    const QString path = makeFile("DATA/a.mdb");
    ScriptedUiHost ui;
    frmFindFile dialog;
    platform::Boolean accepted = platform::vbFalse;
    QString fullPath;
    ui.onModal([&](QDialog& d) { return clickOk(d, path); });
    dialog.Locate_File("first", accepted, fullPath, QString("C:\\DATA"), QString("MDB"),
                       QString("Access Database File"));
    EXPECT_EQ(accepted, platform::vbTrue);
    ui.onModal([&](QDialog& d) {
        d.reject();  // the close box
        return d.result();
    });
    dialog.Locate_File("second", accepted, fullPath);
    EXPECT_EQ(accepted, platform::vbFalse);
    EXPECT_EQ(fullPath, "");
    EXPECT_EQ(dialog.FileType_Desc(), "Access Database File");
    EXPECT_EQ(dialog.FileName(), "second");
}

// A path longer than the title line keeps its start and its file name in view; the whole of it
// stays the title's text and is its tool tip.
TEST_F(LocateFixture, ALongPathInTheTitleLeavesOutItsMiddle) {
    ScriptedUiHost ui;
    frmFindFile dialog;
    const QString path = "C:\\" + QString("A long folder name\\").repeated(10) + "Z_Vorn.mdb";
    dialog.setFileName(path);
    const QString title = "Could not locate File :" + path;
    EXPECT_EQ(dialog.lblTitle->text(), title);
    const QString shown = dialog.lblTitle->shownText();
    EXPECT_TRUE(shown.startsWith("Could not locate File :C:\\A ")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("\\Z_Vorn.mdb")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_EQ(dialog.lblTitle->toolTip(), title);

    dialog.setFileName("Z_Vorn.mdb");
    EXPECT_EQ(dialog.lblTitle->shownText(), "Could not locate File :Z_Vorn.mdb");
    EXPECT_EQ(dialog.lblTitle->toolTip(), "") << "nothing left out, nothing to add";
}

TEST_F(LocateFixture, PropertyWritesFillThePathBoxAndTitle) {
    ScriptedUiHost ui;
    frmFindFile dialog;
    dialog.setFileName("Z_Vorn.mdb");
    EXPECT_EQ(dialog.txtFile->text(), "") << "no folder yet";
    EXPECT_EQ(dialog.lblTitle->text(), "Could not locate File :Z_Vorn.mdb");
    dialog.setInitDir("C:\\DATA");
    EXPECT_EQ(dialog.txtFile->text(), "C:\\DATA\\Z_Vorn.mdb");
    platform::Boolean accepted = platform::vbFalse;
    QString fullPath;
    ui.onModal([&](QDialog& d) {
        EXPECT_EQ(static_cast<frmFindFile&>(d).txtFile->text(), "Z_Vorn.mdb")
            << "with a folder given, the box holds the name alone";
        d.reject();
        return 0;
    });
    dialog.Locate_File("Z_Vorn.mdb", accepted, fullPath, QString("C:\\DATA"));
}

TEST_F(LocateFixture, BrowseOffersTheFileTypeThenAllAndFillsThePathBox) {
    makeFile("DATA/picked.MDW");
    ScriptedUiHost ui;
    frmFindFile dialog;
    dialog.setFileType("MDW");
    dialog.setFileType_Desc("Access Security File");
    ui.answerFileDialog(platform::ui::FileDialogResult{cRoot() + "/DATA/picked.MDW", 1});
    dialog.btnBrowse->click();
    ASSERT_EQ(ui.fileDialogs().size(), 1u);
    const auto& filters = ui.fileDialogs()[0].filters;
    ASSERT_EQ(filters.size(), 2);
    EXPECT_EQ(filters[0].first, "Access Security File (*.MDW)");
    EXPECT_EQ(filters[0].second, "*.MDW");
    EXPECT_EQ(filters[1].first, "All (*.*)");
    EXPECT_EQ(dialog.txtFile->text(), "C:\\DATA\\picked.MDW");

    ui.answerFileDialog(std::nullopt);
    dialog.btnBrowse->click();
    EXPECT_EQ(dialog.txtFile->text(), "C:\\DATA\\picked.MDW") << "cancel keeps the text";

    frmFindFile plain;
    EXPECT_EQ(plain.browseFilter(), "All (*.*)| *.*");
}

TEST_F(LocateFixture, HelpDoesNothing) {
    ScriptedUiHost ui;
    frmFindFile dialog;
    dialog.txtFile->setText("abc");
    dialog.cmdHelp->click();
    EXPECT_EQ(dialog.txtFile->text(), "abc");
    EXPECT_TRUE(ui.boxes().empty());
}

TEST(FindFileLayout, ControlsSitAtTheirTwipPositions) {
    frmFindFile dialog;
    using platform::ui::twipsToPixelsX;
    using platform::ui::twipsToPixelsY;
    struct Expect {
        QWidget* w;
        int l, t, wd, h;
        QString caption;
    };
    const Expect table[] = {
        {dialog.lblTitle, 0, 60, 5955, 255, "Could not locate the File"},
        {dialog.lblPath, 120, 360, 1212, 252, "File Path:"},
        {dialog.txtFile, 120, 600, 5835, 285, ""},
        {dialog.lblBrowse, 1200, 1080, 3135, 375, "Use the browse to locate the file:"},
        {dialog.btnBrowse, 4560, 960, 1335, 375, "Browse"},
        {dialog.btnOK, 1680, 1680, 1335, 375, "Ok"},
        {dialog.btnCancel, 3120, 1680, 1335, 375, "Cancel"},
        {dialog.cmdHelp, 4560, 1680, 1335, 375, "Help"},
    };
    for (const auto& e : table) {
        EXPECT_EQ(e.w->geometry(), QRect(twipsToPixelsX(e.l), twipsToPixelsY(e.t),
                                         twipsToPixelsX(e.wd), twipsToPixelsY(e.h)))
            << e.caption.toStdString();
        const QVariant text = e.w->property("text");
        EXPECT_EQ(text.toString(), e.caption);
    }
    EXPECT_EQ(dialog.windowTitle(), "Locate File");
    EXPECT_EQ(dialog.size(), QSize(twipsToPixelsX(6015), twipsToPixelsY(2160)));
}

TEST_F(LocateFixture, FileAccessibleIsQuietAndIgnoresAttributes) {
    const QString path = makeFile("DATA/ro.mdb");
    QFile::setPermissions(cRoot() + "/DATA/ro.mdb", QFile::ReadOwner);
    ScriptedUiHost ui;
    EXPECT_EQ(bFileAccessible(path), platform::vbTrue);
    for (const QString& bad : QStringList{"", "   ", "C:\\DATA\\nope.mdb", "Q:\\unmapped.mdb",
                                          "C:\\DATA", QString(5000, 'x')}) {
        EXPECT_EQ(bFileAccessible(bad), platform::vbFalse) << bad.left(40).toStdString();
    }
}

TEST_F(LocateFixture, FileExistsRefusesPatternsBlanksHiddenFilesAndFolders) {
    makeFile("DATA/one.mdb");
    makeFile("DATA/.hidden.mdb");
    ScriptedUiHost ui;
    EXPECT_EQ(blnFileExists("C:\\DATA\\one.mdb", platform::vbFalse), platform::vbTrue);
    EXPECT_EQ(blnFileExists("c:\\data\\ONE.MDB", platform::vbFalse), platform::vbTrue);
    EXPECT_EQ(blnFileExists("C:\\DATA\\*.mdb", platform::vbFalse), platform::vbFalse);
    EXPECT_EQ(blnFileExists("C:\\DATA\\on?.mdb", platform::vbFalse), platform::vbFalse);
    EXPECT_EQ(blnFileExists("C:\\DATA\\.hidden.mdb", platform::vbFalse), platform::vbFalse);
    EXPECT_EQ(blnFileExists("C:\\DATA", platform::vbFalse), platform::vbFalse);
    EXPECT_EQ(blnFileExists("   ", platform::vbFalse), platform::vbFalse);
}

TEST_F(LocateFixture, FileExistsReportsAFailedSearchUnlessSilent) {
    ScriptedUiHost ui;
    ui.answerBox(platform::ui::vbOK);
    EXPECT_EQ(blnFileExists("Q:\\x.mdb", platform::vbFalse), platform::vbFalse);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_TRUE(ui.boxes()[0].prompt.endsWith("Routine <blnFileExists>\r\rFile does not exist."));
    EXPECT_EQ(ui.boxes()[0].title, "Error");
    EXPECT_EQ(blnFileExists("Q:\\x.mdb", platform::vbTrue), platform::vbFalse);
    EXPECT_EQ(ui.boxes().size(), 1u);
}

// A catalogue on a server is there as far as its location goes: remembered, it is used without
// the dialog; typed into the dialog, it is taken as typed, unless it holds a password, which
// the dialog refuses with the reason and keeps out of the settings.
TEST_F(LocateFixture, AServerLocationIsTakenAsTypedButNeverWithAPassword) {
    const QString server = QStringLiteral("postgresql://db.example.com/shop");
    bSaveSetting("File Locations", "Database", server);
    ScriptedUiHost ui;
    QString fullPath;
    EXPECT_EQ(bGetFileLocation("File Locations", "Database", "Z_Vorn.mdb", "MDB",
                               "Access Database File", fullPath),
              platform::vbTrue);
    EXPECT_EQ(fullPath, server);
    EXPECT_EQ(ui.modalCount(), 0);

    bSaveSetting("File Locations", "Database", "C:\\GONE\\Z_Vorn.mdb");
    ui.answerBox(platform::ui::vbOK);
    int withPassword = -1;
    ui.onModal([&](QDialog& d) {
        withPassword = clickOk(d, "postgresql://ann:s3cret@db.example.com/shop");
        return clickOk(d, " " + server + " ");
    });
    EXPECT_EQ(bGetFileLocation("File Locations", "Database", "Z_Vorn.mdb", "MDB",
                               "Access Database File", fullPath),
              platform::vbTrue);
    EXPECT_EQ(withPassword, 0);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_TRUE(ui.boxes()[0].prompt.contains("password")) << ui.boxes()[0].prompt.toStdString();
    EXPECT_FALSE(ui.boxes()[0].prompt.contains("s3cret")) << "the secret is never shown";
    EXPECT_EQ(fullPath, server);
    EXPECT_EQ(stored("File Locations", "Database"), server);
}
