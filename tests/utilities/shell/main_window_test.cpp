/*
 * Drives the repair/compact main window as a user would, checking its layout, menu, start-up,
 * hints, keys and exit prompt. Geometry is written in twips and turned into pixels by twips(), so
 * each expectation is the same at any screen scale. Modal dialogs and message boxes go to a
 * ScriptedUiHost. The test gives it handlers and answers before the action that raises them, then
 * checks its counts and recorded boxes. SetUp gives each test its own application name and a
 * remembered database file in the sandbox, so Form_Load finds it without asking.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "platform/comdlg/common_dialog.h"
#include "platform/runtime/app.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_ui_host.h"
#include "utilities/maintenance/frm_backup.h"
#include "utilities/settings/frm_find_file.h"
#include "utilities/settings/settings_wrappers.h"
#include "utilities/shell/frm_rc_dbase.h"
#include "utilities/state/program_state.h"
#include "utilities/shell/hint_panel.h"

using namespace utilities;
using testing_support::ScriptedUiHost;
namespace ui = platform::ui;

namespace {

// The hint shown after loading and again whenever the pointer rests on the window's own
// background.
const QString kIntro =
    "This utility lets you back up, repair or compact your database. Make sure the Melodrome is "
    "closed";

// Each edge is converted along its own axis; at 96 DPI, where a pixel is 15 twips, twips(120, 960,
// 975, 375) gives (8, 64, 65, 25).
QRect twips(int l, int t, int w, int h) {
    return {ui::twipsToPixelsX(l), ui::twipsToPixelsY(t), ui::twipsToPixelsX(w),
            ui::twipsToPixelsY(h)};
}

// Moves the pointer onto a part as a person does: in near its left edge, then on to its middle.
// The window must be on screen for the moves to reach it.
void hover(QWidget* w) {
    // Two moves rather than one: the pointer first enters the part at its edge, then moves inside
    // it.
    QTest::mouseMove(w, QPoint(2, w->height() / 2));
    QTest::mouseMove(w, w->rect().center());
}

// A point of the window's own background: the gap between the first two buttons.
void hoverBackground(frmRCDbase& w) {
    // One pixel past the back-up button's right edge, since QRect::right() is the last pixel
    // inside the rectangle.
    const int gapLeft = w.cmdBackup->geometry().right() + 1;
    const QPoint gap((gapLeft + w.cmdRestore->geometry().left()) / 2,
                     w.cmdBackup->geometry().center().y());
    // If a child covered this point, the moves would hover that child instead of the background.
    ASSERT_EQ(w.centralWidget()->childAt(gap), nullptr);
    // Starting four pixels higher makes the second move a real movement within the background.
    QTest::mouseMove(w.centralWidget(), gap - QPoint(0, 4));
    QTest::mouseMove(w.centralWidget(), gap);
}

void showOnScreen(QWidget& w) {
    w.show();
    // Waits until the window is exposed, so that the mouse moves which follow are delivered to it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
}

class MainWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        bSetAppName(QString("Shell_%1").arg(info->name()));
        QDir(testing_support::sandboxRoot() + "/c").mkpath("APP");
        QFile db(testing_support::sandboxRoot() + "/c/APP/Z_Vorn.mdb");
        // One byte is enough: only the file's existence lets Form_Load accept the remembered path
        // without a dialog.
        db.open(QIODevice::WriteOnly);
        db.write("x");
        bSaveSetting("File Locations", "Database", "C:\\APP\\Z_Vorn.mdb");
    }
};

}  // namespace

TEST_F(MainWindow, ControlsCaptionsAndPlaces) {
    frmRCDbase w;
    EXPECT_EQ(w.windowTitle(), "Repair/Compact Database");
    EXPECT_EQ(w.centralWidget()->size(), twips(0, 0, 5520, 1710).size());
    struct Expect {
        QWidget* widget;
        QRect rect;
        QString caption;
    };
    const Expect table[] = {
        {w.txtOption, twips(120, 120, 5295, 735), ""},
        {w.cmdBackup, twips(120, 960, 975, 375), "&Back up "},
        {w.cmdRestore, twips(1200, 960, 975, 375), "Res&tore"},
        {w.cmdCompress, twips(2280, 960, 975, 375), "&Compact"},
        {w.cmdRepair, twips(3360, 960, 975, 375), "&Repair"},
        {w.cmdExit, twips(4440, 960, 975, 375), "E&xit"},
        {w.SSPanel1, twips(120, 1440, 5295, 255), ""},
        {w.lblStatus, twips(0, 0, 5175, 210), ""},
    };
    for (const auto& e : table) {
        EXPECT_EQ(e.widget->geometry(), e.rect) << e.caption.toStdString();
        // Only buttons carry a caption to check; the other rows give an empty one, which merely
        // labels a failing geometry.
        if (auto* b = qobject_cast<QPushButton*>(e.widget)) {
            EXPECT_EQ(b->text(), e.caption);
        }
    }
    EXPECT_TRUE(w.cmdBackup->isDefault());
    EXPECT_EQ(w.cmdFindFile->FileName, "*.mdb");
    EXPECT_TRUE(w.cmdFindFile->CancelError);
    EXPECT_EQ(w.txtOption->palette().color(QPalette::Base), QColor(255, 255, 128));
    EXPECT_EQ(w.SSPanel1->palette().color(QPalette::Window), QColor(192, 192, 192));
}

TEST_F(MainWindow, DatabaseMenuInOrderWithShortcuts) {
    frmRCDbase w;
    const QList<QAction*> menus = w.menuBar()->actions();
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0]->text(), "&Database");
    QStringList items;
    for (QAction* a : menus[0]->menu()->actions()) {
        // Each item reads as text|shortcut and each separator as "-", so order, captions and keys
        // compare as one list. Exit has no shortcut, so its entry ends in the bar.
        items << (a->isSeparator() ? "-" : a->text() + "|" + a->shortcut().toString());
    }
    EXPECT_EQ(items, (QStringList{"&Back up Database|Ctrl+B", "Rest&ore Database|Ctrl+O",
                                  "&Repair Database|Ctrl+R", "Co&mpact Database|Ctrl+D", "-",
                                  "Co&nnect to Database|Ctrl+N", "-", "E&xit|"}));
}

TEST_F(MainWindow, LoadingShowsTheRememberedDatabaseAndTheIntroduction) {
    ScriptedUiHost host;
    frmRCDbase w;
    w.Form_Load();
    // The status line and the shared gstrDBPath both take the remembered path.
    EXPECT_EQ(w.status(), "C:\\APP\\Z_Vorn.mdb");
    EXPECT_EQ(gstrDBPath, "C:\\APP\\Z_Vorn.mdb");
    EXPECT_EQ(w.txtOption->toPlainText(), kIntro);
    // No dialog was raised, because the remembered file exists.
    EXPECT_EQ(host.modalCount(), 0);
}

TEST_F(MainWindow, CancellingTheLocationOpensWithAnEmptyStatusLine) {
    // This path does not exist in the sandbox, so Form_Load raises the locate dialog, which the
    // handler cancels.
    bSaveSetting("File Locations", "Database", "C:\\GONE\\Z_Vorn.mdb");
    ScriptedUiHost host;
    host.onModal([](QDialog& d) {
        // The only modal here is the locate dialog, so the cast holds; it must ask for a database,
        // not a security file.
        const auto& locate = static_cast<frmFindFile&>(d);
        EXPECT_EQ(locate.FileType_Desc(), "Access Database File");
        d.reject();
        return 0;
    });
    frmRCDbase w;
    w.Form_Load();
    EXPECT_EQ(w.status(), "");
    // Cancelling clears both the status line and gstrDBPath, yet the introduction is still shown.
    EXPECT_EQ(gstrDBPath, "");
    EXPECT_EQ(w.txtOption->toPlainText(), kIntro);
}

TEST_F(MainWindow, HintsFollowTheMouseAndKeepTheirColourRules) {
    frmRCDbase w;
    showOnScreen(w);
    const QColor black(0, 0, 0);
    const QColor darkRed(192, 0, 0);
    const QString backup =
        "All your collection and user details are stored in the Z_Vorn.mdb. This will make a "
        "Back up copy of your database.";
    const QString restore =
        "Restore the Z_VORN.MDB previously backed up.\nNOTE : RESTORE WILL OVERWRITE THE "
        "EXISTING DATABASE.";
    const QString exit = "Close Repair/Compact utility program.";
    const QString compact =
        "Compressing the database will remove deleted records and save disk space.";
    const QString repair = "This option will attempt to repair the database.";
    QWidget* const background = w.centralWidget();
    struct Step {
        QWidget* part;
        QString text;
        QColor colour;
    };
    // Restore and Back up are always dark red. The hint box and the status panel keep whatever
    // hint was shown last. The background brings back the introduction in black. Exit is dark red
    // on its first hover, but black once the background has been visited.
    const Step steps[] = {
        {w.cmdRestore, restore, darkRed}, {w.cmdBackup, backup, darkRed},
        {w.cmdExit, exit, darkRed},       {w.cmdCompress, compact, black},
        {w.cmdRestore, restore, darkRed}, {w.cmdRepair, repair, black},
        {w.cmdRestore, restore, darkRed}, {w.txtOption, restore, darkRed},
        {w.SSPanel1, restore, darkRed},   {background, kIntro, black},
        {w.cmdExit, exit, black},         {w.cmdRestore, restore, darkRed},
        {background, kIntro, black},
    };
    int step = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(++step);
        // The background has no widget of its own to hover, so its point is found in the gap
        // between the first two buttons.
        if (s.part == background) {
            hoverBackground(w);
        } else {
            hover(s.part);
        }
        EXPECT_EQ(w.txtOption->toPlainText(), s.text);
        EXPECT_EQ(w.txtOption->textColour(), s.colour) << s.text.toStdString();
        // Every hint, whatever its text, stays centred horizontally.
        EXPECT_EQ(w.txtOption->alignment(), Qt::AlignHCenter) << s.text.toStdString();
    }
}

TEST_F(MainWindow, PressingBackUpTurnsTheHintBlackAndKeepsItsText) {
    ScriptedUiHost host;
    host.onModal([](QDialog& d) {
        d.reject();
        return 0;
    });
    frmRCDbase w;
    showOnScreen(w);
    hover(w.cmdRestore);
    const QString restore = w.txtOption->toPlainText();
    // Clicking Back up raises the back-up dialog, which the handler cancels. The hint turns black
    // but keeps the Restore text hovered just before.
    w.cmdBackup->click();
    EXPECT_EQ(host.modalCount(), 1);
    EXPECT_EQ(w.txtOption->textColour(), QColor(0, 0, 0));
    EXPECT_EQ(w.txtOption->toPlainText(), restore);

    host.onModal([](QDialog& d) {
        d.reject();
        return 0;
    });
    hover(w.cmdRestore);
    // The menu item runs the same back-up, but the Restore hint keeps its dark red.
    w.mnuBackupDatabase->trigger();
    EXPECT_EQ(w.txtOption->textColour(), QColor(192, 0, 0)) << "only the button does";
}

// Keys that send a character change nothing; Delete sends none and edits as usual.
TEST_F(MainWindow, TypedCharactersAreDiscardedInTheHintPanel) {
    frmRCDbase w;
    const struct {
        int key;
        QString text;
        bool edits;
    } keys[] = {
        {Qt::Key_A, "a", false},
        {Qt::Key_1, "1", false},
        {Qt::Key_Backspace, "\b", false},
        {Qt::Key_Delete, "\x7f", true},
    };
    showOnScreen(w);
    for (const auto& k : keys) {
        // Hovering Repair before each key puts the same hint back, so every row starts from
        // identical text.
        hover(w.cmdRepair);
        const QString before = w.txtOption->toPlainText();
        QTextCursor inside = w.txtOption->textCursor();
        inside.setPosition(5);  // where Backspace and Delete would both take something away
        w.txtOption->setTextCursor(inside);
        QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier, k.text);
        QApplication::sendEvent(w.txtOption, &press);
        // Only the Delete row expects the text to change; a, 1 and Backspace must leave it as it
        // was.
        EXPECT_EQ(w.txtOption->toPlainText() != before, k.edits) << k.key;
    }
}

TEST_F(MainWindow, EnterInTheHintPanelRunsTheBackUp) {
    ScriptedUiHost host;
    host.onModal([](QDialog& d) {
        EXPECT_TRUE(d.windowTitle().startsWith("Back up Database"));
        d.reject();
        return 0;
    });
    frmRCDbase w;
    // Return, sent straight to the hint panel of a window never shown, runs the same back-up as
    // the default button.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(w.txtOption, &enter);
    EXPECT_EQ(host.modalCount(), 1);
}

TEST_F(MainWindow, EveryWayOutAsksOnceAndNoKeepsTheWindow) {
    ScriptedUiHost host;
    frmRCDbase w;
    w.show();
    // Each answer is given before the action that raises the box it answers.
    host.answerBox(ui::vbNo);
    w.cmdExit->click();
    host.answerBox(ui::vbNo);
    w.mnuExit->trigger();
    host.answerBox(ui::vbNo);
    // QWidget::close() returns false when the close is refused, which the window does after No.
    EXPECT_FALSE(w.close()) << "the close box";
    EXPECT_TRUE(w.isVisible());
    // Three boxes, one for each way out: the button, the menu item and the window's close.
    ASSERT_EQ(host.boxes().size(), 3u);
    for (const auto& box : host.boxes()) {
        EXPECT_EQ(box.prompt, "Do you really want to exit the application?");
        EXPECT_EQ(box.style, 36);
        EXPECT_EQ(box.title, "Repair/Compact Database");
    }
    host.answerBox(ui::vbYes);
    w.cmdExit->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(host.boxes().size(), 4u) << "closing after Yes asks nothing more";
}

// A remembered database written by the Jet engine: one question at start-up; Yes converts it
// beside the original, which stays as it was, and the converted file is remembered from now on.
TEST_F(MainWindow, ARememberedJetFileIsOfferedTheConversionAtStartUp) {
    const QString original = testing_support::sandboxRoot() + "/c/APP/Old.mdb";
    ASSERT_TRUE(QFile::copy(QStringLiteral(JET_DATA_DIR "/testV1997.mdb"), original));
    bSaveSetting("File Locations", "Database", "C:\\APP\\Old.mdb");
    ScriptedUiHost host;
    // Yes to the single start-up question accepts the conversion.
    host.answerBox(ui::vbYes);
    frmRCDbase w;
    w.Form_Load();
    ASSERT_EQ(host.boxes().size(), 1u);
    EXPECT_EQ(host.boxes()[0].style, ui::vbYesNo + ui::vbQuestion);
    EXPECT_EQ(host.boxes()[0].title, "Melodrome Utilities");
    // The converted copy sits in the same folder, named after the original with " converted"
    // before the extension.
    EXPECT_EQ(w.status(), "C:\\APP\\Old converted.mdb");
    EXPECT_EQ(gstrDBPath, "C:\\APP\\Old converted.mdb");
    // The setting now holds the converted path, so the next start opens that file.
    EXPECT_EQ(varGetSetting("File Locations", "Database", ""), "C:\\APP\\Old converted.mdb");
    EXPECT_TRUE(QFile::exists(original));
    EXPECT_TRUE(QFile::exists(testing_support::sandboxRoot() + "/c/APP/Old converted.mdb"));
}
