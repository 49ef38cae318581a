/*
 * Four public routines share two workers. getLock puts the current record into edit mode, which
 * takes the engine's lock. freeLock moves off the record and back, then asks the engine to free
 * its locks. Each wrapper passes a LockTexts with its routine name, a failure text built only when
 * needed and its message box style; any error other than a held lock goes to ShowError and gives
 * False.
 */
#include "utilities/library/data/record_locks.h"

#include <functional>

#include "platform/dao/db_engine.h"
#include "platform/dao/engine_errors.h"
#include "platform/runtime/error.h"
#include "platform/ui/msgbox.h"
#include "utilities/errors/show_error.h"
#include "utilities/library/data/busy_pointer.h"
#include "utilities/program_title.h"

namespace utilities {

namespace {

using platform::dao::Recordset;

// The table and dynaset twins differ only in these.
struct LockTexts {
    QString routine;
    // Built only when a failure is reported, so the table wrapper reads the recordset's name at
    // that moment.
    std::function<QString()> failure;
    int lockedStyle;
};

// Read only once the lock has failed: a recordset that is not set has no name either.
QString tableLockFailure(const Recordset& rs) {
    QString name;
    try {
        name = rs.Name();
    } catch (const platform::RuntimeError&) {
    }
    return QStringLiteral("Unable to lock record in the table ") + name + QLatin1Char('!');
}

QString captionOf(const QString& strTitle) {
    return strTitle.isEmpty() ? programTitle() : strTitle;
}

platform::Boolean getLock(Recordset& rs, const QString& strTitle, const LockTexts& texts) {
    // No limit and no pause: each retry is the user's answer to the question.
    for (;;) {
        try {
            // A new BusyPointer is made on each attempt, so the busy pointer is not held while the
            // question box waits.
            BusyPointer busy;
            rs.Edit();
            return platform::vbTrue;
        } catch (const platform::RuntimeError& e) {
            const QString caption = captionOf(strTitle);
            // Only the engine's record-locked error leads to the question; any other failure is
            // reported once and ends the attempt.
            if (e.number() != platform::dao::eng::RecordLocked) {
                ShowError(platform::errorNumber16(e.number()), texts.routine, texts.failure(),
                          caption);
                return platform::vbFalse;
            }
            platform::ui::Beep();
            // Retry goes straight back to Edit; Cancel or any other answer gives False.
            if (platform::ui::MsgBox(
                    QStringLiteral("The record is currently locked by another user!"),
                    texts.lockedStyle, caption) != platform::ui::vbRetry) {
                return platform::vbFalse;
            }
        }
    }
}

platform::Boolean freeLock(Recordset& rs, const QString& strTitle, const LockTexts& texts) {
    try {
        BusyPointer busy;
        // An empty recordset has no current record to move from, so only the engine's Idle call
        // runs.
        if (rs.RecordCount() > 0) {
            // Stepping forward and back returns to the same record and drops the edit; from the
            // last record, MoveNext reaches the end and MovePrevious comes back to it.
            rs.MoveNext();
            rs.MovePrevious();
            // If the step back lands before the first record, MoveFirst restores a current record.
            if (rs.BOF()) {
                rs.MoveFirst();
            }
        }
        platform::dao::DBEngine::instance().Idle(platform::dao::dbFreeLocks);
        return platform::vbTrue;
    } catch (const platform::RuntimeError& e) {
        ShowError(platform::errorNumber16(e.number()), texts.routine, texts.failure(),
                  captionOf(strTitle));
        return platform::vbFalse;
    }
}

}  // namespace

platform::Boolean blnGetTableLock(Recordset& rs, const QString& strTitle) {
    return getLock(rs, strTitle,
                   {QStringLiteral("blnGetTableLock"), [&rs] { return tableLockFailure(rs); },
                    platform::ui::vbRetryCancel + platform::ui::vbExclamation});
}

platform::Boolean blnGetDynasetLock(Recordset& rs, const QString& strTitle) {
    return getLock(rs, strTitle,
                   {QStringLiteral("blnGetDynasetLock"),
                    [] { return QStringLiteral("Unable to lock record in dynaset!"); },
                    platform::ui::vbRetryCancel});
}

platform::Boolean blnFreeTableLock(Recordset& rs, const QString& strTitle) {
    return freeLock(rs, strTitle,
                    {QStringLiteral("blnFreeTableLock"),
                     [] { return QStringLiteral("Unable to free record lock"); }, 0});
}

platform::Boolean blnFreeDynasetLock(Recordset& rs, const QString& strTitle) {
    return freeLock(rs, strTitle,
                    {QStringLiteral("blnFreeDynasetLock"),
                     [] { return QStringLiteral("Unable to free record lock!"); }, 0});
}

}  // namespace utilities
