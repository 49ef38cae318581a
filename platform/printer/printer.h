#pragma once
// The printer object over a PDF writer and QPainter. The current printer is the print queue the
// user chose in the set-up dialog, else the system's default queue, else its first queue, as
// the print server says at the moment of asking; with no queue at all (or no print server) it
// is a PDF printer that writes each document into the user's documents folder under the
// document's name, numbering it when the name is taken. A document for a queue is drawn into
// a private PDF file and submitted as one job when it ends; the job counts as printed only
// when the server has accepted it and given it a job id.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "platform/printer/print_surface.h"
#include "platform/printer/print_system.h"

class QObject;
class QPainter;
class QPdfWriter;
class QPrinter;
class QTemporaryFile;

namespace platform::printer {

class Printer : public PrintSurface {
  public:
    Printer();
    ~Printer() override;
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // Asks the print server afresh; the document that follows goes where this named.
    QString DeviceName();
    // The same without waiting: answered runs on context's thread once the server answered or
    // the deadline passed, and DeviceName's answer is then knownDeviceName().
    void askServer(QObject* context, std::function<void()> answered);
    // What the print server said last, in this dialog or an earlier one; empty before any answer.
    QString knownDeviceName() const;
    // The state of the printer DeviceName named: "Ready", "Paused", a reason it cannot print.
    QString DeviceState() const;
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
    // The print server's id of the last job submitted (0 for the PDF printer).
    int lastJobId() const { return lastJobId_; }
    bool isPdfPrinter();

    // The device the set-up dialog works on, a PDF one: a queue chosen there is the device's
    // printer name, a PDF file its output file. Call choiceMade() after the user accepted the dialog,
    // setupCancelled() after a cancel.
    QPrinter& device();
    void prepareForSetup();
    void choiceMade();
    void setupCancelled();

    // Where a document goes.
    struct Target {
        enum class Kind { Queue, PdfFallback, PdfFile, Unavailable };
        Kind kind = Kind::PdfFallback;
        QString name;    // the queue, or the chosen PDF file
        QString state;   // what the dialog shows under the name
        QString reason;  // why nothing can print (Unavailable)
    };

  private:
    Target targetOf(const QueueList& list) const;
    Target resolveTarget(const CallBound& bound) const;
    static QString nameOf(const Target& target);
    void prepareDocument();
    void beginDocument();
    void submitDocument();
    void endDocumentState();
    void failDocument();
    void printLine(const QString& line);

    std::unique_ptr<QPdfWriter> device_;     // draws and measures the document
    std::shared_ptr<QPrinter> setupDevice_;  // what the set-up dialog works on
    std::unique_ptr<QPainter> painter_;
    StdFont font_;
    QString documentName_ = QStringLiteral("Document");
    QString lastOutputFile_;
    int lastJobId_ = 0;
    QString setupOfferedFile_;
    std::optional<Target> chosen_;    // set in the set-up dialog: a queue or a PDF file
    std::optional<Target> shown_;     // what DeviceName last named
    std::optional<Target> lastKnown_; // kept across documents, for a dialog that just opened
    std::optional<CallBound> documentBound_;  // the deadline of the document being drawn
    std::optional<Target> document_;  // the target of the document being drawn
    std::unique_ptr<QTemporaryFile> spool_;
    double currentY_ = 0;  // device pixels from the top of the printable area
};

// Margins of a printed page: the hardware's, and never less than this.
inline constexpr double kMinimumMarginMm = 10.0;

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
