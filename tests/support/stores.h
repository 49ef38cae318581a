#pragma once
// The two stores a database lives in, as a parameter of test cases: a file of the case's own
// folder, or a database of the test program's one private PostgreSQL cluster. A program whose
// cases run on the server names them in melodrome_add_test's SHARED_SERVER filter, so that they
// run in one process and share the cluster it starts.
#include <gtest/gtest.h>

#include <QString>
#include <ostream>
#include <string>

#include "tests/support/private_postgres.h"

namespace testing_support {

enum class Store { File, Server };

// The cluster of this test program, started when a case first asks for it and stopped when the
// program ends.
inline PrivatePostgres& sharedServer() {
    static PrivatePostgres server;
    return server;
}

// Mixed into a fixture: the store its case runs on, and where the case keeps a database there.
class StoreCase {
  protected:
    bool onServer() const { return store_ == Store::Server; }

    // The database called name: the file at filePath in the file store; in the server store a
    // database of the cluster that no other case names (the engine creates it with the
    // catalogue). The role is always named, whoever runs the tests.
    QString locationIn(const QString& filePath, const QString& name) {
        if (!onServer())
            return filePath;
        PrivatePostgres& server = sharedServer();
        if (!server.available())
            ADD_FAILURE() << "the private database server did not start: "
                          << server.whyNot().toStdString();
        static int cases = 0;
        if (caseNumber_ == 0)
            caseNumber_ = ++cases;
        QString database = QStringLiteral("case%1_").arg(caseNumber_);
        for (const QChar c : name) database += c.isLetterOrNumber() ? c.toLower() : QChar('_');
        return server.socketLocation(database);
    }

    Store store_ = Store::File;

  private:
    int caseNumber_ = 0;
};

// The cases of Fixture (a StoreCase) over both stores: TEST_P on a class derived from this one,
// instantiated with OVER_BOTH_STORES.
template <class Fixture>
class OnBothStores : public Fixture, public ::testing::WithParamInterface<Store> {
  protected:
    OnBothStores() { this->store_ = this->GetParam(); }
};

inline auto bothStores() {
    return ::testing::Values(Store::File, Store::Server);
}

inline std::string storeName(Store store) {
    return store == Store::File ? "File" : "Server";
}

inline void PrintTo(Store store, std::ostream* os) {
    *os << storeName(store);
}

}  // namespace testing_support

// Instantiates a suite of OnBothStores cases; its server cases end in "/Server".
#define OVER_BOTH_STORES(suite)                                                                   \
    INSTANTIATE_TEST_SUITE_P(Stores, suite, ::testing_support::bothStores(),                      \
                             [](const ::testing::TestParamInfo<::testing_support::Store>& info) { \
                                 return ::testing_support::storeName(info.param);                 \
                             })
