#pragma once
// The mail session and message controls. A session signs on to the configured mail backend
// (the user's desktop mail client, or SMTP through our own compose window); a message composed
// under the session's handle is sent through it. Send with a dialog lets the user send or
// cancel; a cancel raises error 32001.
#include <QString>
#include <cstdint>

class QWidget;

namespace platform::mail {

// Error numbers of the mail controls.
inline constexpr std::int32_t kMailCancelled = 32001;
inline constexpr std::int32_t kMailFailure = 32002;
inline constexpr std::int32_t kLoginFailed = 32003;
inline constexpr std::int32_t kInvalidSession = 32048;

// Raises kMailFailure: the mail controls' "Unspecified failure", with why appended.
[[noreturn]] void raiseMailFailure(const QString& why);

class MAPISession {
  public:
    MAPISession() = default;
    ~MAPISession();
    MAPISession(const MAPISession&) = delete;
    MAPISession& operator=(const MAPISession&) = delete;

    // Member 1 of the control: fetch new mail while signing on. Nothing here receives mail;
    // kept so callers can set it as they always have.
    bool DownloadMail = true;

    // Starts a session on the configured backend; raises 32003 when none is available.
    void SignOn();
    // The session's handle; 0 when not signed on.
    std::int32_t SessionID() const { return sessionId_; }
    void SignOff();

  private:
    std::int32_t sessionId_ = 0;
};

class MAPIMessages {
  public:
    std::int32_t SessionID = 0;
    QString MsgNoteText;
    QString MsgSubject;
    QString RecipDisplayName;
    QString RecipAddress;
    // The window that owns the compose dialog.
    QWidget* Owner = nullptr;

    // Starts a new outgoing message: clears text, subject and recipient.
    void Compose();
    // Sends the message through the session; with a dialog the user sees it first and may
    // cancel (error 32001). Raises 32048 without a signed-on session.
    void Send(bool dialog);
};

}  // namespace platform::mail
