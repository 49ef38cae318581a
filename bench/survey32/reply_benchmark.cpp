// Compiling the full reply and printing it to PDF, and how many width measurements the
// paragraph printer makes per printed line. Runs in a temporary home with no printer, so the
// PDF printer writes into it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <algorithm>

#include "bench/survey32/temporary_home.h"
#include "platform/printer/printer.h"
#include "survey32/questionnaire/frm_questionnaire.h"
#include "survey32/reply/reply_document.h"

namespace {

// Forwards to the printer and counts the measurements made before each printed line.
class CountingSurface : public platform::printer::PrintSurface {
  public:
    // Only a reference is held, so the printer must outlive the surface.
    explicit CountingSurface(platform::printer::Printer& printer) : printer_(printer) {}
    double ScaleWidth() override { return printer_.ScaleWidth(); }
    // Both width calls add to the running total and to the count for the line now being built.
    double TextWidth(const QString& text) override {
        ++sinceLastLine_;
        ++measurements;
        return printer_.TextWidth(text);
    }
    double TextWidthUpTo(QStringView text, double limit) override {
        ++sinceLastLine_;
        ++measurements;
        return printer_.TextWidthUpTo(text, limit);
    }
    void setFont(const platform::printer::StdFont& font) override { printer_.setFont(font); }
    platform::printer::StdFont Font() const override { return printer_.Font(); }
    // A Print closes a line: the measurements made since the last Print are checked against the
    // worst so far, then the count starts again. Three measurements before a Print, for example,
    // make worstLine at least 3.
    void Print(const QString& text) override {
        ++lines;
        worstLine = std::max(worstLine, sinceLastLine_);
        sinceLastLine_ = 0;
        printer_.Print(text);
    }
    void EndDoc() override { printer_.EndDoc(); }

    // These totals build up over every iteration and are read once after the loop.
    long measurements = 0;
    long lines = 0;
    long worstLine = 0;

  private:
    platform::printer::Printer& printer_;
    long sinceLastLine_ = 0;
};

// Nine words are repeated in turn, some with a comma, semicolon or full stop attached, so that
// line breaking meets punctuation.
QString longAnswer(int words) {
    static const char* const vocabulary[] = {"catalogue", "search", "album",  "artist,", "faster",
                                             "sleeve",    "notes;", "label.", "chart"};
    QString text;
    for (int i = 0; i < words; ++i) {
        text += QString::fromLatin1(vocabulary[i % 9]) + QLatin1Char(' ');
    }
    return text;
}

void answerEverything(survey32::frmQuestionnaire& w) {
    const auto& c = w.controls();
    for (auto it = c.textBoxes.begin(); it != c.textBoxes.end(); ++it) {
        // Character 14 is the one just after "txtQuestion23(", so "txtQuestion23(2)" is given "3".
        // Every other text box gets a sixty-word answer.
        survey32::setTextOf(it.value(), it.key().startsWith("txtQuestion23(")
                                            ? QString::number(it.key().mid(14, 1).toInt() + 1)
                                            : longAnswer(60));
    }
    // Clicking the first button of each group picks an option in every group.
    for (const auto& group : c.optionGroups) {
        group.first()->click();
    }
    for (const auto& boxes : c.checkArrays) {
        for (QCheckBox* box : boxes) {
            box->setChecked(true);
        }
    }
}

// The function-local statics build and fill the window once per process; the comma expression runs
// answerEverything only on the first call.
survey32::frmQuestionnaire& window() {
    static survey32::frmQuestionnaire w;
    static const bool filled = (answerEverything(w), true);
    (void)filled;
    return w;
}

void BM_CompileAndPrintReplyToPdf(benchmark::State& state) {
    survey32::frmQuestionnaire& w = window();
    auto& printer = platform::printer::currentPrinter();
    printer.setDocumentName(survey32::kReplyDocumentName);
    CountingSurface surface(printer);
    for (auto _ : state) {
        // Compiling and printing are both timed. Deleting the PDF that was written runs with
        // timing paused, so the cleanup stays out of the figure.
        w.Compile_Reply();
        survey32::intOutputReply(w.astrReply(), surface);
        state.PauseTiming();
        QFile::remove(printer.lastOutputFile());
        state.ResumeTiming();
    }
    // Printed lines are averaged per iteration, while measurements per line are taken over every
    // line that was printed.
    state.counters["printed_lines"] =
        static_cast<double>(surface.lines) / static_cast<double>(state.iterations());
    state.counters["measurements_per_line"] =
        static_cast<double>(surface.measurements) / static_cast<double>(surface.lines);
    state.counters["worst_line_measurements"] = static_cast<double>(surface.worstLine);
}
BENCHMARK(BM_CompileAndPrintReplyToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The temporary home is entered before QApplication is built, so the PDF printer writes its
    // files inside it.
    bench_support::enterTemporaryHome();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
