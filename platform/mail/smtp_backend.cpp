/*
 * Sends a message through an SMTP server with libcurl. send builds the message text first and
 * shows the compose dialog when asked. It then runs deliverSmtp through offWindowThread under a
 * busy pointer and reports the hand-off in a notice. deliverSmtp sets up one libcurl transfer,
 * fetches a login password from the user's command when a user is configured, and turns any
 * transfer error into error 32002.
 */
#include "platform/mail/smtp_backend.h"

#include <curl/curl.h>

#include <QProcess>
#include <memory>
#include <mutex>

#include "platform/mail/compose_dialog.h"
#include "platform/mail/mapi.h"
#include "platform/mail/mime_message.h"
#include "platform/runtime/error.h"
#include "platform/runtime/off_thread.h"
#include "platform/ui/pointer.h"
#include "platform/ui/ui_host.h"

namespace platform::mail {

namespace {

struct Upload {
    // This is a reference, so the message must outlive the transfer; that holds here because it is
    // deliverSmtp's own parameter.
    const QByteArray& data;
    qsizetype offset = 0;
};

size_t readPayload(char* buffer, size_t size, size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    const size_t left = static_cast<size_t>(upload->data.size() - upload->offset);
    const size_t n = std::min(left, size * count);
    std::memcpy(buffer, upload->data.constData() + upload->offset, n);
    upload->offset += static_cast<qsizetype>(n);
    // Returning 0 once every byte has been copied tells libcurl the upload is finished.
    return n;
}

// The login password comes from the user's password command, never from a file of ours.
QByteArray loginPassword(const QString& command) {
    QStringList argv = QProcess::splitCommand(command);
    if (argv.isEmpty()) {
        // An empty command gives an empty password rather than an error.
        return {};
    }
    QProcess process;
    process.start(argv.takeFirst(), argv);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        raiseMailFailure(QStringLiteral("the password command failed"));
    }
    // Only the first line of the command's output is taken, without its newline.
    return process.readAllStandardOutput().split('\n').value(0);
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

void SmtpBackend::send(const OutgoingMail& mail, bool dialog, QWidget* owner) {
    // The message is built before the dialog, so a recipient or subject holding a line break
    // raises 32002 before the user sees anything.
    const QByteArray message = mimeMessage(mail, config_.from);
    if (dialog) {
        ComposeDialog compose(mail, owner);
        if (ui::host().execModal(compose) != QDialog::Accepted) {
            raiseError(kMailCancelled, {}, QStringLiteral("MAPI"));
        }
    }
    ui::AppPointerGuard busy;
    offWindowThread([&] { deliverSmtp(config_, mail.recipient, message); });
    // Reached only when delivery raised nothing.
    ui::host().notice(QStringLiteral("The message was handed to the mail server %1 for %2.")
                          .arg(config_.host, mail.recipient),
                      {});
}

void deliverSmtp(const MailConfig& config, const QString& recipient, const QByteArray& message) {
    static std::once_flag init;
    // libcurl's global setup runs once per process, whichever thread delivers first.
    std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        raiseMailFailure(QStringLiteral("no transfer handle"));
    }
    const bool implicit = config.tls == MailConfig::Tls::Implicit;
    const QByteArray url =
        QStringLiteral("%1://%2:%3")
            .arg(implicit ? QStringLiteral("smtps") : QStringLiteral("smtp"), config.host,
                 QString::number(config.port))
            .toUtf8();
    const QByteArray from = "<" + config.from.toUtf8() + ">";
    std::unique_ptr<curl_slist, ListDeleter> rcpt(
        curl_slist_append(nullptr, ("<" + recipient.toUtf8() + ">").constData()));
    Upload upload{message};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readPayload);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    // Keeps libcurl from using signals for its timeouts, which matters in a program with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 120L);
    if (!implicit) {
        // With starttls the transfer fails unless STARTTLS succeeds; with try it is used only when
        // offered. Implicit TLS needs no option because the smtps URL starts with TLS.
        curl_easy_setopt(c, CURLOPT_USE_SSL,
                         config.tls == MailConfig::Tls::StartTls
                             ? static_cast<long>(CURLUSESSL_ALL)
                             : static_cast<long>(CURLUSESSL_TRY));
    }
    QByteArray user = config.user.toUtf8();
    QByteArray password;
    if (!config.user.isEmpty()) {
        password = loginPassword(config.passwordCommand);
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    const CURLcode result = curl_easy_perform(c);
    // Clears the password bytes once the transfer no longer needs them.
    password.fill('\0');
    if (result != CURLE_OK) {
        raiseMailFailure(QString::fromUtf8(curl_easy_strerror(result)));
    }
}

}  // namespace platform::mail
