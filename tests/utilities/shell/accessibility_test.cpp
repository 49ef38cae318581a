// Every window of Utilities as a keyboard and screen-reader user meets it, and at the scale the
// run gives (CTest runs this file at 100 %, with Qt's scale factor 2, and on a 192-DPI screen).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <map>

#include "platform/ui/twips.h"
#include "tests/support/captions.h"
#include "tests/support/keyboard_checks.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_ui_host.h"
#include "tests/support/window_cases.h"
#include "utilities/maintenance/frm_backup.h"
#include "utilities/settings/frm_find_file.h"
#include "utilities/settings/settings_wrappers.h"
#include "utilities/shell/frm_rc_dbase.h"
#include "utilities/shell/hint_panel.h"

using namespace utilities;
using namespace testing_support;

namespace {

void mainWindow(ScriptedUiHost&, const WindowCheck& check) {
    frmRCDbase window;
    window.Form_Load();
    checkShown(window, check);
}

void backupDialog(ScriptedUiHost& host, const WindowCheck& check, void (frmRCDbase::*command)()) {
    frmRCDbase window;
    window.Form_Load();
    host.onModal([&](QDialog& d) { return checkModal(d, check); });
    (window.*command)();
}

void locateFileDialog(ScriptedUiHost& host, const WindowCheck& check) {
    host.onModal([&](QDialog& d) { return checkModal(d, check); });
    frmFindFile dialog;
    platform::Boolean accepted = platform::vbFalse;
    QString path;
    dialog.Locate_File(QStringLiteral("Z_VORN.MDW"), accepted, path, QStringLiteral("C:\\APP"),
                       QStringLiteral("MDW"), QStringLiteral("Access Security File"));
}

const WindowCase kWindows[] = {
    {"MainWindow", mainWindow},
    {"BackUpDialog",
     [](ScriptedUiHost& h, const WindowCheck& c) { backupDialog(h, c, &frmRCDbase::Backup_Db); }},
    {"RestoreDialog",
     [](ScriptedUiHost& h, const WindowCheck& c) { backupDialog(h, c, &frmRCDbase::Restore_Db); }},
    {"LocateFileDialog", locateFileDialog},
};

// A remembered database that exists, so the main window opens without asking for it.
class UtilitiesWindows : public ::testing::TestWithParam<WindowCase> {
  protected:
    void SetUp() override {
        bSetAppName(QStringLiteral("Windows_%1").arg(GetParam().name));
        QDir(sandboxRoot() + "/c").mkpath("APP");
        QFile db(sandboxRoot() + "/c/APP/Z_Vorn.mdb");
        ASSERT_TRUE(db.open(QIODevice::WriteOnly));
        db.write("x");
        bSaveSetting("File Locations", "Database", "C:\\APP\\Z_Vorn.mdb");
    }

    ScriptedUiHost host_;
};

}  // namespace

TEST_P(UtilitiesWindows, EveryControlIsNamedReachedByTabInReadingOrderAndByItsAccessKey) {
    GetParam().open(host_, [](QWidget& w) { expectKeyboardAndNames(w); });
}

TEST_P(UtilitiesWindows, NothingIsClippedOrOutsideItsParent) {
    GetParam().open(host_, expectNothingClipped);
}

// Every caption as the program gives it, letter for letter: no break put in, no blank taken out.
TEST_P(UtilitiesWindows, EveryCaptionIsTheGivenText) {
    const std::map<std::string, QStringList> expected = {
        {"MainWindow",
         {"Repair/Compact Database", "&Back up ", "&Compact", "&Repair", "E&xit", "Res&tore"}},
        {"BackUpDialog", {"Back up Database Z_Vorn.mdb", "&From", "&OK", "&To", "Cancel"}},
        {"RestoreDialog", {"Restoring Database Z_Vorn.BAK", "&From", "&OK", "&To", "Cancel"}},
        {"LocateFileDialog",
         {"Locate File", "Browse", "Cancel", "Could not locate File :Z_VORN.MDW",
          "File Path:", "Help", "Ok", "Use the browse to locate the file:"}},
    };
    GetParam().open(host_, [&](QWidget& w) {
        // The status line shows the database's path, which is data rather than a caption.
        QStringList shown = captionsOf(&w);
        shown.removeAll(QStringLiteral("C:\\APP\\Z_Vorn.mdb"));
        EXPECT_EQ(shown, expected.at(GetParam().name));
    });
}

INSTANTIATE_TEST_SUITE_P(, UtilitiesWindows, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

// Every hint, the longest three lines among them, fits the panel at every scale: no scroll bar.
TEST(UtilitiesHints, EveryHintFitsThePanelWithoutScrolling) {
    ScriptedUiHost host;
    bSetAppName(QStringLiteral("Windows_Hints"));
    frmRCDbase window;
    checkShown(window, [&](QWidget&) {
        for (QPushButton* button : {window.cmdBackup, window.cmdRestore, window.cmdCompress,
                                    window.cmdRepair, window.cmdExit}) {
            QTest::mouseMove(button, button->rect().center());
            QCoreApplication::processEvents();
            EXPECT_EQ(window.txtOption->verticalScrollBar()->maximum(), 0)
                << window.txtOption->toPlainText().toStdString();
            EXPECT_FALSE(window.txtOption->verticalScrollBar()->isVisible());
        }
    });
}

// Boxes without a caption take their name from what describes them on screen.
TEST(UtilitiesWindowNames, CaptionlessBoxesAreNamedByWhatDescribesThem) {
    ScriptedUiHost host;
    frmRCDbase window;
    EXPECT_EQ(accessibleName(window.txtOption), "Hint");
    frmFindFile locate;
    EXPECT_EQ(accessibleName(locate.txtFile), "File Path:");
    frmBackup backup;
    EXPECT_EQ(accessibleName(backup.txtSource), "From");
    EXPECT_EQ(accessibleName(backup.txtDestination), "To");
}

// The scaled runs are only worth something if the screen is the one they ask for, and twips
// follow it.
TEST(ScreenOfTheRun, TwipsFollowTheLogicalDpiOfTheScreen) {
    const int dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchX());
    EXPECT_EQ(platform::ui::twipsToPixelsX(1440), dpi);
    EXPECT_EQ(platform::ui::twipsToPixelsY(1440), dpi);
    if (qEnvironmentVariable("QT_ENABLE_HIGHDPI_SCALING") == QLatin1String("0") &&
        qEnvironmentVariableIsSet("QT_FONT_DPI")) {
        EXPECT_EQ(dpi, qEnvironmentVariableIntValue("QT_FONT_DPI"));
    }
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        QWidget window;
        window.show();
        EXPECT_EQ(window.devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }
}
