// Speed of the conversions the text import makes per field, against Qt's own locale parser.
// Run by hand: build/bench/bin/bench_runtime
#include <benchmark/benchmark.h>

#include <QDate>
#include <QLocale>
#include <QStringList>

#include "platform/runtime/conversions.h"
#include "platform/runtime/date_parse.h"
#include "platform/runtime/error.h"
#include "platform/runtime/locale_info.h"

namespace {

// Six texts with slashes, ISO dashes, a month name, a time part, a day that February lacks and a
// month-first text with a two-digit year, so that the parsers meet both well-formed and impossible
// dates.
const QStringList& dateTexts() {
    static const QStringList texts = {"25/12/1996",          "1996-12-25", "25 Dec 1996",
                                      "25/12/1996 13:45:59", "31/02/1999", "12/25/96"};
    return texts;
}

// Blanks around digits, the smallest 32-bit value, a thousands separator, a fraction and a text
// with no digits at all.
const QStringList& numberTexts() {
    static const QStringList texts = {"12", " 40000 ", "-2147483648", "1,234.5", "2.5", "abc"};
    return texts;
}

void BM_ParseDate(benchmark::State& state) {
    const auto& texts = dateTexts();
    // i++ modulo the list size cycles the texts, so iteration 7 parses index 1, "1996-12-25".
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::parseDate(texts[i++ % texts.size()]));
    }
}
BENCHMARK(BM_ParseDate);

void BM_ParseDateEach(benchmark::State& state) {
    // DenseRange(0, 5) runs this once per text, and the label names that text in the report.
    const QString text = dateTexts()[state.range(0)];
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::parseDate(text));
    }
    state.SetLabel(text.toStdString());
}
BENCHMARK(BM_ParseDateEach)->DenseRange(0, 5);

// Beside BM_ParseDate on the same kind of text, this shows the cost of parsing with a LocaleInfo
// handed in, and BM_LocaleInfo times fetching that object alone.
void BM_ParseDateGivenLocale(benchmark::State& state) {
    const platform::LocaleInfo& locale = platform::currentLocaleInfo();
    const QString text = QStringLiteral("25/12/1996");
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::parseDate(text, locale));
    }
}
BENCHMARK(BM_ParseDateGivenLocale);

void BM_LocaleInfo(benchmark::State& state) {
    for (auto _ : state) {
        // Taking the address keeps the call from being optimised away without copying the
        // LocaleInfo.
        benchmark::DoNotOptimize(&platform::currentLocaleInfo());
    }
}
BENCHMARK(BM_LocaleInfo);

void BM_IsDateVariant(benchmark::State& state) {
    const auto& texts = dateTexts();
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::IsDate(texts[i++ % texts.size()]));
    }
}
BENCHMARK(BM_IsDateVariant);

// Qt's own ShortFormat parser in the default QLocale is the reference for the same six texts.
void BM_QtLocaleToDate(benchmark::State& state) {
    const QLocale locale;
    const auto& texts = dateTexts();
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(locale.toDate(texts[i++ % texts.size()], QLocale::ShortFormat));
    }
}
BENCHMARK(BM_QtLocaleToDate);

void BM_CLngText(benchmark::State& state) {
    const auto& texts = numberTexts();
    qsizetype i = 0;
    for (auto _ : state) {
        // Inputs that CLng refuses throw RuntimeError; catching inside the loop keeps the run
        // going and puts the cost of the throw into the time.
        try {
            benchmark::DoNotOptimize(platform::CLng(texts[i++ % texts.size()]));
        } catch (const platform::RuntimeError&) {
        }
    }
}
BENCHMARK(BM_CLngText);

// A single valid text, so the gap to BM_CLngText is what the refused inputs and their throws add.
void BM_CLngTextValid(benchmark::State& state) {
    const QString text = QStringLiteral(" 40000 ");
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::CLng(text));
    }
}
BENCHMARK(BM_CLngTextValid);

void BM_CCurText(benchmark::State& state) {
    const QString text = QStringLiteral("1,234.5678");
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::CCur(text));
    }
}
BENCHMARK(BM_CCurText);

void BM_CDblText(benchmark::State& state) {
    const QString text = QStringLiteral("1234.5678");
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::CDbl(text));
    }
}
BENCHMARK(BM_CDblText);

}  // namespace

int main(int argc, char** argv) {
    // A fixed en_GB locale makes day-first texts such as 25/12/1996 read the same way on every
    // machine.
    platform::setDefaultLocale(QLocale("en_GB"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
