/*
 * Tests the Null-checking conversion helpers and dblRound under a fixed US English locale and a
 * fixed program name, so texts and box titles are predictable. Each test checks both the returned
 * value and the error boxes recorded by a scripted UI host. reportOf rebuilds the full prompt the
 * error reporter is expected to show, so failure cases compare whole texts rather than fragments.
 * A death test uses a host whose box itself raises an error, and checks that the program ends with
 * exit code 1.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/runtime/app.h"
#include "platform/runtime/error.h"
#include "platform/runtime/locale_info.h"
#include "platform/ui/msgbox.h"
#include "tests/support/scripted_ui_host.h"
#include "utilities/library/data/null_conversions.h"

using platform::Currency;
using platform::Variant;

namespace {

class NullConversions : public ::testing::Test {
  protected:
    void SetUp() override {
        // QLocale() yields the current default, saved here so TearDown can restore it and later
        // tests do not inherit US English or German.
        saved_ = QLocale();
        platform::setDefaultLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        // Fixes the executable name that error boxes use as their title; the failure cases expect
        // "Utilities".
        platform::setExeNameOverride("Utilities");
    }
    void TearDown() override {
        platform::setExeNameOverride({});
        platform::setDefaultLocale(saved_);
    }

    // The box ShowError shows for `number` reported by `routine` with `message`.
    static QString reportOf(int number, const QString& routine, const QString& message) {
        // For example, number 13 from intCheckNull gives "Error: 13 <description> Routine
        // <intCheckNull>\r\rUnable to convert integer value!". The routine part is dropped when
        // the name is empty.
        QString prompt =
            "Error: " + QString::number(number) + " " + platform::errorDescription(number);
        if (!routine.isEmpty()) {
            prompt += " Routine <" + routine + ">";
        }
        return prompt + "\r\r" + message;
    }

    testing_support::ScriptedUiHost ui_;

  private:
    QLocale saved_;
};

}  // namespace

TEST_F(NullConversions, NullGivesTheDefaultWithoutABox) {
    EXPECT_EQ(utilities::intCheckNull(Variant::null(), 7), 7);
    EXPECT_EQ(utilities::lngCheckNull(Variant::null(), 70000), 70000);
    EXPECT_EQ(utilities::sngCheckNull(Variant::null(), 1.5f), 1.5f);
    EXPECT_EQ(utilities::dblCheckNull(Variant::null(), 2.25), 2.25);
    EXPECT_EQ(utilities::curCheckNull(Variant::null(), Currency::fromScaled(12345)),
              Currency::fromScaled(12345));
    EXPECT_EQ(utilities::strCheckNull(Variant::null(), "none"), "none");
    EXPECT_TRUE(ui_.boxes().empty());
}

TEST_F(NullConversions, ValuesConvertByTheStandardRules) {
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    EXPECT_EQ(utilities::intCheckNull(2.5, 7), 2);  // halves to even
    EXPECT_EQ(utilities::intCheckNull(3.5, 7), 4);
    // Surrounding blanks in text are ignored.
    EXPECT_EQ(utilities::intCheckNull(" -12 ", 7), -12);
    // The US group separators are accepted in text.
    EXPECT_EQ(utilities::lngCheckNull("1,234,567", 0), 1234567);
    EXPECT_EQ(utilities::sngCheckNull("0.5", 0), 0.5f);
    // true converts to -1.0, not 1.0.
    EXPECT_EQ(utilities::dblCheckNull(true, 0), -1.0);
    // 1.23456 keeps four decimals: 12345.6 scaled units round to 12346.
    EXPECT_EQ(utilities::curCheckNull(1.23456, {}), Currency::fromScaled(12346));
    EXPECT_EQ(utilities::strCheckNull(std::int16_t{12}, "x"), "12");
    EXPECT_EQ(utilities::strCheckNull(Variant(), "x"), "");  // Empty is not Null
    EXPECT_TRUE(ui_.boxes().empty());
}

namespace {
// callGivesExpected wraps both the call and the comparison with its fallback, so helpers of
// different return types fit in one table.
struct FailureCase {
    const char* name;
    std::function<bool()> callGivesExpected;
    // The number shown in the box: the cases use 13 for text that is not a number and 6 for a
    // value out of range.
    int number;
    // Empty when the prompt carries no routine part, as for strCheckNull.
    const char* routine;
    const char* message;
};
}  // namespace

TEST_F(NullConversions, FailedConversionsReportAndGiveTheirFallback) {
    const FailureCase cases[] = {
        {"int text", [] { return utilities::intCheckNull("abc", 7) == 7; }, 13, "intCheckNull",
         "Unable to convert integer value!"},
        {"int range", [] { return utilities::intCheckNull(40000, 7) == 7; }, 6, "intCheckNull",
         "Unable to convert integer value!"},
        {"long gives 0", [] { return utilities::lngCheckNull("abc", 99) == 0; }, 13, "lngCheckNull",
         "Unable to convert Long value!"},
        {"long range", [] { return utilities::lngCheckNull(3e9, 99) == 0; }, 6, "lngCheckNull",
         "Unable to convert Long value!"},
        {"single", [] { return utilities::sngCheckNull("1e99", 4.0f) == 4.0f; }, 6, "sngCheckNull",
         "Unable to convert Single value!"},
        {"double", [] { return utilities::dblCheckNull("x1", 4.0) == 4.0; }, 13, "dblCheckNull",
         "Unable to convert Double value!"},
        {"currency",
         [] {
             return utilities::curCheckNull(1e300, Currency::fromScaled(5)) ==
                    Currency::fromScaled(5);
         },
         6, "curCheckNull", "Unable to convert currency value!"},
        {"text without routine name",
         [] { return utilities::strCheckNull(Variant::object({}), "d") == "d"; }, 13, "",
         "Unable to chekc for Null value in string!"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh host per case, so each case's box count starts at zero.
        testing_support::ScriptedUiHost ui;
        // The answer must be queued before the call, since the box is shown during it.
        ui.answerBox(platform::ui::vbOK);
        EXPECT_TRUE(c.callGivesExpected());
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].prompt, reportOf(c.number, c.routine, c.message));
        EXPECT_EQ(ui.boxes()[0].title, "Utilities");
    }
}

TEST_F(NullConversions, RoundingHalvesAwayFromZeroOnTheDecimalText) {
    struct Case {
        double value;
        std::int16_t places;
        double expected;
    };
    // Rounding is half away from zero, so -2.5 gives -3.0. A negative place count, as with 2.4 and
    // -3, gives 2.0 here. -0.004 to 2 places compares equal to 0.0 whatever its sign.
    const Case cases[] = {
        {2.345, 2, 2.35},  // 2.345 is a hair below in binary; the decimal text is not
        {2.5, 0, 3.0},    {-2.5, 0, -3.0},           {1.005, 2, 1.01}, {2.4, -3, 2.0},
        {-0.004, 2, 0.0}, {123456.789, 1, 123456.8}, {1e20, 2, 1e20},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utilities::dblRound(c.value, c.places), c.expected)
            << c.value << " to " << c.places;
    }
    // 32767 is the largest int16 place count; a value with fewer digits comes back unchanged.
    EXPECT_EQ(utilities::dblRound(0.125, 32767), 0.125);  // more places than digits
    EXPECT_TRUE(ui_.boxes().empty());
}

TEST_F(NullConversions, RoundingInAGermanLocaleReadsItsOwnText) {
    // The German default writes a decimal comma. dblRound must read back its own text in that
    // locale and still give 2.35.
    platform::setDefaultLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(utilities::dblRound(2.345, 2), 2.35);
    EXPECT_EQ(utilities::dblRound(1234.5, 0), 1235.0);
}

TEST_F(NullConversions, RoundingPastTheDoubleRangeReportsAndKeepsTheValue) {
    ui_.answerBox(platform::ui::vbOK);
    const double max = std::numeric_limits<double>::max();
    EXPECT_EQ(utilities::dblRound(max, 0), max);  // its 15-digit text reads back too large
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].prompt,
              reportOf(6, "dblRound", "Unable to round  1.79769313486232E+308"));
}

TEST_F(NullConversions, RoundingAValueThePlatformCannotHoldReportsAndKeepsIt) {
    ui_.answerBox(platform::ui::vbOK);
    const double inf = std::numeric_limits<double>::infinity();
    // Infinity comes back unchanged after a box with error 6.
    EXPECT_EQ(utilities::dblRound(inf, 2), inf);
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_TRUE(ui_.boxes()[0].prompt.startsWith("Error: 6 "));
    EXPECT_TRUE(ui_.boxes()[0].prompt.contains("Routine <dblRound>\r\rUnable to round "));
}

namespace {
// A host whose box fails: the error reporter cannot report and ends the program.
class BrokenHost : public testing_support::ScriptedUiHost {
  public:
    // Raises instead of returning, so the reporter's own box fails.
    int messageBox(const QString&, int, const QString&) override {
        platform::raiseError(platform::err::OutOfMemory);
    }
};
}  // namespace

TEST(NullConversionsDeathTest, AFailureThatCannotBeReportedEndsTheProgram) {
    // EXPECT_EXIT runs the block in a child process. Reaching std::exit(0) would give code 0, so
    // code 1 shows the program ended inside the failed report.
    EXPECT_EXIT(
        {
            BrokenHost ui;
            utilities::intCheckNull("abc", 7);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "");
}
