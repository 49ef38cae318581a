/*
 * Records a database error in gDBError, shows a message box for it and turns the answer into
 * kDBGiveUp, kDBRetry or kDBRepair. Reserved error 3000 is first replaced by the number parsed
 * from its description, so classify and decide work on that number. A run-time error during the
 * handling, or a failed parse of a reserved number, ends the program with code 1 after a box.
 */
#include "utilities/library/data/db_errors.h"

#include "platform/runtime/conversions.h"
#include "platform/runtime/end_program.h"
#include "platform/runtime/error.h"
#include "platform/runtime/number_text.h"
#include "platform/ui/msgbox.h"
#include "utilities/errors/show_error.h"
#include "utilities/library/data/library_state.h"

namespace utilities {

namespace ui = platform::ui;

namespace {

// Carriage return, used as the line break inside box messages.
const QChar kCR(13);

struct Classification {
    QString message;
    int style;
};

// Each known number pairs a message with the buttons that decide reads back; the database name
// goes into every text.
Classification classify(std::int16_t number, const QString& description, const QString& database) {
    switch (number) {
        case 3024:
            return {QStringLiteral("Could not find file ") + database + QStringLiteral(".") + kCR +
                        QStringLiteral("Please rectify"),
                    ui::vbOKCancel | ui::vbExclamation};
        case 3049:
        case -1209:
            return {QStringLiteral("The Database ") + database + QStringLiteral(" is corrupt.") +
                        kCR + QStringLiteral("Do you wish to repair it ?"),
                    ui::vbYesNo | ui::vbExclamation};
        case -8194:
            return {QStringLiteral("The database ") + database +
                        QStringLiteral(" is in use by another user.") + kCR +
                        QStringLiteral("Please rectify and select Retry"),
                    ui::vbRetryCancel | ui::vbExclamation};
        case -8188:
            return {QStringLiteral("The file ") + database +
                        QStringLiteral(" is not an Access Database.") + kCR +
                        QStringLiteral("unable to continue"),
                    ui::vbOKOnly | ui::vbExclamation};
        default:
            return {QStringLiteral("Error in database ") + database + QStringLiteral(".") + kCR +
                        platform::Str(platform::Variant(number)) + QStringLiteral(" - ") +
                        description,
                    ui::vbOKOnly | ui::vbExclamation};
    }
}

// Only the corrupt and in-use errors can lead to more than giving up; every other number, and
// every other answer, gives kDBGiveUp.
std::int16_t decide(std::int16_t number, int answer) {
    switch (number) {
        case 3049:
        case -1209:
            return answer == ui::vbYes ? kDBRepair : kDBGiveUp;
        case -8194:
            return answer == ui::vbRetry ? kDBRetry : kDBGiveUp;
        default:
            return kDBGiveUp;
    }
}

}  // namespace

std::int16_t intErrorDB(std::int16_t intNumber, const QString& strDescription, std::int32_t lngLine,
                        const QString& strDatabase, const QString& strRoutine) {
    try {
        gDBError.intNumber = intNumber;
        gDBError.strDescription = strDescription;
        gDBError.intLine = static_cast<std::int16_t>(lngLine);
        gDBError.strRoutine = strRoutine;
        // With the description "Reserved error (-1209)", the stored number becomes -1209, the box
        // asks about repair, and Yes returns kDBRepair.
        if (intNumber == 3000) {
            gDBError.intNumber = IntErrorAcc2Reserved(strDescription);
        }
        const Classification c = classify(gDBError.intNumber, strDescription, strDatabase);
        const int answer = ui::MsgBox(c.message, c.style, QStringLiteral("DataBase Error"));
        return decide(gDBError.intNumber, answer);
    } catch (const platform::RuntimeError& e) {
        ShowError(platform::errorNumber16(e.number()), QStringLiteral("intErrorDB"),
                  QStringLiteral("Fatal Error in routine."), {});
        platform::EndProgram(1);
    }
}

ReservedParse parseReservedNumber(const QString& strErrorText) {
    ReservedParse result;
    const qsizetype open = strErrorText.indexOf(QLatin1Char('('));
    if (open < 0) {
        return result;
    }
    // This is the first ')' anywhere in the text, not the first after '(': in ")x(" it comes
    // first, and the parse becomes a Fault with 5.
    const qsizetype close = strErrorText.indexOf(QLatin1Char(')'));
    if (close < 0) {
        return result;
    }
    if (close < open) {
        // A negative length: the platform's Mid refuses it.
        result.outcome = ReservedParse::Outcome::Fault;
        result.faultNumber = platform::err::InvalidProcedureCall;
        return result;
    }
    const QString inner = strErrorText.mid(open + 1, close - open - 1);
    // An empty or non-numeric inner text, as in "(abc)", yields NoNumber, just as a text with no
    // parentheses does.
    if (inner.isEmpty() || !platform::IsNumeric(platform::Variant(inner))) {
        return result;
    }
    try {
        result.number = platform::CInt(platform::Variant(inner));
        result.outcome = ReservedParse::Outcome::Number;
    } catch (const platform::RuntimeError& e) {
        result.outcome = ReservedParse::Outcome::Fault;
        result.faultNumber = e.number();
    }
    return result;
}

std::int16_t IntErrorAcc2Reserved(const QString& strErrorText) {
    const ReservedParse parsed = parseReservedNumber(strErrorText);
    switch (parsed.outcome) {
        case ReservedParse::Outcome::Number:
            return parsed.number;
        case ReservedParse::Outcome::NoNumber:
            ui::MsgBox(QStringLiteral("Failed to parse Error String"), ui::vbOKOnly,
                       QStringLiteral("Error"));
            platform::EndProgram(1);
        case ReservedParse::Outcome::Fault:
            break;
    }
    // A Fault is shown with its own number and ends the program, as NoNumber does after its box.
    ShowError(platform::errorNumber16(parsed.faultNumber), QStringLiteral("IntErrorAcc2Reserved"),
              QStringLiteral("Fatal Error in routine"), {});
    platform::EndProgram(1);
}

}  // namespace utilities
