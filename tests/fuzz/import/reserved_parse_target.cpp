/*
 * Fuzz target that feeds any UTF-8 text to parseReservedNumber and checks the outcome against the
 * first '(' and the first ')'. A Number needs at least one character between them. A Fault needs
 * both brackets and carries 5 or 6.
 */
#include <QString>

#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/import/fuzz_targets.h"
#include "utilities/library/data/db_errors.h"

namespace fuzz_import {

int fuzzReservedParse(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const utilities::ReservedParse p = utilities::parseReservedNumber(text);
    const qsizetype open = text.indexOf(QLatin1Char('('));
    const qsizetype close = text.indexOf(QLatin1Char(')'));
    using O = utilities::ReservedParse::Outcome;
    switch (p.outcome) {
        case O::Number:
            FUZZ_CHECK(open >= 0 && close > open + 1);
            break;
        case O::Fault:
            FUZZ_CHECK(open >= 0 && close >= 0);
            FUZZ_CHECK(p.faultNumber == 5 || p.faultNumber == 6);
            break;
        case O::NoNumber:
            break;
    }
    // Only the first of each bracket counts. For example, ")(1)" has close 0 before open 1, so it
    // must give Fault.
    if (open >= 0 && close >= 0 && close < open) {
        FUZZ_CHECK(p.outcome == O::Fault);
    }
    return 0;
}

}  // namespace fuzz_import
