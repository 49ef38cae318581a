#pragma once
// Hands the message to the user's desktop mail client (xdg-email); the user sends it there.
// The hand-off counts as done once the client has started: a client that stays in the
// foreground until the user closes it never holds the window. A body too long to pass on a
// command line goes as a text file attached to a short body that says so.
#include <chrono>

#include "platform/mail/mail_backend.h"

namespace platform::mail {

class DesktopBackend : public MailBackend {
  public:
    void send(const OutgoingMail& mail, bool dialog, QWidget* owner) override;
};

// Longest mailto: address with the body in it, counted as it travels (percent-encoded UTF-8);
// a longer body goes as an attachment.
inline constexpr qsizetype kLongestInlineBody = 32000;
// How long xdg-email has to fail before the hand-off counts as started: finding out that no
// client is registered takes it a few seconds on a busy machine.
inline constexpr std::chrono::milliseconds kHandOffGrace{8000};

}  // namespace platform::mail
