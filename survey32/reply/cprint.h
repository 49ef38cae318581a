#pragma once
// The paragraph printer: prints each paragraph on the surface one text line per printed line,
// breaking a paragraph wider than the printable width at the rightmost break character near
// the end of the longest prefix that fits (found by bisection), or hyphenating it.
#include <QString>
#include <QStringView>

#include "platform/printer/print_surface.h"
#include "platform/printer/std_font.h"

class QWidget;

namespace survey32 {

class CPrint {
  public:
    // Prints on the current printer unless a surface is given.
    CPrint();
    explicit CPrint(platform::printer::PrintSurface& surface) : surface_(surface) {}

    platform::printer::FontRef DefaultFont();
    void setDefaultFont(platform::printer::FontRef font) { defaultFont_ = std::move(font); }
    platform::printer::FontRef ActiveFont();
    void setActiveFont(platform::printer::FontRef font);

    void Initialize_Printing(const QWidget& frmPassed);
    void Paragraph_Text(const QString& strText);
    void Done_Printing();

  private:
    void Wrap_Text(const QString& strText);
    int fittedLength(QStringView tail);
    double width(QStringView text);
    static bool blnFindBreak(QStringView head, int& p);

    platform::printer::PrintSurface& surface_;
    platform::printer::FontRef activeFont_;
    platform::printer::FontRef defaultFont_;
};

}  // namespace survey32
