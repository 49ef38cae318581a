#include "utilities/maintenance/outcome.h"

#include <algorithm>
#include <array>

#include "platform/dao/engine_errors.h"
#include "platform/runtime/error.h"

namespace utilities {

namespace {

// Errors by which the file system or the engine turns an operation away before it changes
// anything: a path that is not there, a name that cannot be one, a file open elsewhere or not
// writable, a database in use.
constexpr std::array kRefusals = {
    platform::err::BadFileNameOrNumber, platform::err::FileNotFound,
    platform::err::BadFileName,         platform::err::PermissionDenied,
    platform::err::PathFileAccessError, platform::err::PathNotFound,
    platform::dao::eng::FileNotFound,   platform::dao::eng::DatabaseInUse,
};

}  // namespace

Outcome Outcome::of(const platform::RuntimeError& e) {
    const bool refused = std::find(kRefusals.begin(), kRefusals.end(), e.number()) != kRefusals.end();
    return {refused ? Kind::Refused : Kind::Failed, e.number(), e.description()};
}

}  // namespace utilities
