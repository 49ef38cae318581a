#include "platform/mail/desktop_backend.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include "platform/mail/mapi.h"
#include "platform/runtime/error.h"

namespace platform::mail {

namespace {

// The body as a file of its own, in a folder only the user can read (it holds the user's
// details); it stays after the hand-off, since the client reads it whenever it gets round to.
QString writeAttachment(const QString& subject, const QString& body) {
    const QString parent = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                           QStringLiteral("/melodrome/mail");
    QDir().mkpath(parent);
    QTemporaryDir folder(parent + QStringLiteral("/XXXXXX"));
    if (!folder.isValid()) {
        raiseMailFailure(QStringLiteral("no room for the attachment: ") + folder.errorString());
    }
    folder.setAutoRemove(false);
    QString name = subject.trimmed();
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]")),
                 QStringLiteral("_"));
    const QString path =
        folder.path() + QLatin1Char('/') +
        (name.isEmpty() ? QStringLiteral("message") : name) + QStringLiteral(".txt");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(body.toUtf8()) != body.toUtf8().size() ||
        !file.flush()) {
        raiseMailFailure(QStringLiteral("the attachment cannot be written: ") + file.errorString());
    }
    return path;
}

// Starts xdg-email and waits, with the window's events running, only until it either fails
// or has been running long enough to have started the client; it is then left to run on.
void handOver(const QStringList& arguments) {
    auto* process = new QProcess(QCoreApplication::instance());
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->start(QStringLiteral("xdg-email"), arguments);
    if (!process->waitForStarted(5000)) {
        const QString why = process->errorString();
        process->deleteLater();
        raiseMailFailure(QStringLiteral("xdg-email cannot be started: ") + why);
    }
    QEventLoop wait;
    QTimer grace;
    grace.setSingleShot(true);
    QObject::connect(&grace, &QTimer::timeout, &wait, &QEventLoop::quit);
    QObject::connect(process, &QProcess::finished, &wait, &QEventLoop::quit);
    grace.start(kHandOffGrace);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    if (process->state() != QProcess::NotRunning) {
        return;  // the client runs; xdg-email ends with it
    }
    if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0) {
        raiseMailFailure(QStringLiteral("xdg-email ended with code %1").arg(process->exitCode()));
    }
}

// The message as a mailto: address (RFC 6068): UTF-8, percent-encoded, lines ending CR LF.
// Built here rather than by xdg-email, whose shell encoding turns backslashes into control
// characters and drops the final line end.
QString mailtoAddress(const QString& recipient, const QString& subject, const QString& body) {
    QString text = body;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(recipient, "@")) +
           QStringLiteral("?subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject)) +
           QStringLiteral("&body=") + QString::fromLatin1(QUrl::toPercentEncoding(text));
}

}  // namespace

void DesktopBackend::send(const OutgoingMail& mail, bool dialog, QWidget*) {
    if (!dialog) {
        raiseMailFailure(
            QStringLiteral("the desktop mail client sends only what the user confirms"));
    }
    // Arguments go straight to the program, never through a shell.
    QStringList arguments = {QStringLiteral("--utf8")};
    QString address = mailtoAddress(mail.recipient, mail.subject, mail.body);
    if (address.size() > kLongestInlineBody) {
        QString text = mail.body;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        const QString file = writeAttachment(mail.subject, text);
        address = mailtoAddress(
            mail.recipient, mail.subject,
            QStringLiteral("The message is in the attached text file \"%1\": it is too long to "
                           "go in the body of a mail.\n")
                .arg(QFileInfo(file).fileName()));
        arguments << QStringLiteral("--attach") << file;
    }
    arguments << address;
    handOver(arguments);
}

}  // namespace platform::mail
