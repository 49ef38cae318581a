// The exit status of a maintenance command comes from what the operation returned; what its
// boxes said (and a box's text may change) has no part in it.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QDir>
#include <QFile>

#include "platform/dao/engine_errors.h"
#include "platform/runtime/error.h"
#include "platform/ui/msgbox.h"
#include "tests/support/sandbox.h"
#include "tools/melodrome-db/maintenance_session.h"
#include "utilities/maintenance/outcome.h"

namespace {

using utilities::Outcome;

// Every case runs the same maintenance on one file, and its operation may show an information box
// before it returns a fixed Outcome. The expected status follows the Outcome alone, so the very
// same success text ends in kDone in one case and kRefused in the next.
TEST(MaintenanceStatus, FollowsTheOutcomeNotTheBoxText) {
    // The process id in the folder name keeps concurrent runs of this test out of each other's
    // files.
    const QString folder =
        testing_support::sandboxRoot() + QStringLiteral("/c/status%1").arg(::getpid());
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString database = folder + QStringLiteral("/Z_Vorn.mdb");
    {
        // Any existing file with content will do here, because the operation passed below never
        // reads it.
        QFile f(database);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a file to run on");
    }
    melodrome_db::Arguments args;
    args.positional << database;

    const struct {
        const char* name;
        QString box;
        Outcome outcome;
        int status;
    } cases[] = {
        {"done with the success text", QStringLiteral("Database successfully copied."),
         Outcome::done(), melodrome_db::kDone},
        {"done with the text changed", QStringLiteral("Database copied."), Outcome::done(),
         melodrome_db::kDone},
        {"done without a box", {}, Outcome::done(), melodrome_db::kDone},
        {"failed after the success text", QStringLiteral("Database successfully copied."),
         Outcome::of(platform::RuntimeError(platform::err::DiskFull)), melodrome_db::kRefused},
        {"refused after the success text", QStringLiteral("Database successfully repaired."),
         Outcome::of(platform::RuntimeError(platform::dao::eng::DatabaseInUse)),
         melodrome_db::kRefused},
        {"cancelled after the success text", QStringLiteral("Database successfully compacted."),
         Outcome::cancelled(), melodrome_db::kRefused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int status = melodrome_db::runMaintenance(args, [&](utilities::OperationView&) {
            // An empty box text shows nothing at all, which covers a run that never shows a box.
            if (!c.box.isEmpty()) {
                platform::ui::MsgBox(c.box, platform::ui::vbInformation, QStringLiteral("Box"));
            }
            // The OperationView is ignored; only the returned Outcome may decide the status.
            return c.outcome;
        });
        EXPECT_EQ(status, c.status);
    }
}

}  // namespace
