#pragma once
// A collection of engine objects as the programs walk it: Count, by position, by name (case
// ignored), and Append where the collection allows it. Positions are stable: catalog order.
// A collection may be listed at its first look rather than when it is made: one made only to
// be appended to then costs nothing whatever the catalogue holds.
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
    static Collection listedWhenLooked(std::function<std::vector<T>()> list,
                                       std::function<void(const T&)> append) {
        Collection c({}, std::move(append));
        c.list_ = std::move(list);
        return c;
    }

    int Count() const { return static_cast<int>(items().size()); }
    const T& operator[](int index) const {
        if (index < 0 || index >= Count()) {
            raiseEngine(eng::ItemNotFound, QString::number(index));
        }
        return items()[static_cast<size_t>(index)];
    }
    const T& operator[](const QString& name) const {
        const int i = indexOf(name);
        if (i < 0) {
            raiseEngine(eng::ItemNotFound, name);
        }
        return items()[static_cast<size_t>(i)];
    }
    int indexOf(const QString& name) const {
        const std::vector<T>& all = items();
        for (size_t i = 0; i < all.size(); ++i) {
            if (all[i].Name().compare(name, Qt::CaseInsensitive) == 0) {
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
    auto begin() const { return items().begin(); }
    auto end() const { return items().end(); }

  private:
    const std::vector<T>& items() const {
        if (list_) {
            items_ = list_();
            list_ = nullptr;
        }
        return items_;
    }
    mutable std::vector<T> items_;
    mutable std::function<std::vector<T>()> list_;
    std::function<void(const T&)> append_;
};

}  // namespace platform::dao
