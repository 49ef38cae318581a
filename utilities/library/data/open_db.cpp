/*
 * Opens strDatabase in workspace intWorkspace as a small loop of steps, so that a retry repeats
 * only the step that failed. intErrorDB decides the outcome of each failure. A retry after
 * OpenDatabase fails opens the database again without fetching the workspace a second time. The
 * routine leaves its results in the globals gwsCurrent and gdbCurrent.
 */
#include "utilities/library/data/open_db.h"

#include "platform/dao/db_engine.h"
#include "platform/runtime/end_program.h"
#include "platform/runtime/error.h"
#include "utilities/errors/show_error.h"
#include "utilities/library/data/db_errors.h"
#include "utilities/library/data/library_state.h"

namespace utilities {

platform::Boolean blnOpenDB(const QString& strDatabase, platform::Boolean blnExclusive,
                            platform::Boolean blnReadOnly, std::int16_t intWorkspace) {
    enum Step { ChooseWorkspace, OpenDatabase, Done };
    // The step survives the catch, so after kDBRetry the loop resumes where the error struck; once
    // the workspace has been chosen it stays chosen.
    Step step = ChooseWorkspace;
    while (step != Done) {
        try {
            if (step == ChooseWorkspace) {
                gwsCurrent = platform::dao::DBEngine::instance().Workspaces(intWorkspace);
                step = OpenDatabase;
            }
            gdbCurrent = gwsCurrent.OpenDatabase(strDatabase, platform::isTrue(blnExclusive),
                                                 platform::isTrue(blnReadOnly));
            step = Done;
        } catch (const platform::RuntimeError& e) {
            const std::int16_t number = platform::errorNumber16(e.number());
            // The engine gives no line of a statement; the library only keeps what it is given.
            switch (
                intErrorDB(number, e.description(), 0, strDatabase, QStringLiteral("blnOpenDB"))) {
                case kDBGiveUp:
                    ShowError(number, QStringLiteral("blnOpenDB"),
                              QStringLiteral("Error opening database"), QStringLiteral("Error"));
                    return platform::vbFalse;
                case kDBRetry:
                    break;  // the same step again
                default:
                    // Any answer other than give up or retry ends the program with code 0 instead
                    // of returning.
                    platform::EndProgram(0);
            }
        }
    }
    return platform::vbTrue;
}

}  // namespace utilities
