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

double Printer::TextWidth(const QString& text) {
    const QFontMetricsF metrics(toQFont(font_), device_.get());
    double widest = 0;
    for (const QString& line : printedLines(text)) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return widest * kTwipsPerInch / device_->resolution();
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
