/*
 * Finds, opens and checks the main product's database. bOpenKORVADatabase gets a path from the
 * remembered settings and opens it into gdbMain in gwsDB. It then has bValidateKORVADatabase
 * compare the identity table against the product globals. A rejected file is closed and the user
 * is asked for another through bGetIniStr_FileName, which saves what is accepted. The first three
 * routines report their own errors and return False.
 */
#include "utilities/library/data/korva_database.h"

#include <optional>

#include "platform/dao/engine_errors.h"
#include "platform/dao/recordset.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/error.h"
#include "platform/ui/msgbox.h"
#include "utilities/errors/show_error.h"
#include "utilities/library/data/library_state.h"
#include "utilities/program_title.h"
#include "utilities/settings/file_location.h"
#include "utilities/settings/frm_find_file.h"
#include "utilities/settings/settings_wrappers.h"

namespace utilities {

namespace ui = platform::ui;
using platform::Variant;

namespace {

const QString kSection = QStringLiteral("File Locations");
const QString kKey = QStringLiteral("Database");
const QString kType = QStringLiteral("MDB");
const QString kTypeDesc = QStringLiteral("Access Database File");

void refuse(const QString& message) {
    // Every refusal beeps and shows its message under the program's title; the caller sees only
    // False.
    ui::Beep();
    ui::MsgBox(message, ui::vbOKOnly, programTitle());
}

QString notThisProduct(const QString& productName) {
    return QStringLiteral("Sorry this is not a ") + productName + QStringLiteral(" database");
}

// Comparisons with Null are neither true nor false, so a Null value never fails them.
bool differs(const Variant& value, const QString& expected) {
    // The comparison is case-sensitive, so an ID of abc does not match ABC.
    return !value.isNull() && platform::CStr(value) != expected;
}

bool lower(const Variant& value, float minimum) {
    // A Version of 1.5 against a minimum of 2 refuses the file, while a Null Version passes.
    return !value.isNull() && platform::CDbl(value) < static_cast<double>(minimum);
}

// Closes the identity recordset on every path out.
struct RecordsetCloser {
    platform::dao::Recordset& rs;
    ~RecordsetCloser() {
        try {
            // A failing Close is swallowed because this runs in a destructor, possibly while
            // another error is unwinding.
            rs.Close();
        } catch (const platform::RuntimeError&) {
        }
    }
};

}  // namespace

platform::Boolean bValidateKORVADatabase(const QString& strIDCode, float sngMinVersion,
                                         const QString& strProductName) {
    try {
        auto rs = gdbMain.OpenRecordset(QStringLiteral("Internal - KORVA ID"),
                                        platform::dao::dbOpenTable, platform::dao::dbReadOnly);
        // Declared after rs so it is destroyed first, closing rs on each return and on a throw.
        RecordsetCloser closer{rs};
        // BOF and EOF together mean the table is empty and holds no identity row.
        if (rs.BOF() && rs.Eof()) {
            refuse(notThisProduct(strProductName));
            return platform::vbFalse;
        }
        // Only the first row is read; any further rows are ignored.
        rs.MoveFirst();
        if (differs(rs[QStringLiteral("KORVA ID Code")].Value(), strIDCode)) {
            refuse(notThisProduct(strProductName));
            return platform::vbFalse;
        }
        if (lower(rs[QStringLiteral("Version")].Value(), sngMinVersion)) {
            refuse(QStringLiteral("Sorry this ") + strProductName +
                   QStringLiteral(" database is an old version."));
            return platform::vbFalse;
        }
        return platform::vbTrue;
    } catch (const platform::RuntimeError& e) {
        // A missing identity table gives the engine's object-not-found error and is treated as a
        // foreign database, so it gets the same refusal.
        if (e.number() == platform::dao::eng::ObjectNotFound) {
            refuse(notThisProduct(strProductName));
            return platform::vbFalse;
        }
        // Any other error is reported with its description and also gives False.
        ShowError(platform::errorNumber16(e.number()), QStringLiteral("bValidateKORVADatabase"),
                  e.description(), {});
        return platform::vbFalse;
    }
}

platform::Boolean bOpenKORVADatabase(const QString& strFileName) {
    try {
        QString path;
        if (!platform::isTrue(
                bGetFileLocation(kSection, kKey, strFileName, kType, kTypeDesc, path))) {
            // A False from bGetFileLocation ends the routine before anything is opened.
            return platform::vbFalse;
        }
        bool valid = false;
        bool accepted = true;
        while (!valid && accepted) {
            // Each pass reopens into gdbMain, replacing whatever it held.
            gdbMain = gwsDB.OpenDatabase(path);
            valid = platform::isTrue(
                bValidateKORVADatabase(gstrProductID, gsngMinVersion, gstrProductName));
            if (!valid) {
                // Closed before asking again, so a rejected file is not left open in gdbMain.
                gdbMain.Close();
                // Declining the dialog ends the loop with valid still false, so the routine
                // returns False.
                accepted = platform::isTrue(
                    bGetIniStr_FileName(kSection, kKey, strFileName, kType, kTypeDesc, path));
            }
        }
        if (valid) {
            // Set only on acceptance, so a failed attempt leaves the previous path in place.
            gstrMainDBPath = path;
        }
        return platform::toBoolean(valid);
    } catch (const platform::RuntimeError& e) {
        ShowError(platform::errorNumber16(e.number()), QStringLiteral("bOpenKORVADatabase"),
                  e.description(), {});
        return platform::vbFalse;
    }
}

platform::Boolean bGetIniStr_FileName(const QString& strSection, const QString& strKey,
                                      const QString& strFileName, const QString& strFileType,
                                      const QString& strFileTypeDesc, QString& strPath) {
    try {
        platform::Boolean accepted = platform::vbFalse;
        frmFindFile dialog;
        dialog.Locate_File(strFileName, accepted, strPath, std::nullopt, strFileType,
                           strFileTypeDesc);
        if (platform::isTrue(accepted)) {
            // Saved under the section and key given. bOpenKORVADatabase passes the same pair to
            // bGetFileLocation.
            bSaveSetting(strSection, strKey, strPath);
        } else {
            // Cleared so a caller never keeps a path the user declined.
            strPath.clear();
        }
        return accepted;
    } catch (const platform::RuntimeError& e) {
        ShowError(platform::errorNumber16(e.number()), QStringLiteral("bGetIniStr_FileName"),
                  e.description(), {});
        return platform::vbFalse;
    }
}

platform::Boolean bSetDefaultDBSecurity() {
    // Without an installed routine there is nothing to repeat, so the result is False.
    if (gpfnSetDBSecurity == nullptr) {
        return platform::vbFalse;
    }
    // Errors from the installed routine are not caught here.
    return gpfnSetDBSecurity(QStringLiteral("Z_VORN.MDW"));
}

}  // namespace utilities
