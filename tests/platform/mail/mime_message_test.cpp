/*
 * Tests the mail encoders. quotedPrintable must turn text into bytes that decode back to the same
 * characters, with CRLF line ends and short lines. mimeMessage must build a whole message whose
 * header lines and body are checked as substrings. Any header value that holds a line break must
 * be refused with a RuntimeError.
 */
#include "platform/mail/mime_message.h"

#include <gtest/gtest.h>

#include <QList>

#include "platform/runtime/error.h"

using namespace platform::mail;

TEST(QuotedPrintable, KeepsEveryCharacterRecoverable) {
    struct Case {
        QString text;
        QByteArray encoded;
    };
    const Case cases[] = {
        {"plain text", "plain text"},
        {"a\rb", "a\r\nb"},
        {"a\r\nb\nc", "a\r\nb\r\nc"},
        {".\r.hidden", "=2E\r\n=2Ehidden"},  // a lone dot would end the message
        {"1=2", "1=3D2"},
        {"trailing ", "trailing=20"},
        {QStringLiteral("é日"), "=C3=A9=E6=97=A5"},
        {"<a> \\ %", "<a> \\ %"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quotedPrintable(c.text), c.encoded) << c.text.toStdString();
    }
}

TEST(QuotedPrintable, LongLinesGetSoftBreaksWithinSeventySixCharacters) {
    const QByteArray encoded = quotedPrintable(QString(1000, 'x'));
    for (const QByteArray& line : encoded.split('\n')) {
        EXPECT_LE(line.size(), 77);  // 76 and the CR
    }
    // Removing every soft break (an equals sign before CRLF) must give back exactly the 1000 x's,
    // so the breaks add nothing to the text.
    EXPECT_EQ(QByteArray(encoded).replace("=\r\n", ""), QByteArray(1000, 'x'));
}

TEST(MimeMessage, HeadersNameRecipientSubjectAndEncoding) {
    const QByteArray m =
        mimeMessage({"sales@quillmark.co.uk", "Quillmark", "MELODROME QUESTIONNAIRE", "Hi\r"},
                    "ann@example.org");
    // The leading CRLF makes To and Subject match only at the start of a header line, not inside
    // another header's value.
    EXPECT_TRUE(m.contains("\r\nTo: \"Quillmark\" <sales@quillmark.co.uk>\r\n"));
    EXPECT_TRUE(m.contains("\r\nSubject: MELODROME QUESTIONNAIRE\r\n"));
    EXPECT_TRUE(m.contains("From: <ann@example.org>\r\n"));
    EXPECT_TRUE(m.contains("Content-Transfer-Encoding: quoted-printable\r\n"));
    // The headers end with an empty line, and the body's lone CR comes out as CRLF.
    EXPECT_TRUE(m.endsWith("\r\n\r\nHi\r\n"));
}

TEST(MimeMessage, NonAsciiSubjectIsAnEncodedWord) {
    const QByteArray m = mimeMessage({"a@b.example", "", QStringLiteral("Grüße"), ""}, "x@y");
    // A subject outside ASCII is sent as a base64 encoded word over its UTF-8 bytes; only its
    // start is matched, so how the word ends is not pinned.
    EXPECT_TRUE(m.contains("Subject: =?UTF-8?B?" + QStringLiteral("Grüße").toUtf8().toBase64()));
}

TEST(MimeMessage, LineBreakInAHeaderIsRefused) {
    // A CRLF in the subject or in the recipient address would open a new header or command line,
    // so both must throw instead of being passed on.
    EXPECT_THROW(mimeMessage({"a@b.example", "", "Hi\r\nBcc: c@d.example", ""}, "x@y"),
                 platform::RuntimeError);
    EXPECT_THROW(mimeMessage({"a@b.example>\r\nRCPT TO:<c@d", "", "Hi", ""}, "x@y"),
                 platform::RuntimeError);
}
