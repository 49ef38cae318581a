#pragma once
// How a Jet column becomes a field of our engine, and a Jet value a value of that field. Types
// 1 to 12 are the engine's own and carry over as they are; a replication id becomes its text;
// a decimal becomes Currency when every value of its precision and scale fits exactly, and
// Double otherwise, where a value with more digits than a Double holds is kept as the nearest
// one and reported.
#include <QByteArrayView>
#include <QString>
#include <optional>

#include "platform/dao/jet_file/jet_table.h"
#include "platform/runtime/variant.h"

namespace platform::dao::jet {

struct EngineField {
    int type = 0;  // the engine's type code, 1 to 12
    int size = 0;
};

// nullopt for a column the engine has no type for.
std::optional<EngineField> engineField(const JetColumn& column, int version);

struct CarriedValue {
    Variant value;
    QString notCarried;  // why the value is not kept exactly, empty when it is
};

// A short value (any type but memo and OLE) as the engine field takes it.
CarriedValue shortValue(const JetColumn& column, int version, QByteArrayView raw);

}  // namespace platform::dao::jet
