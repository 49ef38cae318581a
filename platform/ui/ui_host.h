#pragma once
// The one seam through which every message box, beep, pointer change and modal dialog of both
// programs passes. The programs install QtUiHost; tests install a scripted host that records
// each event and answers from a script; command-line tools install ConsoleUiHost.
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

namespace platform::ui {

// What the platform's open and save dialogs are asked for; filters are pairs of a description
// and a pattern list ("*.mdb;*.mdw").
struct FileDialogRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    QWidget* owner = nullptr;
    QString title;       // empty: the platform's own title
    QString initialDir;  // host path; empty: the current folder
    QString fileName;    // preset name (host form)
    QList<QPair<QString, QString>> filters;
    int filterIndex = 1;  // 1-based
    QString defaultExt;   // without dot
    bool fileMustExist = false;
    bool overwritePrompt = false;
    // When set, a name typed in the file name box that it accepts is the answer as typed, not a
    // file (a database on a server typed where a database file may be chosen).
    std::function<bool(const QString&)> acceptsTyped;
};

struct FileDialogResult {
    QString path;         // host path of the chosen file, or the accepted typed name
    int filterIndex = 1;  // 1-based index of the filter in use
    bool typed = false;   // path is a typed name that acceptsTyped accepted
};

struct ColorDialogRequest {
    QWidget* owner = nullptr;
    QColor initial;
    QList<QColor> customColors;  // sixteen entries
    bool fullOpen = false;
};

struct FontDialogRequest {
    QWidget* owner = nullptr;
    QFont initial;
};

class UiHost {
  public:
    virtual ~UiHost() = default;

    // Returns the answer: 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No.
    virtual int messageBox(const QString& prompt, int style, const QString& title) = 0;
    virtual void beep() = 0;

    // Screen.MousePointer: the application-wide pointer (0 default, 11 hourglass, ...).
    virtual void setAppPointer(int pointer) = 0;
    virtual int appPointer() const = 0;
    // A window's own pointer.
    virtual void setWindowPointer(QWidget* window, int pointer) = 0;

    // Shows one of our own dialogs modally and returns its result code.
    virtual int execModal(QDialog& dialog) = 0;

    // The platform's standard dialogs; std::nullopt when the user cancels.
    virtual std::optional<FileDialogResult> fileDialog(const FileDialogRequest& request) = 0;
    virtual std::optional<QColor> colorDialog(const ColorDialogRequest& request) = 0;
    virtual std::optional<QFont> fontDialog(const FontDialogRequest& request) = 0;
    // Lets the user choose and set up a printer; false when cancelled.
    virtual bool printDialog(QPrinter& printer, QWidget* owner) = 0;
    // Tells the user something without waiting for an answer (where a file went, that a
    // message left): no box of a routine's flow, so the flow goes on at once.
    virtual void notice(const QString& text, const QString& title) = 0;
};

// The host in use; until a program installs one, defaultHost() (platform/ui/default_host.h).
UiHost& host();
// Installs a host for the life of the returned guard's scope (tests) or for good (programs).
void setHost(UiHost* host);

class ScopedHost {
  public:
    explicit ScopedHost(UiHost& h);
    ~ScopedHost();
    ScopedHost(const ScopedHost&) = delete;
    ScopedHost& operator=(const ScopedHost&) = delete;

  private:
    UiHost* previous_;
};

}  // namespace platform::ui
