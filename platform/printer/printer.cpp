#include "platform/printer/printer.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryFile>
#include <algorithm>
#include <limits>

#include "platform/printer/system_paper.h"
#include "platform/runtime/error.h"
#include "platform/settings/user_folders.h"

namespace platform::printer {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr int kDeviceResolution = 1200;  // dots per inch of the drawing

// The platform's "Printer error", with the print system's own reason when it gave one.
[[noreturn]] void raisePrinterError(const QString& reason = {}) {
    raiseError(kPrinterError,
               reason.isEmpty() ? QStringLiteral("Printer error")
                                : QStringLiteral("Printer error: ") + reason,
               QStringLiteral("Printer"));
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

namespace {

// Every document is drawn into a PDF file: the PDF printer's, or the spool file that goes to
// the print server as one job. A PDF writer never asks Qt's printer lookup, which waits on a
// silent print server for minutes (even QPrinter's constructor asks it for the default).
std::unique_ptr<QPdfWriter> pdfWriter(const QString& file) {
    auto writer = std::make_unique<QPdfWriter>(file);
    writer->setResolution(kDeviceResolution);
    writer->setPageSize(systemPaperSize());
    return writer;
}

}  // namespace

Printer::Printer() : device_(pdfWriter(QString())) {}

Printer::~Printer() {
    if (painter_ && painter_->isActive()) {
        painter_->end();
    }
}

Printer::Target Printer::targetOf(const QueueList& list) const {
    Target target;
    if (chosen_) {
        target = *chosen_;
        if (list.outcome != QueueList::Outcome::Listed) {
            target.state = list.reason;
        } else if (const auto queue = list.find(target.name)) {
            target.state = queue->stateText();
        } else {
            target.state = QStringLiteral("Not on the print server any more");
        }
        return target;
    }
    switch (list.outcome) {
        case QueueList::Outcome::Listed:
            if (const auto queue = list.current()) {
                return {Target::Kind::Queue, queue->name, queue->stateText(), {}};
            }
            break;
        case QueueList::Outcome::NoServer:
            break;
        case QueueList::Outcome::Failed:
            return {Target::Kind::Unavailable, {}, list.reason, list.reason};
    }
    return {Target::Kind::PdfFallback, {}, QStringLiteral("No printer installed"), {}};
}

Printer::Target Printer::resolveTarget(const CallBound& bound) const {
    if (chosen_ && chosen_->kind != Target::Kind::Queue) {
        return *chosen_;
    }
    return targetOf(awaitQueues(bound));
}

void Printer::askServer(QObject* context, std::function<void()> answered) {
    if (chosen_ && chosen_->kind != Target::Kind::Queue) {
        shown_ = lastKnown_ = *chosen_;
        answered();
        return;
    }
    // Until this answer comes the dialog names nothing: a document started meanwhile asks the
    // server itself rather than going by an earlier dialog's answer.
    shown_.reset();
    const CallBound bound(printServerTimeout());
    callServerLater<QueueList>(
        [](const CallBound& b) { return listQueues(b); }, bound, context,
        [this, bound, answered](std::optional<QueueList> list) {
            shown_ = lastKnown_ = targetOf(list ? *list : unansweredQueues(bound));
            answered();
        });
}

QString Printer::knownDeviceName() const {
    const std::optional<Target>& known = shown_ ? shown_ : lastKnown_;
    return known ? nameOf(*known) : QString();
}

bool Printer::isPdfPrinter() {
    const Target target = document_ ? *document_ : resolveTarget(CallBound(printServerTimeout()));
    return target.kind == Target::Kind::PdfFallback || target.kind == Target::Kind::PdfFile;
}

QString Printer::nameOf(const Target& target) {
    switch (target.kind) {
        case Target::Kind::Queue:
            return target.name;
        case Target::Kind::PdfFallback:
            return QStringLiteral("PDF printer (saves to Documents)");
        case Target::Kind::PdfFile:
            return QStringLiteral("PDF printer (%1)").arg(target.name);
        case Target::Kind::Unavailable:
            break;
    }
    return QStringLiteral("No printer available");
}

QString Printer::DeviceName() {
    shown_ = lastKnown_ = resolveTarget(CallBound(printServerTimeout()));
    return nameOf(*shown_);
}

QString Printer::DeviceState() const {
    return shown_ ? shown_->state : QString();
}

double Printer::ScaleWidth() {
    prepareDocument();
    const QRect area = device_->pageLayout().paintRectPixels(device_->resolution());
    return area.width() * kTwipsPerInch / device_->resolution();
}

double Printer::ScaleHeight() {
    prepareDocument();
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
}

void Printer::EndDoc() {
    if (!painter_) {
        endDocumentState();
        return;
    }
    const bool ended = painter_->end();
    painter_.reset();
    currentY_ = 0;
    const QString written = document_ && document_->kind == Target::Kind::Queue && spool_
                                ? spool_->fileName()
                                : lastOutputFile_;
    if (!ended || QFileInfo(written).size() == 0) {
        endDocumentState();
        raisePrinterError();
    }
    submitDocument();
}

void Printer::prepareDocument() {
    // The target is settled once per document, before anything is measured: the paper and
    // margins of the queue decide the printable width.
    if (document_) {
        return;
    }
    // One deadline from here to the server's confirmation of the job.
    documentBound_.emplace(printServerTimeout());
    Target target = shown_ ? *shown_ : resolveTarget(*documentBound_);
    QString output;
    QPageLayout layout = device_->pageLayout();
    QMarginsF hardware;
    switch (target.kind) {
        case Target::Kind::Unavailable:
            endDocumentState();  // the next document asks again
            raisePrinterError(target.reason);
        case Target::Kind::Queue: {
            const QString queue = target.name;
            const auto paper = callServer<std::optional<QueuePaper>>(
                [queue](const CallBound& b) { return queuePaper(queue, b); }, *documentBound_);
            if (!paper) {
                raisePrinterError(documentBound_->whyOver());
            }
            if (*paper) {
                layout.setPageSize(QPageSize((*paper)->size, QPageSize::Millimeter));
                hardware = (*paper)->hardwareMargins;
            }
            spool_ = std::make_unique<QTemporaryFile>(QDir::tempPath() +
                                                      QStringLiteral("/melodrome-job-XXXXXX.pdf"));
            if (!spool_->open()) {
                spool_.reset();
                raisePrinterError(QStringLiteral("no room for the print job"));
            }
            spool_->close();
            output = spool_->fileName();
            lastOutputFile_.clear();
            break;
        }
        case Target::Kind::PdfFallback:
            QDir().mkpath(settings::documentsFolder());
            lastOutputFile_ = freePdfPath(settings::documentsFolder(), documentName_);
            output = lastOutputFile_;
            break;
        case Target::Kind::PdfFile:
            lastOutputFile_ = target.name;
            output = lastOutputFile_;
            break;
    }
    layout.setUnits(QPageLayout::Millimeter);
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(QMarginsF(std::max(hardware.left(), kMinimumMarginMm),
                                std::max(hardware.top(), kMinimumMarginMm),
                                std::max(hardware.right(), kMinimumMarginMm),
                                std::max(hardware.bottom(), kMinimumMarginMm)));
    device_ = pdfWriter(output);
    device_->setPageLayout(layout);
    device_->setTitle(documentName_);
    document_ = std::move(target);
}

void Printer::beginDocument() {
    prepareDocument();
    lastJobId_ = 0;
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(device_.get())) {
        endDocumentState();
        raisePrinterError();
    }
    painter->setFont(toQFont(font_));
    painter_ = std::move(painter);
    currentY_ = 0;
}

void Printer::submitDocument() {
    const Target target = *document_;
    const CallBound bound = documentBound_ ? *documentBound_ : CallBound(printServerTimeout());
    QString file;
    if (spool_ && target.kind == Target::Kind::Queue) {
        // The job's worker removes the spool file when done: a wait given up on must not pull
        // the file from under a submission still running.
        spool_->setAutoRemove(false);
        file = spool_->fileName();
    }
    const QString title = documentName_;
    endDocumentState();
    if (target.kind != Target::Kind::Queue) {
        return;
    }
    const QString queue = target.name;
    const auto job = callServer<JobResult>(
        [=](const CallBound& b) {
            const JobResult result = submitPdf(queue, file, title, b);
            QFile::remove(file);
            return result;
        },
        bound);
    if (!job) {
        raisePrinterError(bound.whyOver());
    }
    if (job->jobId <= 0) {
        raisePrinterError(job->reason);
    }
    lastJobId_ = job->jobId;
}

void Printer::endDocumentState() {
    // The next document asks the print server again.
    document_.reset();
    documentBound_.reset();
    shown_.reset();
    spool_.reset();
}

void Printer::failDocument() {
    // A device that failed keeps no half document: the next Print starts a new one.
    painter_->end();
    painter_.reset();
    currentY_ = 0;
    endDocumentState();
    raisePrinterError();
}

QPrinter& Printer::device() {
    // Made at first use only, and off the window's thread: constructing it asks Qt's printer
    // lookup, which a silent print server holds up for minutes.
    if (!setupDevice_) {
        const CallBound bound(printServerTimeout());
        auto made = callServer<std::shared_ptr<QPrinter>>(
            [](const CallBound&) {
                auto device = std::make_shared<QPrinter>(QPrinter::HighResolution);
                device->setOutputFormat(QPrinter::PdfFormat);
                return device;
            },
            bound);
        if (!made) {
            raisePrinterError(bound.whyOver());
        }
        setupDevice_ = std::move(*made);
    }
    return *setupDevice_;
}

void Printer::prepareForSetup() {
    // The dialog shows where the PDF printer would write; keeping that name keeps the
    // automatic naming.
    QPrinter& setup = device();
    forgetServerName();
    setup.setOutputFormat(QPrinter::PdfFormat);
    setup.setPrinterName(QString());
    setupOfferedFile_ = chosen_ && chosen_->kind == Target::Kind::PdfFile
                            ? chosen_->name
                            : freePdfPath(settings::documentsFolder(), documentName_);
    setup.setOutputFileName(setupOfferedFile_);
}

void Printer::setupCancelled() {
    setupOfferedFile_.clear();
    device().setOutputFormat(QPrinter::PdfFormat);
    device().setPrinterName(QString());
    device().setOutputFileName(QString());
}

void Printer::choiceMade() {
    // A queue picked in the dialog is remembered by name and asked for afresh at each use.
    // The device stays a PDF one, which keeps the name without asking Qt's printer lookup.
    QPrinter& setup = device();
    if (!setup.printerName().isEmpty()) {
        chosen_ = Target{Target::Kind::Queue, setup.printerName(), {}, {}};
    } else if (!setup.outputFileName().isEmpty() && setup.outputFileName() != setupOfferedFile_) {
        chosen_ = Target{Target::Kind::PdfFile, setup.outputFileName(), {}, {}};
    } else if (setup.outputFormat() == QPrinter::PdfFormat &&
               setup.outputFileName() == setupOfferedFile_) {
        chosen_ = Target{Target::Kind::PdfFallback, {}, QStringLiteral("Saves a PDF file"), {}};
    }
    setupCancelled();
    shown_.reset();
    if (chosen_) {
        lastKnown_ = chosen_;  // named at once; its state comes with the server's next answer
    }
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
