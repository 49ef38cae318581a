#pragma once
// The printer object over QPrinter and QPainter. The current printer is the system's default
// printer (CUPS); with none installed it is a PDF printer that writes each document into the
// user's documents folder under the document's name, numbering it when the name is taken.
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/printer/print_surface.h"

class QPainter;
class QPrinter;

namespace platform::printer {

class Printer : public PrintSurface {
  public:
    Printer();
    ~Printer() override;
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    QString DeviceName() const;
    double ScaleWidth() override;
    double ScaleHeight();
    double TextWidth(const QString& text) override;
    double TextWidthUpTo(QStringView text, double limit) override;
    void setFont(const StdFont& font) override;
    StdFont Font() const override { return font_; }
    void Print(const QString& text) override;
    void EndDoc() override;

    // The job's title, and the PDF printer's file name without extension.
    void setDocumentName(const QString& name) { documentName_ = name; }
    QString documentName() const { return documentName_; }
    // The file the PDF printer wrote last (empty for a real printer).
    QString lastOutputFile() const { return lastOutputFile_; }
    bool isPdfPrinter() const;

    // The device the set-up dialog works on; call choiceMade() after the user accepted it.
    QPrinter& device();
    void prepareForSetup();
    void choiceMade();

  private:
    void beginDocument();
    void failDocument();
    void printLine(const QString& line);

    std::unique_ptr<QPrinter> device_;
    std::unique_ptr<QPainter> painter_;
    StdFont font_;
    QString documentName_ = QStringLiteral("Document");
    QString lastOutputFile_;
    QString setupOfferedFile_;
    bool autoPdf_ = false;  // PDF into the documents folder, named per document
    double currentY_ = 0;   // device pixels from the top of the printable area
};

// The current printer of the process; created on first use.
Printer& currentPrinter();
// Forgets the current printer so the next use picks the system default afresh (tests).
void resetCurrentPrinter();

// "<folder>/<base>.pdf", or "<base> (2).pdf", "(3)" ... when taken.
QString freePdfPath(const QString& folder, const QString& base);

// Splits a text into printed lines at CR LF, CR or LF; a final line break ends the last line
// rather than starting an empty one, and an empty text is one empty line.
QStringList printedLines(const QString& text);

}  // namespace platform::printer
