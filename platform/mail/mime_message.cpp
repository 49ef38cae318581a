/*
 * Builds the bytes of a plain-text message. Header values are checked for line breaks and written
 * as plain ASCII or as encoded words. The body is normalized to LF lines, encodeLine turns each
 * line into quoted-printable UTF-8 with soft breaks, and the lines are joined again with CR LF.
 */
#include "platform/mail/mime_message.h"

#include <QDateTime>
#include <QUuid>

#include "platform/mail/mapi.h"

namespace platform::mail {

namespace {

// Each soft break adds a "=", so encodeLine cuts output lines at 75 characters to stay within this
// length.
constexpr int kMaxEncodedLine = 76;

bool isPlainAscii(const QString& text) {
    for (QChar c : text) {
        // Control characters, tab included, and anything beyond ASCII count as not plain.
        if (c.unicode() < 32 || c.unicode() > 126) {
            return false;
        }
    }
    return true;
}

// A header value: as it is when plain ASCII, else an RFC 2047 encoded word.
QByteArray headerText(const QString& text) {
    if (isPlainAscii(text)) {
        return text.toLatin1();
    }
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

void refuseLineBreaks(const QString& text, const char* what) {
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))) {
        raiseMailFailure(QStringLiteral("line break in the %1").arg(QString::fromLatin1(what)));
    }
}

QByteArray encodeLine(const QByteArray& line) {
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    int width = 0;
    for (int i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        const bool last = i == line.size() - 1;
        // A trailing space or tab is encoded, and so is a dot at the start of a line, so the
        // server never reads it as the end-of-data marker.
        const bool literal = (c >= 33 && c <= 126 && c != '=' && !(c == '.' && width == 0)) ||
                             ((c == ' ' || c == '\t') && !last);
        QByteArray piece(1, static_cast<char>(c));
        if (!literal) {
            piece = QByteArray("=") + hex[c >> 4] + hex[c & 15];
        }
        // Breaks before a piece that would pass 75 characters: at width 74 a piece "=C3" would
        // reach 77, so "=" CR LF goes out first and the piece starts the next line.
        if (width + piece.size() > kMaxEncodedLine - 1) {
            out += "=\r\n";
            width = 0;
            if (c == '.') {
                piece = "=2E";  // a line of its own must not start with a dot
            }
        }
        out += piece;
        width += static_cast<int>(piece.size());
    }
    return out;
}

}  // namespace

QByteArray quotedPrintable(const QString& text) {
    QString normal = text;
    // CR LF is replaced first so it becomes one line break, not two: "a\r\nb\rc" becomes
    // "a\nb\nc".
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QByteArray out;
    const QStringList lines = normal.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        out += encodeLine(lines[i].toUtf8());
        if (i + 1 < lines.size()) {
            out += "\r\n";
        }
    }
    return out;
}

QByteArray mimeMessage(const OutgoingMail& mail, const QString& from) {
    refuseLineBreaks(mail.recipient, "recipient");
    refuseLineBreaks(mail.recipientName, "recipient");
    refuseLineBreaks(mail.subject, "subject");
    refuseLineBreaks(from, "sender");
    QByteArray to = "<" + mail.recipient.toUtf8() + ">";
    if (!mail.recipientName.isEmpty()) {
        QString name = mail.recipientName;
        name.remove(QLatin1Char('"')).remove(QLatin1Char('\\'));
        to = (isPlainAscii(name) ? "\"" + name.toLatin1() + "\"" : headerText(name)) + " " + to;
    }
    const QString date = QDateTime::currentDateTime().toString(Qt::RFC2822Date);
    // Without an "@", indexOf gives -1 and mid(0) takes the whole sender as the domain.
    const QByteArray domain = from.mid(from.indexOf(QLatin1Char('@')) + 1).toUtf8();
    QByteArray message;
    message += "Date: " + date.toLatin1() + "\r\n";
    message += "From: <" + from.toUtf8() + ">\r\n";
    message += "To: " + to + "\r\n";
    message += "Subject: " + headerText(mail.subject) + "\r\n";
    message += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "@" +
               domain + ">\r\n";
    message += "MIME-Version: 1.0\r\n";
    message += "Content-Type: text/plain; charset=UTF-8\r\n";
    message += "Content-Transfer-Encoding: quoted-printable\r\n";
    message += "\r\n";
    message += quotedPrintable(mail.body);
    // An empty body already ends with the blank line after the headers, so CR LF is added only
    // after body text.
    if (!message.endsWith("\r\n")) {
        message += "\r\n";
    }
    return message;
}

}  // namespace platform::mail
