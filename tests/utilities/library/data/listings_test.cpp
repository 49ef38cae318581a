// The table and field listings against a real database, a file or a catalogue of a server.
#include "utilities/library/data/listings.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/dao/db_engine.h"
#include "platform/files/paths.h"
#include "platform/runtime/app.h"
#include "tests/support/scripted_ui_host.h"
#include "tests/support/stores.h"

using namespace platform::dao;
using namespace utilities;

namespace {

class ListingCases : public ::testing::Test, protected testing_support::StoreCase {
  protected:
    void SetUp() override {
        // The engine is given the Windows form of the temporary path, and the store case's
        // locationIn turns that path and the bare file name into the location the current store
        // opens.
        const QString path = platform::files::toWindowsPath(dir_.filePath("list.mdb"));
        db_ = DBEngine::instance().Workspaces(0).CreateDatabase(locationIn(path, "list.mdb"));
        db_.Execute("CREATE TABLE Artists (ArtistID LONG, Name TEXT(50), Born DATETIME)");
        db_.Execute("CREATE TABLE Titles (TitleID LONG, Notes MEMO)");
        // The saved query is the single non-table entry, and the listing test expects it after
        // every table, with type 5.
        db_.CreateQueryDef("Artists by name", "SELECT * FROM Artists ORDER BY Name");
    }

    // dir_ is declared before db_, so it is destroyed after it. The database object is released
    // before its folder is removed.
    QTemporaryDir dir_;
    Database db_;
    // The tests read back the boxes shown and each mouse-pointer change from this host, and queue
    // the answers it returns.
    testing_support::ScriptedUiHost ui_;
};
// Each TEST_P of this suite runs once for each store that OnBothStores and OVER_BOTH_STORES set
// up.
class Listings : public testing_support::OnBothStores<ListingCases> {};
OVER_BOTH_STORES(Listings);

}  // namespace

TEST_P(Listings, TablesIncludingTheEnginesOwnThenQueries) {
    // Sixteen stale names, more than the entries expected. Comparing for equality then proves the
    // list is replaced and cut to size rather than appended to.
    QStringList names{"stale", "stale", "stale", "stale", "stale", "stale", "stale", "stale",
                      "stale", "stale", "stale", "stale", "stale", "stale", "stale", "stale"};
    // Every slot starts at 9, which no expected entry has, so a slot left unwritten would show.
    std::vector<std::int16_t> types(names.size(), 9);
    EXPECT_EQ(blnListTablesAndQueries(db_, names, types), -1);

    QStringList expected;
    // The expected names come from the engine's own TableDefs in its order, system tables
    // included. The routine must keep that order and filter nothing.
    for (const auto& table : db_.TableDefs()) {
        expected << table.Name();
    }
    // Guards the test: without system tables it would not prove they are listed.
    EXPECT_TRUE(expected.filter(QRegularExpression("^MSys")).size() > 0) << "no system tables";
    EXPECT_TRUE(expected.contains("Artists") && expected.contains("Titles"));
    std::vector<std::int16_t> expectedTypes(expected.size(), 1);
    expected << "Artists by name";
    expectedTypes.push_back(5);
    EXPECT_EQ(names, expected);
    EXPECT_EQ(types, expectedTypes);
    // The pointer is set to 11 while listing and then back to 0.
    EXPECT_EQ(ui_.appPointerHistory(), (std::vector<int>{11, 0}));
}

TEST_P(Listings, AClosedDatabaseIsReportedAndKeepsWhatWasStored) {
    QStringList names{"stale", "stale"};
    std::vector<std::int16_t> types{9, 9};
    db_.Close();
    // Queues the answer for the single error box the closed database causes.
    ui_.answerBox(1);
    EXPECT_EQ(blnListTablesAndQueries(db_, names, types), 0);
    // The failure still rewrites both arrays, to one empty name with type 0.
    EXPECT_EQ(names, QStringList{""});
    EXPECT_EQ(types, std::vector<std::int16_t>{0});
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_TRUE(ui_.boxes()[0].prompt.endsWith(" Routine <blnListTablesAndQueries>"))
        << ui_.boxes()[0].prompt.toStdString();
    EXPECT_EQ(ui_.boxes()[0].title, platform::exeName());
    EXPECT_EQ(ui_.appPointer(), 0);
}

TEST_P(Listings, FieldsOfATableWhateverTheLetterCase) {
    // Letter case in the table name does not change the result. The types are what the engine
    // reports for LONG (4), TEXT (10), DATETIME (8) and MEMO (12).
    const struct {
        const char* table;
        QStringList fields;
        std::vector<std::int16_t> types;
    } cases[] = {
        {"Artists", {"ArtistID", "Name", "Born"}, {4, 10, 8}},
        {"aRTISTS", {"ArtistID", "Name", "Born"}, {4, 10, 8}},
        {"TITLES", {"TitleID", "Notes"}, {4, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // Four stale names against three fields, so the list must shrink. The single stale entry
        // below must grow.
        QStringList names{"stale", "stale", "stale", "stale"};
        EXPECT_EQ(IntListFieldsAll(db_, c.table, names), -1);
        EXPECT_EQ(names, c.fields);

        QStringList typedNames{"stale"};
        std::vector<std::int16_t> types{9};
        EXPECT_EQ(IntListFieldsandTypeAll(db_, c.table, typedNames, types), -1);
        EXPECT_EQ(typedNames, c.fields);
        EXPECT_EQ(types, c.types);
    }
    EXPECT_TRUE(ui_.boxes().empty());
}

TEST_P(Listings, AMissingTableLeavesTheArraysAlone) {
    QStringList names{"kept"};
    std::vector<std::int16_t> types{7};
    // A missing table gives 0 without a box and leaves both arrays untouched. A saved query's name
    // is treated the same as a missing table.
    EXPECT_EQ(IntListFieldsAll(db_, "Albums", names), 0);
    EXPECT_EQ(IntListFieldsandTypeAll(db_, "Albums", names, types), 0);
    EXPECT_EQ(IntListFieldsAll(db_, "Artists by name", names), 0);
    EXPECT_EQ(names, QStringList{"kept"});
    EXPECT_EQ(types, std::vector<std::int16_t>{7});
    EXPECT_TRUE(ui_.boxes().empty());
}
