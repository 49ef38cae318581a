#include "platform/mail/desktop_backend.h"

#include <QProcess>

#include "platform/mail/mapi.h"
#include "platform/runtime/error.h"

namespace platform::mail {

namespace {
[[noreturn]] void failed(const QString& why) {
    raiseError(kMailFailure, QStringLiteral("Unspecified failure has occurred: ") + why,
               QStringLiteral("MAPI"));
}
}  // namespace

void DesktopBackend::send(const OutgoingMail& mail, bool dialog, QWidget*) {
    if (!dialog) {
        failed(QStringLiteral("the desktop mail client sends only what the user confirms"));
    }
    QString body = mail.body;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Arguments go straight to the program, never through a shell.
    QProcess process;
    process.setProgram(QStringLiteral("xdg-email"));
    process.setArguments({QStringLiteral("--utf8"), QStringLiteral("--subject"), mail.subject,
                          QStringLiteral("--body"), body, mail.recipient});
    process.start();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        failed(QStringLiteral("xdg-email did not finish"));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        failed(QStringLiteral("xdg-email ended with code %1").arg(process.exitCode()));
    }
}

}  // namespace platform::mail
