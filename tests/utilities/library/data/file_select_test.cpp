// blnFileSelect drives a common dialog control's Open dialog through the scripted UiHost.
#include "utilities/library/data/file_select.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/files/drives.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_ui_host.h"

using testing_support::ScriptedUiHost;
using utilities::blnFileSelect;

// The chosen host path comes back as C:\Z_Vorn.mdb and the call returns -1 without a message box;
// the default extension, both filters, the title and index 2 all reach the request.
TEST(FileSelect, SetsTheControlAndReturnsTheFileChosen) {
    ScriptedUiHost ui;
    const QString host = testing_support::sandboxRoot() + "/c/Z_Vorn.mdb";
    ui.answerFileDialog(platform::ui::FileDialogResult{host, 1});
    platform::comdlg::CommonDialog dlg;
    QString selected = "stale";
    EXPECT_EQ(blnFileSelect(dlg, "Z_Vorn.mdb", "mdb", "Databases (*.mdb)|*.mdb|All|*.*",
                            "Find the database", 2, selected),
              -1);
    const auto& request = ui.fileDialogs().at(0);
    EXPECT_EQ(request.kind, platform::ui::FileDialogRequest::Kind::Open);
    EXPECT_TRUE(request.fileName.endsWith("Z_Vorn.mdb"));
    EXPECT_EQ(request.defaultExt, "mdb");
    EXPECT_EQ(request.filters.size(), 2);
    EXPECT_EQ(request.title, "Find the database");
    EXPECT_EQ(request.filterIndex, 2);
    EXPECT_EQ(selected, "C:\\Z_Vorn.mdb");
    EXPECT_TRUE(ui.boxes().empty());
}

// Cancel returns 0 and empties selected whether CancelError is true or false, shows no box, and
// leaves CancelError as it was.
TEST(FileSelect, CancelIsQuietEvenWhenTheControlWouldNotRaiseIt) {
    ScriptedUiHost ui;
    platform::comdlg::CommonDialog dlg;
    for (const bool cancelError : {true, false}) {
        ui.answerFileDialog(std::nullopt);
        dlg.CancelError = cancelError;
        QString selected = "stale";
        EXPECT_EQ(blnFileSelect(dlg, "Z_Vorn.mdb", "", "", "", 1, selected), 0);
        EXPECT_TRUE(selected.isEmpty());
        EXPECT_EQ(dlg.CancelError, cancelError);
    }
    EXPECT_TRUE(ui.boxes().empty());
}

TEST(FileSelect, OtherFailuresAreReported) {
    // A file outside every drive: the library has no name for it (76).
    const QByteArray drives = qgetenv("MELODROME_DRIVES");
    ::setenv(
        "MELODROME_DRIVES",
        QStringLiteral("C=%1/c;Z=").arg(testing_support::sandboxRoot()).toLocal8Bit().constData(),
        1);
    // The drive table is reloaded after each change to the variable, and the old value is restored
    // before any check runs.
    platform::files::reloadDriveTable();
    ScriptedUiHost ui;
    ui.answerFileDialog(platform::ui::FileDialogResult{"/elsewhere/x.mdb", 1});
    ui.answerBox(1);
    platform::comdlg::CommonDialog dlg;
    QString selected = "stale";
    const auto result = blnFileSelect(dlg, "", "", "", "", 1, selected);
    ::setenv("MELODROME_DRIVES", drives.constData(), 1);
    platform::files::reloadDriveTable();
    // Failure returns 0 and empties the name, and is reported in a box titled Error with the
    // number first and the routine and a fixed message at the end.
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(selected.isEmpty());
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_TRUE(ui.boxes()[0].prompt.startsWith("Error: 76 "));
    EXPECT_TRUE(
        ui.boxes()[0].prompt.endsWith(" Routine <blnFileSelect>\r\rThe file cannot be selected!"));
    EXPECT_EQ(ui.boxes()[0].title, "Error");
}
