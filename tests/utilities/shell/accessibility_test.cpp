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
#include "tests/support/widget_walk.h"
#include "tests/support/window_cases.h"
#include "utilities/maintenance/frm_backup.h"
#include "utilities/settings/elided_label.h"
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

// A database deep in folders, as a real one often is: its paths are longer than the boxes.
class UtilitiesLongPaths : public ::testing::Test {
  protected:
    void SetUp() override {
        bSetAppName(QStringLiteral("Windows_LongPaths"));
        const QString folder = QStringLiteral("Melodrome Catalogues/Music Library 2026/Records");
        ASSERT_TRUE(QDir(sandboxRoot() + "/c").mkpath(folder));
        QFile db(sandboxRoot() + "/c/" + folder + "/Z_Vorn.mdb");
        ASSERT_TRUE(db.open(QIODevice::WriteOnly));
        db.write("x");
        bSaveSetting("File Locations", "Database", kDatabase);
    }

    static inline const QString kDatabase = QStringLiteral(
        "C:\\Melodrome Catalogues\\Music Library 2026\\Records\\Z_Vorn.mdb");
    ScriptedUiHost host_;
};

// The end of a path, where its file name is, is what the box shows.
void expectEndInView(QLineEdit* box) {
    const QString text = box->text();
    ASSERT_GT(box->fontMetrics().horizontalAdvance(text), box->width())
        << "the path must be longer than its box: " << text.toStdString();
    box->repaint();  // the box scrolls to its cursor as it paints
    EXPECT_EQ(box->cursorPosition(), text.size()) << accessibleName(box).toStdString();
    // The rectangle reaches a few pixels either side of the text cursor itself.
    const QPoint cursor = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    EXPECT_TRUE(box->contentsRect().contains(cursor))
        << accessibleName(box).toStdString() << ": cursor at " << cursor.x() << " of "
        << box->width();
}

// A caption with room around it: at least half an average letter on either side.
void expectRoomAround(QPushButton* button) {
    const QFontMetrics metrics = button->fontMetrics();
    const int caption = metrics.size(Qt::TextShowMnemonic, button->text()).width();
    EXPECT_LE(caption + metrics.averageCharWidth(), button->width())
        << describe(button).toStdString() << ": caption " << caption << " in "
        << button->width();
}

TEST_F(UtilitiesLongPaths, BackUpDialogShowsTheEndOfEachPathAndRoomAroundItsButtons) {
    for (auto command : {&frmRCDbase::Backup_Db, &frmRCDbase::Restore_Db}) {
        frmRCDbase window;
        window.Form_Load();
        int shown = 0;
        host_.onModal([&](QDialog& d) {
            return checkModal(d, [&](QWidget&) {
                auto& dialog = static_cast<frmBackup&>(d);
                ++shown;
                expectEndInView(dialog.txtSource);
                expectEndInView(dialog.txtDestination);
                expectRoomAround(dialog.cmdGetSource);
                expectRoomAround(dialog.cmdGetDestination);
                // Tab into a box: it is all selected and still shows its end.
                dialog.txtDestination->setFocus(Qt::TabFocusReason);
                expectEndInView(dialog.txtDestination);
            });
        });
        (window.*command)();
        EXPECT_EQ(shown, 1);
    }
}

// The title of Locate File names the whole path it asks for: its middle left out, so that the
// start and the file name stay in view, and the whole path is the tool tip.
TEST_F(UtilitiesLongPaths, LocateFileShowsTheStartAndEndOfThePath) {
    frmFindFile dialog;
    dialog.setFileName(kDatabase);
    checkShown(dialog, [&](QWidget&) {
        const QString shown = dialog.lblTitle->shownText();
        EXPECT_TRUE(shown.startsWith("Could not locate File :C:\\M"))
            << shown.toStdString();
        EXPECT_TRUE(shown.endsWith("\\Z_Vorn.mdb")) << shown.toStdString();
        EXPECT_LE(dialog.lblTitle->fontMetrics().horizontalAdvance(shown),
                  dialog.lblTitle->contentsRect().width());
        EXPECT_EQ(dialog.lblTitle->toolTip(), "Could not locate File :" + kDatabase);
    });
}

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

// The scaled runs are only worth something if the screen is the one they ask for; font sizes
// in points follow its DPI.
TEST(ScreenOfTheRun, IsTheScreenTheRunAsksFor) {
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    EXPECT_DOUBLE_EQ(platform::ui::twipsPerPixelX() * dpi, 1440.0);
    EXPECT_DOUBLE_EQ(platform::ui::twipsPerPixelY() * dpi, 1440.0);
    if (qEnvironmentVariable("QT_ENABLE_HIGHDPI_SCALING") == QLatin1String("0") &&
        qEnvironmentVariableIsSet("QT_FONT_DPI")) {
        EXPECT_EQ(qRound(dpi), qEnvironmentVariableIntValue("QT_FONT_DPI"));
    }
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR") || qEnvironmentVariableIsSet("QT_FONT_DPI")) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        EXPECT_EQ(qRound(screen->geometry().width() * screen->devicePixelRatio()), 2560)
            << "a screen the size of one used at 200 %";
    }
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        QWidget window;
        window.show();
        EXPECT_EQ(window.devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }
}
