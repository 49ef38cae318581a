#pragma once
// A recordset over a table, a stored query or a SELECT statement. Table-type and dynaset
// recordsets over one table are keyed by the rows' keys and can be changed; others are read-only
// snapshots. Edit locks the current record against other Database objects and processes.
#include <QString>
#include <memory>

#include "platform/dao/collection.h"
#include "platform/dao/field.h"

namespace platform::dao {

inline constexpr int dbOpenTable = 1;
inline constexpr int dbOpenDynaset = 2;
inline constexpr int dbOpenSnapshot = 4;
inline constexpr int dbOpenForwardOnly = 8;
inline constexpr int dbReadOnly = 4;
inline constexpr int dbEditNone = 0;
inline constexpr int dbEditInProgress = 1;
inline constexpr int dbEditAdd = 2;

class Recordset {
  public:
    Recordset() = default;
    explicit Recordset(std::shared_ptr<RecordsetImpl> impl) : d_(std::move(impl)) {}

    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    bool BOF() const;
    bool Eof() const;  // EOF is a macro of the C library
    int RecordCount() const;
    int EditMode() const;
    int Type() const;
    QString Name() const;
    const Collection<Field>& Fields() const;
    Field operator[](const QString& name) const { return Fields()[name]; }
    Field operator[](int index) const { return Fields()[index]; }
    void Close();

  private:
    RecordsetImpl& impl() const;
    std::shared_ptr<RecordsetImpl> d_;
};

}  // namespace platform::dao
