#include "survey32/reply/cprint.h"

#include <QWidget>
#include <cmath>

#include "platform/printer/printer.h"
#include "platform/runtime/error.h"
#include "platform/ui/msgbox.h"

namespace survey32 {

using platform::printer::FontRef;

namespace {

constexpr int kMaxBisectionSteps = 17;
constexpr int kBreakLookBack = 25;

bool isBreakCharacter(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('.') || c == QLatin1Char(',') ||
           c == QLatin1Char(':') || c == QLatin1Char(';') || c == QChar(13);
}

// Nearest whole number, halves going to the even neighbour.
int R(double x) {
    const double down = std::floor(x);
    const double diff = x - down;
    if (diff > 0.5) {
        return static_cast<int>(down) + 1;
    }
    if (diff < 0.5) {
        return static_cast<int>(down);
    }
    const int d = static_cast<int>(down);
    return d % 2 == 0 ? d : d + 1;
}

// The first n characters; a negative count is an invalid call, as the platform's Left has it.
// A view, not a copy: the bisection takes prefixes of the whole rest of a long paragraph.
QStringView Left(QStringView text, int n) {
    if (n < 0) {
        platform::raiseError(platform::err::InvalidProcedureCall);
    }
    return text.left(n);
}

}  // namespace

CPrint::CPrint() : surface_(platform::printer::currentPrinter()) {}

FontRef CPrint::DefaultFont() {
    if (!defaultFont_) {
        defaultFont_ = platform::printer::newFont();
    }
    return defaultFont_;
}

FontRef CPrint::ActiveFont() {
    if (!activeFont_) {
        activeFont_ = platform::printer::newFont();
    }
    return activeFont_;
}

void CPrint::setActiveFont(FontRef font) {
    activeFont_ = std::move(font);
    surface_.setFont(*ActiveFont());
}

void CPrint::Initialize_Printing(const QWidget& frmPassed) {
    activeFont_ = std::make_shared<platform::printer::StdFont>(
        platform::printer::fromQFont(frmPassed.font()));
    defaultFont_ = activeFont_;
}

// Every measurement is only compared with the printable width, so none needs to measure further
// than the width: a line of a long paragraph costs what fits on it, not the paragraph's length.
double CPrint::width(QStringView text) {
    return surface_.TextWidthUpTo(text, surface_.ScaleWidth());
}

void CPrint::Paragraph_Text(const QString& strText) {
    if (width(strText) < surface_.ScaleWidth()) {
        surface_.Print(strText);
    } else {
        Wrap_Text(strText);
    }
}

void CPrint::Done_Printing() {
    surface_.EndDoc();
}

void CPrint::Wrap_Text(const QString& strText) {
    try {
        // The rest of the paragraph, as a view: removing a printed line moves no characters.
        QStringView tail = strText;
        do {
            const int mid = fittedLength(tail);
            int p = 0;
            if (blnFindBreak(Left(tail, mid), p)) {
                surface_.Print(Left(tail, p).toString());
                tail = tail.sliced(p);
            } else {
                // Too narrow to hyphenate: printing " -" without consuming a character would
                // never end.
                if (mid - 2 < 1) {
                    platform::raiseError(platform::err::InvalidProcedureCall);
                }
                surface_.Print(Left(tail, mid - 2).toString() + QStringLiteral(" -"));
                tail = tail.sliced(mid - 2);
            }
        } while (width(tail) > surface_.ScaleWidth());
        if (!tail.isEmpty()) {
            surface_.Print(tail.toString());
        }
    } catch (const platform::RuntimeError& e) {
        platform::ui::MsgBox(e.description());
    }
}

// The bisection: may settle one short of, or one past, the longest fitting prefix.
int CPrint::fittedLength(QStringView tail) {
    const double W = surface_.ScaleWidth();
    int hi = static_cast<int>(tail.size());
    int lo = 0;
    int mid = R((hi - lo) / 2.0);
    for (int step = 0; step < kMaxBisectionSteps; ++step) {
        if (width(Left(tail, mid)) < W) {
            const int last = mid;
            mid = R(mid + (mid - lo) / 2.0);
            lo = last;
        } else {
            hi = mid;
            mid = R(lo + (hi - lo) / 2.0);
        }
        if (lo == mid || hi == mid) {
            break;
        }
    }
    return mid;
}

bool CPrint::blnFindBreak(QStringView head, int& p) {
    const int n = static_cast<int>(head.size());
    const int lowest = std::max(1, n - kBreakLookBack);
    for (int i = n; i >= lowest; --i) {
        if (isBreakCharacter(head.at(i - 1))) {
            p = i;
            return true;
        }
    }
    return false;
}

}  // namespace survey32
