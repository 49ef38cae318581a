#pragma once
// A stored query: its name and its Jet-style SQL, kept in the catalog.
#include <QString>
#include <memory>

namespace platform::dao {

class DatabaseImpl;

class QueryDef {
  public:
    QueryDef() = default;
    QueryDef(std::shared_ptr<DatabaseImpl> db, QString name, QString sql)
        : db_(std::move(db)), name_(std::move(name)), sql_(std::move(sql)) {}
    QString Name() const { return name_; }
    QString SQL() const { return sql_; }
    void setSQL(const QString& sql);

  private:
    std::shared_ptr<DatabaseImpl> db_;
    QString name_;
    QString sql_;
};

}  // namespace platform::dao
