#pragma once
// The back-up dialog: proposes a source and a destination for Back up or Restore and lets the
// user change either through the file dialogs. Loaded for one command and closed when it ends.
#include <QDialog>
#include <memory>

#include "utilities/maintenance/backup_restore.h"

class QLineEdit;
class QPushButton;

namespace platform::comdlg {
class CommonDialog;
}

namespace utilities {

class frmBackup : public QDialog {
    Q_OBJECT
  public:
    explicit frmBackup(QWidget* parent = nullptr);
    ~frmBackup() override;

    // Fills the proposals of the current mode; runs when the dialog loads.
    void Set_Environment();

    // Closes the dialog that is loaded, if any (the program's exit does this).
    static void unloadIfLoaded();

    QLineEdit* txtSource;
    QPushButton* cmdGetSource;
    QLineEdit* txtDestination;
    QPushButton* cmdGetDestination;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    std::unique_ptr<platform::comdlg::CommonDialog> dlgBackup;

  private:
    void cmdGetSource_Click();
    void cmdGetDestination_Click();
    void cmdOk_Click();
};

// The window's way of asking for source and destination: the back-up dialog, loaded for one
// command and closed when it ends.
class BackupDialogWindow : public BackupDialogRunner {
  public:
    explicit BackupDialogWindow(QWidget* owner) : owner_(owner) {}
    std::optional<BackupPaths> choose() override;
    void close() override { dialog_.reset(); }

  private:
    QWidget* owner_;
    std::unique_ptr<frmBackup> dialog_;
};

}  // namespace utilities
