/*
 * The routines share two helpers: doubled copies a text, writing a second copy of every occurrence
 * of one character, and isQuoteKey matches a key code against kQuote and kApostrophe. On a trapped
 * error, each string routine returns its input unchanged. Each key filter returns 0 instead, so
 * the key is swallowed.
 */
#include "utilities/library/data/text_checks.h"

#include "platform/runtime/error.h"
#include "platform/ui/msgbox.h"
#include "utilities/errors/show_error.h"
#include "utilities/program_title.h"

namespace utilities {

namespace {

const QChar kQuote(34);
const QChar kApostrophe(39);

// With c as kQuote, the text a"b becomes a""b. Reserving the input's length is only a hint; the
// result grows past it whenever c occurs.
QString doubled(const QString& text, QChar c) {
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        out += ch;
        if (ch == c) {
            out += c;
        }
    }
    return out;
}

bool isQuoteKey(std::int16_t key) {
    return key == kQuote.unicode() || key == kApostrophe.unicode();
}

}  // namespace

QString strCheckQuote(const QString& strText) {
    try {
        return doubled(strText, kQuote);
    } catch (const platform::RuntimeError& e) {
        ShowError(platform::errorNumber16(e.number()), QStringLiteral("strCheckQuote"),
                  QStringLiteral("Unable to remove Quotes from string!"), {});
        return strText;
    }
}

QString strCheckAmpersand(const QString& strText) {
    try {
        return doubled(strText, QLatin1Char('&'));
    } catch (const platform::RuntimeError& e) {
        ShowError(platform::errorNumber16(e.number()), QStringLiteral("strCheckAmpersand"),
                  QStringLiteral("Unable to convert Ampersand value"), {});
        return strText;
    }
}

std::int16_t intCheckQuotes(std::int16_t intKeyAscii, const QString& strTitle) {
    try {
        if (isQuoteKey(intKeyAscii)) {
            platform::ui::Beep();
            // The box takes the caller's title as given, even when that title is empty.
            platform::ui::MsgBox(QStringLiteral("Error: The string cannot contain quotes!"),
                                 platform::ui::vbExclamation, strTitle);
            return 0;
        }
        return intKeyAscii;
    } catch (const platform::RuntimeError& e) {
        ShowError(platform::errorNumber16(e.number()), QStringLiteral("intCheckQuotes"),
                  QStringLiteral("Cannot remove quotes from number!"), QStringLiteral("Error"));
        return 0;
    }
}

std::int16_t intFilterAscii(std::int16_t intKeyAscii) {
    try {
        if (isQuoteKey(intKeyAscii)) {
            platform::ui::Beep();
            return 0;
        }
        return intKeyAscii;
    } catch (const platform::RuntimeError& e) {
        ShowError(platform::errorNumber16(e.number()), QStringLiteral("intFilterAscii"),
                  QStringLiteral("Unable to filter ASCII characters!"), {});
        return 0;
    }
}

platform::Boolean blnCheckInvalid(const QString& strText, const QString& strInvalid,
                                  platform::Boolean blnMessage) {
    try {
        // Characters are checked in the order of strInvalid, so the one reported is the first in
        // strInvalid that occurs anywhere in strText, not the first in the text. An empty
        // strInvalid gives True.
        for (const QChar c : strInvalid) {
            if (!strText.contains(c)) {
                continue;
            }
            if (platform::isTrue(blnMessage)) {
                platform::ui::Beep();
                // The box is captioned with programTitle, not with a title from the caller.
                platform::ui::MsgBox(QStringLiteral("An invalid ") + kQuote + c + kQuote +
                                         QStringLiteral(" character was found!"),
                                     platform::ui::vbExclamation, programTitle());
            }
            return platform::vbFalse;
        }
        return platform::vbTrue;
    } catch (const platform::RuntimeError& e) {
        // The report carries no description text, and False follows, as for text that failed the
        // check.
        ShowError(platform::errorNumber16(e.number()), QStringLiteral("blnCheckInvalid"), {},
                  QStringLiteral("Error"));
        return platform::vbFalse;
    }
}

}  // namespace utilities
