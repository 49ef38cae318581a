/*
 * Sets up the shared import fixture. SetUp fixes an English UK locale so number and date parsing
 * does not follow the machine's settings. It then creates an empty database where the store case
 * chooses, opens it through blnOpenDB, and keeps gdbCurrent as db. TearDown closes db and restores
 * the system locale. The helpers write input files and read the error table and row counts back
 * through db.
 */
#pragma once
// A real database of either store opened through blnOpenDB (so gwsCurrent is the import's
// workspace), input files written byte for byte, and the error table read back row by row.
#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "platform/dao/db_engine.h"
#include "platform/files/paths.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/locale_info.h"
#include "tests/support/scripted_ui_host.h"
#include "tests/support/stores.h"
#include "utilities/library/data/library_state.h"
#include "utilities/library/data/open_db.h"

namespace import_test {

struct ErrorRow {
    QString error;
    int line;
    QString text;
    QString table;
    QString file;
    bool operator==(const ErrorRow&) const = default;
};

// Prints only the error, line and text, enough to tell failing rows apart in a test message.
inline std::ostream& operator<<(std::ostream& os, const ErrorRow& r) {
    return os << "{" << r.error.toStdString() << " | " << r.line << " | " << r.text.toStdString()
              << "}";
}

class ImportTest : public ::testing::Test, protected testing_support::StoreCase {
  protected:
    void SetUp() override {
        platform::setDefaultLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        const QString at = locationIn(path("t.mdb"), "t.mdb");
        platform::dao::DBEngine::instance().Workspaces(0).CreateDatabase(at).Close();
        // -1 is success. The assertion stops SetUp before db is taken from a failed open.
        ASSERT_EQ(utilities::blnOpenDB(at, 0, 0, 0), -1);
        db = utilities::gdbCurrent;
    }
    void TearDown() override {
        db.Close();
        platform::setDefaultLocale(QLocale::system());
    }
    QString path(const QString& name) const {
        return platform::files::toWindowsPath(dir.filePath(name));
    }
    // Writes the bytes unchanged, replacing any earlier file of that name, and returns the
    // Windows-style path the import is given.
    QString input(const QByteArray& bytes, const QString& name = QStringLiteral("in.txt")) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path(name);
    }
    std::vector<ErrorRow> errorRows() {
        std::vector<ErrorRow> rows;
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [KORVA Import Errors]"));
        for (; !rs.Eof(); rs.MoveNext()) {
            rows.push_back(
                {rs["Error"].Value().asString(), platform::CLng(rs["Import Line"].Value()),
                 rs["Import text"].Value().isNull() ? QString()
                                                    : rs["Import text"].Value().asString(),
                 rs["Table"].Value().asString(), rs["File"].Value().asString()});
        }
        rs.Close();
        return rows;
    }
    int count(const QString& table) {
        // The table name is bracketed, so names with blanks such as the error table's work.
        auto rs = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table));
        const int n = platform::CLng(rs[0].Value());
        rs.Close();
        return n;
    }

    QTemporaryDir dir;
    platform::dao::Database db;
};

}  // namespace import_test
