/*
 * Prepares each distinct SQL text once per connection and hands back a handle that resets the
 * shared statement when the handle is dropped.
 */
#include "platform/dao/store/connection.h"

namespace platform::dao {

Connection::~Connection() = default;

Connection::Cached Connection::cached(const QString& sql) {
    // The key is the exact UTF-16 text, so the same statement written with different case or
    // spacing is prepared again.
    const std::u16string key(reinterpret_cast<const char16_t*>(sql.utf16()),
                             static_cast<size_t>(sql.size()));
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        it = cache_.emplace(key, prepare(sql)).first;
    }
    return Cached(*it->second);
}

void Connection::clearCache() {
    cache_.clear();
}

}  // namespace platform::dao
