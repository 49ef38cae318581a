#pragma once
// A table's field list as the import passes it: three parallel arrays in the order of the table
// definition's fields.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace utilities {

struct FieldList {
    QStringList names;
    std::vector<std::int16_t> types;
    std::vector<std::int16_t> sizes;
};

}  // namespace utilities
