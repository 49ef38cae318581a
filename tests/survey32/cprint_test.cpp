/*
 * Tests CPrint's paragraph printing against a surface that measures a text by its number of
 * characters. Widths therefore equal character counts, and the bisection traces and line breaks
 * can be written out exactly. The tables cover hyphenating text that has no break character,
 * breaking lines at break characters and blanks, and the upper bound on measurements. Other tests
 * cover how errors are reported or passed on, and how the active and default fonts reach the
 * printer.
 */
#include "survey32/reply/cprint.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "tests/support/scripted_ui_host.h"
#include "tests/survey32/char_count_surface.h"

using survey32::CPrint;
using testing_support::CharCountSurface;

namespace {

// Repeats a to z, so a text has no blanks or break characters and the joined lines can be compared
// with it.
QString letters(int n) {
    QString s;
    for (int i = 0; i < n; ++i) {
        s += QChar('a' + i % 26);
    }
    return s;
}

// Drops the first measurement, which is the whole paragraph's, leaving only the bisection's steps.
std::vector<int> afterFirst(const std::vector<int>& v) {
    return {v.begin() + 1, v.end()};
}

}  // namespace

// Each row traces the bisection of a paragraph with no break character: the lengths it
// measures (after the paragraph's own measurement) and the lines printed.
struct BisectionCase {
    const char* name;
    int length;
    double width;
    std::vector<int> firstMeasurements;
    QStringList firstLines;
};

class CPrintBisection : public ::testing::TestWithParam<BisectionCase> {};

TEST_P(CPrintBisection, MeasuresTheSpecifiedLengthsAndHyphenates) {
    const BisectionCase& c = GetParam();
    CharCountSurface surface(c.width);
    CPrint print(surface);
    const QString text = letters(c.length);
    print.Paragraph_Text(text);
    const auto measured = afterFirst(surface.measured);
    ASSERT_GE(measured.size(), c.firstMeasurements.size());
    EXPECT_EQ(std::vector<int>(measured.begin(), measured.begin() + c.firstMeasurements.size()),
              c.firstMeasurements);
    ASSERT_GE(surface.printed.size(), c.firstLines.size());
    EXPECT_EQ(surface.printed.mid(0, c.firstLines.size()), c.firstLines);
    // Hyphenation only adds " -" and the letters contain no blank, so removing every " -" from the
    // joined lines must give back the paragraph exactly.
    EXPECT_EQ(surface.printed.join(QString()).remove(QStringLiteral(" -")), text)
        << "no character lost or repeated";
}

INSTANTIATE_TEST_SUITE_P(
    Traces, CPrintBisection,
    ::testing::Values(
        // Prefixes of 1 to 7 fit: tests 5, 8, 6 and settles short of the best, on 6.
        BisectionCase{"SettlesShort", 10, 8, {5, 8, 6, 6}, {"abcd -", "efghij"}},
        // Prefixes up to 3 fit: tests 6, 3, 4 and settles on 4, which does not fit.
        BisectionCase{"SettlesTooLong", 12, 4, {6, 3, 4}, {"ab -"}},
        // Up to 30 fit: tests 20, 30, 35, 32, 31, settles on 30; 28 characters and " -",
        // then the remaining 12.
        BisectionCase{"FortyCharacters",
                      40,
                      31,
                      {20, 30, 35, 32, 31, 12},
                      {letters(28) + " -", letters(40).mid(28)}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LineCase {
    const char* name;
    QString text;
    double width;
    QStringList lines;
};

class CPrintLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(CPrintLines, PrintsTheseLines) {
    const LineCase& c = GetParam();
    CharCountSurface surface(c.width);
    CPrint print(surface);
    print.Paragraph_Text(c.text);
    EXPECT_EQ(surface.printed, c.lines);
}

// In the last row the first line holds 38 of the 50 characters plus " -", and the remaining 12
// form the second line.
INSTANTIATE_TEST_SUITE_P(
    Cases, CPrintLines,
    ::testing::Values(
        LineCase{"NarrowerThanWidthIsOneLine", "abc", 10, {"abc"}},
        LineCase{"EmptyParagraphIsAnEmptyLine", "", 10, {""}},
        // As wide as the surface: wrapped, although it would fit exactly.
        LineCase{"ExactlyAsWideIsWrapped", "aaaa bbbbb", 10, {"aaaa ", "bbbbb"}},
        // The remainder, exactly as wide, is the last line without further breaking.
        LineCase{"RemainderExactlyAsWideIsLastLine",
                 "aaaaaaaa bbbbbbbbbb",
                 10,
                 {"aaaaaaaa ", "bbbbbbbbbb"}},
        // The rightmost break character ends the line and stays on it.
        LineCase{"BreaksAfterRightmostBreakCharacter",
                 "one,two;three four",
                 12,
                 {"one,two;", "three four"}},
        // A carriage return inside the paragraph is a break character.
        LineCase{
            "BreaksAtOwnLineEnd", "abcdefgh\rijklmnopqrst", 15, {"abcdefgh\r", "ijklmnopqrst"}},
        // A blank more than 26 characters back from the fitted length is not looked at.
        LineCase{"HyphenatesWhenBreakIsTooFarBack",
                 "a " + QString(48, 'x'),
                 40,
                 {"a " + QString(36, 'x') + " -", QString(12, 'x')}}),
    [](const auto& info) { return std::string(info.param.name); });

// Builds 400 words of 1 to 13 letters, with a comma after every fifth. The bound counts every
// measurement, the paragraph's own included, against eighteen per printed line.
TEST(CPrint, MakesAtMostEighteenMeasurementsPerPrintedLine) {
    CharCountSurface surface(60);
    CPrint print(surface);
    QString text;
    for (int i = 0; i < 400; ++i) {
        text += letters(1 + i * 7 % 13) + (i % 5 == 0 ? QStringLiteral(", ") : QStringLiteral(" "));
    }
    print.Paragraph_Text(text);
    ASSERT_GT(surface.printed.size(), 10);
    EXPECT_LE(surface.measured.size(), 18u * surface.printed.size());
}

// At width 2 not even a hyphenated piece fits. The error appears in a box with style 0 and an
// empty title, and the next paragraph still prints.
TEST(CPrint, SurfaceTooNarrowToHyphenateReportsAndGoesOnWithTheNextParagraph) {
    testing_support::ScriptedUiHost ui;
    ui.answerBox(1);
    CharCountSurface surface(2);
    CPrint print(surface);
    print.Paragraph_Text(QStringLiteral("abcdef"));
    print.Paragraph_Text(QStringLiteral("z"));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].prompt, "Invalid procedure call or argument");
    EXPECT_EQ(ui.boxes()[0].style, 0);
    EXPECT_EQ(ui.boxes()[0].title, "");
    EXPECT_EQ(surface.printed.last(), "z");
}

// A paragraph narrower than the surface prints without wrapping, and a failure on that one Print
// is thrown to the caller instead of being shown in a box.
TEST(CPrint, PrinterErrorOfAShortParagraphReachesTheCaller) {
    CharCountSurface surface(100);
    surface.failAtPrint = 1;
    CPrint print(surface);
    EXPECT_THROW(print.Paragraph_Text(QStringLiteral("short")), platform::RuntimeError);
}

// The first wrapped line prints and the second Print fails; the failure is shown in one box and no
// further line of the paragraph is printed.
TEST(CPrint, PrinterErrorWhileWrappingIsReportedAndTheParagraphAbandoned) {
    testing_support::ScriptedUiHost ui;
    ui.answerBox(1);
    CharCountSurface surface(10);
    surface.failAtPrint = 2;
    CPrint print(surface);
    print.Paragraph_Text(QStringLiteral("aaaa bbbb cccc dddd eeee"));
    EXPECT_EQ(surface.printed, QStringList{"aaaa bbbb "});
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].prompt, "Printer error");
}

// setDefaultFont leaves the printer untouched, while setActiveFont sets it exactly once, and
// ActiveFont returns the same pointer that was given.
TEST(CPrint, ActiveFontIsAppliedToThePrinterAndDefaultFontIsNot) {
    CharCountSurface surface(100);
    CPrint print(surface);
    auto font = platform::printer::newFont();
    font->Name = "Times New Roman";
    font->Size = 12;
    print.setDefaultFont(font);
    EXPECT_TRUE(surface.fonts.empty());
    print.setActiveFont(font);
    ASSERT_EQ(surface.fonts.size(), 1u);
    EXPECT_EQ(surface.fonts[0], *font);
    EXPECT_EQ(print.ActiveFont(), font);
}

// Reading DefaultFont before any is set creates a default StdFont once and returns that same
// object on later reads, without touching the printer.
TEST(CPrint, UnsetFontReadsAsADefaultFontThatIsKept) {
    CharCountSurface surface(100);
    CPrint print(surface);
    const auto first = print.DefaultFont();
    EXPECT_EQ(*first, platform::printer::StdFont{});
    EXPECT_EQ(print.DefaultFont(), first);
    EXPECT_TRUE(surface.fonts.empty());
}

// Copies the window's size and italic setting into the active font, which then also serves as the
// default font, without setting any font on the surface.
TEST(CPrint, InitializePrintingTakesTheWindowsFontWithoutTouchingThePrinter) {
    CharCountSurface surface(100);
    CPrint print(surface);
    QWidget window;
    QFont font("DejaVu Serif");
    font.setPointSize(14);
    font.setItalic(true);
    window.setFont(font);
    print.Initialize_Printing(window);
    EXPECT_EQ(print.ActiveFont()->Size, 14);
    EXPECT_TRUE(print.ActiveFont()->Italic);
    EXPECT_EQ(print.DefaultFont(), print.ActiveFont());
    EXPECT_TRUE(surface.fonts.empty());
}

// Done_Printing ends the surface's document exactly once.
TEST(CPrint, DonePrintingEndsTheDocument) {
    CharCountSurface surface(100);
    CPrint print(surface);
    print.Done_Printing();
    EXPECT_EQ(surface.documentsEnded, 1);
}
