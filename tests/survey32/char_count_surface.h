#pragma once
// A printing surface that measures a text by its number of characters and records every
// measurement, every printed line, the fonts set and the documents ended. It can be told to
// fail on a given Print call, as a printer that dies mid-document.
#include <QStringList>
#include <vector>

#include "platform/printer/print_surface.h"
#include "platform/runtime/error.h"

namespace testing_support {

class CharCountSurface : public platform::printer::PrintSurface {
  public:
    explicit CharCountSurface(double width) : width_(width) {}

    double ScaleWidth() override { return width_; }
    double TextWidth(const QString& text) override {
        measured.push_back(static_cast<int>(text.size()));
        return static_cast<double>(text.size());
    }
    void setFont(const platform::printer::StdFont& font) override {
        font_ = font;
        fonts.push_back(font);
    }
    platform::printer::StdFont Font() const override { return font_; }
    void Print(const QString& text) override {
        if (failAtPrint > 0 && static_cast<int>(printed.size()) + 1 == failAtPrint) {
            platform::raiseError(platform::printer::kPrinterError, QStringLiteral("Printer error"));
        }
        printed << text;
        printedFonts.push_back(font_);
    }
    void EndDoc() override { ++documentsEnded; }

    std::vector<int> measured;  // length of each measured text, in order
    QStringList printed;
    std::vector<platform::printer::StdFont> fonts;         // each font set
    std::vector<platform::printer::StdFont> printedFonts;  // font of each printed line
    int documentsEnded = 0;
    int failAtPrint = 0;  // 1-based Print call that fails; 0 never

  private:
    double width_;
    platform::printer::StdFont font_;
};

}  // namespace testing_support
