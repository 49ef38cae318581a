/*
 * Drives CommonDialog, whose properties and Action value or Show calls turn into requests to a
 * ScriptedUiHost whose queued answers play the user. Windows paths go out as host paths and the
 * chosen file comes back as a Windows path, with the sandbox standing for C: and the host root for
 * Z:. Cancelling raises 32755 only when CancelError is set, and an unknown action raises 5. The
 * current printer is shared by the whole process, so the printer tests reset it before they rely
 * on it.
 */
#include "platform/comdlg/common_dialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPrinter>

#include "platform/printer/printer.h"
#include "platform/runtime/error.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_ui_host.h"

using namespace platform::comdlg;

// "C:\DATA" maps to the sandbox's c/DATA, which is made first; the filter string splits at its
// bars into two pairs, and the answer's index 2 becomes FilterIndex.
TEST(CommonDialog, OpenPassesItsPropertiesAndTakesTheChoice) {
    testing_support::ScriptedUiHost ui;
    const QString c = testing_support::sandboxRoot() + "/c";
    QDir(c).mkpath("DATA");
    ui.answerFileDialog(platform::ui::FileDialogResult{c + "/DATA/Other.mdb", 2});
    CommonDialog dlg;
    dlg.DialogTitle = "Locate File";
    dlg.InitDir = "C:\\DATA";
    dlg.FileName = "Z_Vorn.mdb";
    dlg.Filter = "Databases (*.mdb)|*.mdb|All files|*.*";
    dlg.FilterIndex = 1;
    dlg.DefaultExt = "mdb";
    dlg.Flags = cdlOFNFileMustExist;
    dlg.setAction(1);
    ASSERT_EQ(ui.fileDialogs().size(), 1u);
    const auto& request = ui.fileDialogs()[0];
    EXPECT_EQ(request.kind, platform::ui::FileDialogRequest::Kind::Open);
    EXPECT_EQ(request.title, "Locate File");
    // Windows paths on the caller's side, host paths towards the dialog.
    EXPECT_EQ(request.initialDir, c + "/DATA");
    EXPECT_EQ(request.fileName, c + "/DATA/Z_Vorn.mdb");
    ASSERT_EQ(request.filters.size(), 2);
    EXPECT_EQ(request.filters[1], (QPair<QString, QString>{"All files", "*.*"}));
    EXPECT_TRUE(request.fileMustExist);
    EXPECT_EQ(request.defaultExt, "mdb");
    EXPECT_EQ(dlg.FileName, "C:\\DATA\\Other.mdb");
    EXPECT_EQ(dlg.FilterIndex, 2);
    EXPECT_EQ(dlg.Action(), 1);
}

// A chosen host path under the root comes back under Z:, as "/tmp/out.txt" does here.
TEST(CommonDialog, SaveAsksBeforeOverwritingWhenFlagged) {
    testing_support::ScriptedUiHost ui;
    ui.answerFileDialog(platform::ui::FileDialogResult{"/tmp/out.txt", 1});
    CommonDialog dlg;
    dlg.Flags = cdlOFNOverwritePrompt;
    dlg.ShowSave();
    EXPECT_EQ(ui.fileDialogs()[0].kind, platform::ui::FileDialogRequest::Kind::Save);
    EXPECT_TRUE(ui.fileDialogs()[0].overwritePrompt);
    EXPECT_EQ(dlg.FileName, "Z:\\tmp\\out.txt");
}

// A wildcard FileName becomes the dialog's only filter and leaves its file name empty.
TEST(CommonDialog, APatternPresetListsThoseFiles) {
    testing_support::ScriptedUiHost ui;
    ui.answerFileDialog(std::nullopt);
    CommonDialog dlg;
    dlg.FileName = "*.mdb";
    dlg.ShowOpen();
    const auto& request = ui.fileDialogs()[0];
    EXPECT_EQ(request.fileName, "");
    ASSERT_EQ(request.filters.size(), 1);
    EXPECT_EQ(request.filters[0].second, "*.mdb");
}

// Two cancels are queued, one for each ShowOpen; the first, without CancelError, neither raises
// nor touches FileName.
TEST(CommonDialog, CancelRaises32755OnlyWithCancelErrorAndKeepsTheFileName) {
    testing_support::ScriptedUiHost ui;
    ui.answerFileDialog(std::nullopt);
    ui.answerFileDialog(std::nullopt);
    CommonDialog dlg;
    dlg.FileName = "keep.mdb";
    EXPECT_NO_THROW(dlg.ShowOpen());
    EXPECT_EQ(dlg.FileName, "keep.mdb");
    dlg.CancelError = true;
    try {
        dlg.ShowOpen();
        FAIL() << "no error";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), 32755);
    }
    EXPECT_EQ(dlg.FileName, "keep.mdb");
}

// Without PrinterDefault being cleared, the dialog is shown on the current printer's own device,
// so the chosen output file changes its name; the reset at the end keeps later tests off this
// choice.
TEST(CommonDialog, PrinterDialogWorksOnTheCurrentPrinter) {
    platform::printer::resetCurrentPrinter();
    testing_support::ScriptedUiHost ui;
    QPrinter* shown = nullptr;
    ui.answerPrintDialog([&](QPrinter& p) {
        shown = &p;
        p.setOutputFileName("/tmp/chosen.pdf");
        return true;
    });
    CommonDialog dlg;
    dlg.setAction(5);
    EXPECT_EQ(shown, &platform::printer::currentPrinter().device());
    EXPECT_EQ(platform::printer::currentPrinter().DeviceName(), "PDF printer (/tmp/chosen.pdf)");
    platform::printer::resetCurrentPrinter();
}

// With PrinterDefault false the choice stays in the dialog and the current printer keeps its name.
TEST(CommonDialog, PrinterDialogWithoutPrinterDefaultKeepsTheCurrentPrinter) {
    platform::printer::resetCurrentPrinter();
    testing_support::ScriptedUiHost ui;
    ui.answerPrintDialog([](QPrinter& p) {
        p.setOutputFileName("/tmp/elsewhere.pdf");
        return true;
    });
    const QString before = platform::printer::currentPrinter().DeviceName();
    CommonDialog dlg;
    dlg.PrinterDefault = false;
    dlg.ShowPrinter();
    EXPECT_EQ(platform::printer::currentPrinter().DeviceName(), before);
}

TEST(CommonDialog, PrinterDialogCancelRaisesWithCancelError) {
    testing_support::ScriptedUiHost ui;
    ui.answerPrintDialog([](QPrinter&) { return false; });
    CommonDialog dlg;
    dlg.CancelError = true;
    EXPECT_THROW(dlg.setAction(5), platform::RuntimeError);
}

// Action 3 is not handled here, so setting it raises 5.
TEST(CommonDialog, UnknownActionIsAnInvalidCall) {
    CommonDialog dlg;
    try {
        dlg.setAction(3);
        FAIL();
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), 5);
    }
}
