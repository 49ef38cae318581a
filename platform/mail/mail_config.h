#pragma once
// The user's mail configuration; it belongs to the user's system, not to any one program.
//
//   Environment variable MELODROME_MAIL (wins over the file's backend, host, port and TLS):
//     "desktop"                     hand messages to the desktop mail client (xdg-email)
//     "none"                        no mail backend
//     "smtp://host[:port]"          SMTP, STARTTLS when the server offers it (port 25)
//     "smtps://host[:port]"         SMTP over TLS from the start (port 465)
//   File $XDG_CONFIG_HOME/melodrome/mail.conf, "key = value" lines, "#" comments:
//     backend = desktop | smtp | none
//     host = smtp.example.org        port = 587
//     tls = try | starttls | implicit   (default: starttls, or try for a loopback host)
//     from = ann@example.org             (default: user@hostname)
//     user = ann                         (optional login)
//     password_command = secret-tool lookup service smtp   (its first output line is the
//                                         password; a password itself is never stored here)
//   Nothing configured: the desktop client when xdg-email is installed, else none.
#include <QString>

namespace platform::mail {

struct MailConfig {
    enum class Backend { None, Desktop, Smtp };
    enum class Tls { Try, StartTls, Implicit };

    Backend backend = Backend::None;
    QString host;
    int port = 0;
    Tls tls = Tls::StartTls;
    QString from;
    QString user;
    QString passwordCommand;
};

MailConfig loadMailConfig();
// Parses the file's text and the variable's value (either may be empty); used by loadMailConfig.
MailConfig parseMailConfig(const QString& fileText, const QString& variable,
                           bool desktopClientInstalled);

QString mailConfigPath();

}  // namespace platform::mail
