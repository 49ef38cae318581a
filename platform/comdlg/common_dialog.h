#pragma once
// The common dialog control: open, save and printer set-up dialogs, all shown through the
// platform's UiHost. With CancelError set, a cancelled dialog raises error 32755.
#include <QString>
#include <functional>

class QWidget;

namespace platform::comdlg {

// Flags the control understands.
inline constexpr int cdlOFNOverwritePrompt = 0x2;
inline constexpr int cdlOFNPathMustExist = 0x800;
inline constexpr int cdlOFNFileMustExist = 0x1000;
inline constexpr int cdlPDPrintSetup = 0x40;

class CommonDialog {
  public:
    explicit CommonDialog(QWidget* owner = nullptr) : owner_(owner) {}

    QString FileName;
    QString InitDir;
    // "Description|pattern[;pattern]|Description|pattern..."
    QString Filter;
    int FilterIndex = 1;
    int Flags = 0;
    bool CancelError = false;
    QString DialogTitle;
    QString DefaultExt;
    // Printer dialog: the printer chosen becomes the current printer.
    bool PrinterDefault = true;
    // Where a file dialog starts when neither InitDir nor a folder in FileName says (a Windows
    // path): the program's choice, such as the folder of the file being worked on, in place of
    // whatever folder the process happens to run in.
    QString StartFolderWhenUnset;
    // When set, a name typed in the file name box that it accepts is taken as FileName as it
    // stands (a database on a server, where a database file may be chosen).
    std::function<bool(const QString&)> AcceptsTyped;

    // 1 open, 2 save, 5 printer; any other value raises 5.
    void setAction(int action);
    int Action() const { return action_; }

    void ShowOpen();
    void ShowSave();
    void ShowPrinter();

  private:
    void showFileDialog(bool save);
    void cancelled() const;

    QWidget* owner_;
    int action_ = 0;
};

}  // namespace platform::comdlg
