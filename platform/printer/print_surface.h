#pragma once
// What printing code needs of a printing surface, in twips: the printable width, the width of
// a text in the current font, the font, printing a line and ending the document. The printer
// object is one; tests use surfaces that measure by character count.
#include <QString>
#include <QStringView>

#include "platform/printer/std_font.h"

namespace platform::printer {

class PrintSurface {
  public:
    virtual ~PrintSurface() = default;

    virtual double ScaleWidth() = 0;
    // Width of text in the current font; a text holding line breaks measures its widest line.
    virtual double TextWidth(const QString& text) = 0;
    // TextWidth for a caller that only compares the width with limit: the width itself when it
    // is at most limit, otherwise any width above limit. A surface may stop measuring there, so
    // that a long text costs what fits within the limit rather than its whole length.
    virtual double TextWidthUpTo(QStringView text, double limit) {
        (void)limit;
        return TextWidth(text.toString());
    }
    virtual void setFont(const StdFont& font) = 0;
    virtual StdFont Font() const = 0;
    // Prints text and moves to the start of the next line; each CR (or CR LF, LF) inside the
    // text ends a line of its own.
    virtual void Print(const QString& text) = 0;
    // Ends the document and releases it to the printer.
    virtual void EndDoc() = 0;
};

// Printer failures raise this number ("Printer error").
inline constexpr int kPrinterError = 482;

}  // namespace platform::printer
