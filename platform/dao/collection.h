#pragma once
// A collection of engine objects as the programs walk it: Count, by position, by name (case
// ignored), and Append where the collection allows it. Positions are stable: catalog order.
#include <QString>
#include <functional>
#include <vector>

#include "platform/dao/engine_errors.h"

namespace platform::dao {

template <class T>
class Collection {
  public:
    Collection() = default;
    Collection(std::vector<T> items, std::function<void(const T&)> append = {})
        : items_(std::move(items)), append_(std::move(append)) {}

    int Count() const { return static_cast<int>(items_.size()); }
    const T& operator[](int index) const {
        if (index < 0 || index >= Count()) {
            raiseEngine(eng::ItemNotFound, QString::number(index));
        }
        return items_[static_cast<size_t>(index)];
    }
    const T& operator[](const QString& name) const {
        const int i = indexOf(name);
        if (i < 0) {
            raiseEngine(eng::ItemNotFound, name);
        }
        return items_[static_cast<size_t>(i)];
    }
    int indexOf(const QString& name) const {
        for (size_t i = 0; i < items_.size(); ++i) {
            if (items_[i].Name().compare(name, Qt::CaseInsensitive) == 0) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    void Append(const T& item) {
        if (!append_) {
            raiseEngine(eng::InvalidOperation);
        }
        append_(item);
    }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    std::vector<T> items_;
    std::function<void(const T&)> append_;
};

}  // namespace platform::dao
