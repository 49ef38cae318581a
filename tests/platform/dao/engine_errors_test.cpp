// The engine's numbers have one description each, and the runtime's standard description of an
// engine number is the engine's own: a box that shows "Error: 3024 <description>" and the
// engine's message for the same failure read alike.
#include <gtest/gtest.h>

#include <set>

#include "platform/dao/engine_errors.h"
#include "platform/runtime/error.h"
#include "tests/platform/dao/dao_test_support.h"

using namespace platform::dao;

namespace {

TEST(EngineErrors, EveryNumberHasOneRowWithANameAndADescription) {
    std::set<std::int32_t> numbers;
    for (const EngineError& e : engineErrors()) {
        SCOPED_TRACE(e.number);
        EXPECT_TRUE(numbers.insert(e.number).second) << "listed twice";
        EXPECT_GE(e.number, 3000);
        EXPECT_LE(e.number, 3999);
        EXPECT_FALSE(e.name.empty());
        EXPECT_FALSE(e.description.empty());
    }
    EXPECT_FALSE(numbers.empty());
}

TEST(EngineErrors, TheRuntimeDescribesEveryEngineNumberWithTheEnginesWords) {
    for (const EngineError& e : engineErrors()) {
        SCOPED_TRACE(e.number);
        EXPECT_EQ(platform::errorDescription(e.number), engineDescription(e.number));
        EXPECT_EQ(platform::RuntimeError(e.number).description(), engineDescription(e.number));
        EXPECT_NE(platform::errorDescription(e.number),
                  "Application-defined or object-defined error");
    }
}

struct Reading {
    const char* name;
    std::int32_t number;
    const char* detail;
    const char* expected;
};

class EngineReadings : public ::testing::TestWithParam<Reading> {};

// The unnamed reading is the one a box shows beside the number; the named one is what the
// engine raises for a given object. Both come from the same row.
TEST_P(EngineReadings, RaisedAndStandardTextsAgree) {
    const Reading& r = GetParam();
    const QString raised = dao_test::descriptionOf([&] { raiseEngine(r.number, r.detail); });
    EXPECT_EQ(raised, QString::fromUtf8(r.expected));
    if (QByteArray(r.detail).isEmpty()) {
        EXPECT_EQ(raised, platform::errorDescription(r.number));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, EngineReadings,
    ::testing::Values(
        Reading{"ObjectUnnamed", eng::ObjectNotFound, "",
                "The database engine could not find the object."},
        Reading{"ObjectNamed", eng::ObjectNotFound, "Internal - KORVA ID",
                "The database engine could not find the object 'Internal - KORVA ID'."},
        Reading{"FileUnnamed", eng::FileNotFound, "", "Could not find the database file."},
        Reading{"FileNamed", eng::FileNotFound, "C:\\DATA\\Z_Vorn.mdb",
                "Could not find the database file 'C:\\DATA\\Z_Vorn.mdb'."},
        Reading{"NotDatabaseUnnamed", eng::NotDatabase, "",
                "Cannot open the database: it is not a database of this engine, or it is "
                "damaged."},
        Reading{"NoObjectInTheText", eng::RecordLocked, "ignored",
                "The record is locked by another user."},
        Reading{"ReservedHasItsOwnText", eng::Reserved, "",
                "Reserved error; there is no message for this error."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EngineErrors, NumbersOutsideTheEngineKeepTheirOwnTexts) {
    EXPECT_EQ(platform::errorDescription(53), "File not found");
    EXPECT_EQ(platform::errorDescription(3999), "Application-defined or object-defined error");
    EXPECT_TRUE(engineDescription(53).isEmpty());
}

}  // namespace
