#include "platform/printer/printer.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <algorithm>
#include <limits>

#include "platform/runtime/error.h"

namespace platform::printer {

namespace {

constexpr double kTwipsPerInch = 1440.0;

[[noreturn]] void raisePrinterError() {
    raiseError(kPrinterError, QStringLiteral("Printer error"), QStringLiteral("Printer"));
}

QString documentsFolder() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty()) {
        dir = QDir::homePath() + QStringLiteral("/Documents");
    }
    return dir;
}

}  // namespace

QString freePdfPath(const QString& folder, const QString& base) {
    QString path = folder + QLatin1Char('/') + base + QStringLiteral(".pdf");
    for (int n = 2; QFileInfo::exists(path); ++n) {
        path = folder + QLatin1Char('/') + base + QStringLiteral(" (%1).pdf").arg(n);
    }
    return path;
}

QStringList printedLines(const QString& text) {
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normal.split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

Printer::Printer() : device_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    const QPrinterInfo system = QPrinterInfo::defaultPrinter();
    if (system.isNull()) {
        device_->setOutputFormat(QPrinter::PdfFormat);
        autoPdf_ = true;
    } else {
        device_->setPrinterName(system.printerName());
    }
}

Printer::~Printer() {
    if (painter_ && painter_->isActive()) {
        painter_->end();
    }
}

bool Printer::isPdfPrinter() const {
    return device_->outputFormat() == QPrinter::PdfFormat;
}

QString Printer::DeviceName() const {
    if (autoPdf_) {
        return QStringLiteral("PDF printer (saves to Documents)");
    }
    if (isPdfPrinter()) {
        return QStringLiteral("PDF printer (%1)").arg(device_->outputFileName());
    }
    return device_->printerName();
}

double Printer::ScaleWidth() {
    const QRect area = device_->pageLayout().paintRectPixels(device_->resolution());
    return area.width() * kTwipsPerInch / device_->resolution();
}

double Printer::ScaleHeight() {
    const QRect area = device_->pageLayout().paintRectPixels(device_->resolution());
    return area.height() * kTwipsPerInch / device_->resolution();
}

namespace {

// Qt's text layout adds up advances in 26.6 fixed point, which overflows near 33 million device
// pixels: a few hundred thousand characters at the PDF printer's 1200 dpi. So a text is measured
// in pieces no longer than this, far below that at any font size, and the pieces are summed in
// double precision.
constexpr qsizetype kLongestPiece = 256;

bool isLineBreak(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// End of the piece that starts at from: just after the next blank (so a piece is a word), at the
// next line break, or after kLongestPiece characters, never between the halves of a surrogate pair.
qsizetype pieceEnd(QStringView text, qsizetype from) {
    const qsizetype last = std::min(text.size(), from + kLongestPiece);
    for (qsizetype i = from; i < last; ++i) {
        if (isLineBreak(text[i])) {
            return i;
        }
        if (text[i] == QLatin1Char(' ')) {
            return i + 1;
        }
    }
    return last < text.size() && text[last - 1].isHighSurrogate() ? last - 1 : last;
}

}  // namespace

double Printer::TextWidth(const QString& text) {
    return TextWidthUpTo(text, std::numeric_limits<double>::infinity());
}

// The widest line, summed word by word; once a line is wider than limit the rest is not measured.
double Printer::TextWidthUpTo(QStringView text, double limit) {
    const QFontMetricsF metrics(toQFont(font_), device_.get());
    const auto twips = [this](double pixels) { return pixels * kTwipsPerInch / device_->resolution(); };
    double widest = 0;
    double line = 0;
    for (qsizetype i = 0; i < text.size() && twips(widest) <= limit;) {
        if (isLineBreak(text[i])) {
            line = 0;
            ++i;
            continue;
        }
        const qsizetype end = pieceEnd(text, i);
        line += metrics.horizontalAdvance(text.sliced(i, end - i).toString());
        widest = std::max(widest, line);
        i = end;
    }
    return twips(widest);
}

void Printer::setFont(const StdFont& font) {
    font_ = font;
    if (painter_) {
        painter_->setFont(toQFont(font_));
    }
}

void Printer::Print(const QString& text) {
    if (!painter_) {
        beginDocument();
    }
    for (const QString& line : printedLines(text)) {
        printLine(line);
    }
}

void Printer::printLine(const QString& line) {
    const QFontMetricsF metrics(painter_->font(), device_.get());
    const double pageHeight = device_->pageLayout().paintRectPixels(device_->resolution()).height();
    if (currentY_ > 0 && currentY_ + metrics.height() > pageHeight) {
        if (!device_->newPage()) {
            failDocument();
        }
        currentY_ = 0;
    }
    painter_->drawText(QPointF(0, currentY_ + metrics.ascent()), line);
    currentY_ += metrics.lineSpacing();
    if (device_->printerState() == QPrinter::Error) {
        failDocument();
    }
}

void Printer::EndDoc() {
    if (!painter_) {
        return;
    }
    const bool ended = painter_->end();
    painter_.reset();
    currentY_ = 0;
    if (!ended || device_->printerState() == QPrinter::Error) {
        raisePrinterError();
    }
}

void Printer::beginDocument() {
    device_->setDocName(documentName_);
    if (autoPdf_) {
        QDir().mkpath(documentsFolder());
        lastOutputFile_ = freePdfPath(documentsFolder(), documentName_);
        device_->setOutputFileName(lastOutputFile_);
    } else {
        lastOutputFile_ = isPdfPrinter() ? device_->outputFileName() : QString();
    }
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(device_.get())) {
        raisePrinterError();
    }
    painter->setFont(toQFont(font_));
    painter_ = std::move(painter);
    currentY_ = 0;
}

void Printer::failDocument() {
    // A device that failed keeps no half document: the next Print starts a new one.
    painter_->end();
    painter_.reset();
    currentY_ = 0;
    raisePrinterError();
}

QPrinter& Printer::device() {
    return *device_;
}

void Printer::prepareForSetup() {
    // The dialog shows where the PDF printer would write; keeping that name keeps the
    // automatic naming.
    if (autoPdf_) {
        setupOfferedFile_ = freePdfPath(documentsFolder(), documentName_);
        device_->setOutputFileName(setupOfferedFile_);
    }
}

void Printer::choiceMade() {
    autoPdf_ = isPdfPrinter() && (device_->outputFileName().isEmpty() ||
                                  device_->outputFileName() == setupOfferedFile_);
    setupOfferedFile_.clear();
}

namespace {
std::unique_ptr<Printer>& currentSlot() {
    static std::unique_ptr<Printer> printer;
    return printer;
}
}  // namespace

Printer& currentPrinter() {
    if (!currentSlot()) {
        currentSlot() = std::make_unique<Printer>();
    }
    return *currentSlot();
}

void resetCurrentPrinter() {
    currentSlot().reset();
}

}  // namespace platform::printer
