#include "utilities/shell/startup.h"

#include <QTextStream>

#include "platform/dao/db_engine.h"
#include "platform/dao/engine_errors.h"
#include "platform/runtime/app.h"
#include "platform/runtime/error.h"
#include "platform/settings/installation_settings.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/single_instance.h"
#include "utilities/errors/show_error.h"
#include "utilities/library/data/library_state.h"
#include "utilities/program_title.h"
#include "utilities/settings/file_location.h"
#include "utilities/settings/settings_wrappers.h"
#include "utilities/shell/frm_rc_dbase.h"
#include "utilities/state/program_state.h"

namespace utilities {

namespace ui = platform::ui;

namespace {

// The start-up error handler: error 5 is passed over and start-up goes on with the next step;
// any other error is shown and start-up ends.
template <typename Step>
bool startupStep(Step step) {
    try {
        step();
        return true;
    } catch (const platform::RuntimeError& e) {
        if (e.number() == platform::err::InvalidProcedureCall) {
            return true;
        }
        ui::MsgBox(e.description(), ui::vbCritical, platform::exeName());
        return false;
    }
}

// The password asked for in an installation file that is not private is not used: the user
// is told, on standard error and in a box, rather than left with the default unawares.
void readWorkspacePassword() {
    gstrPassword = platform::settings::workspacePassword();
    const QString warning = platform::settings::warnOfIgnoredSettings();
    if (!warning.isEmpty()) {
        ui::MsgBox(warning, ui::vbExclamation, QStringLiteral("Melodrome Utilities"));
    }
}

}  // namespace

std::unique_ptr<frmRCDbase> Main() {
    gstrUserName = QStringLiteral("Melodrome");
    // The library repeats the security step through this hook when it reopens the database.
    gpfnSetDBSecurity = &bSetDBSecurity;
    if (!ui::claimSingleInstance(QStringLiteral("Utilities"))) {
        return nullptr;
    }
    bool secured = false;
    std::unique_ptr<frmRCDbase> window;
    const bool ok = startupStep(readWorkspacePassword) &&
                    startupStep([] { bSetAppName(QStringLiteral("KORVA_Ltd")); }) &&
                    startupStep([&] {
                        secured = platform::isTrue(bSetDBSecurity(QStringLiteral("Z_VORN.MDW")));
                    }) &&
                    secured && startupStep([&] {
                        window = std::make_unique<frmRCDbase>();
                        window->Form_Load();
                        window->show();
                    });
    return ok ? std::move(window) : nullptr;
}

platform::Boolean bSetDBSecurity(const QString& securityFileName) {
    QString path;
    try {
        const platform::Boolean located = bGetFileLocation(
            QStringLiteral("Options"), QStringLiteral("SystemDB32"), securityFileName,
            QStringLiteral("MDW"), QStringLiteral("Access Security File"), path);
        auto& engine = platform::dao::DBEngine::instance();
        engine.setSystemDB(path);
        gwsDB = engine.CreateWorkspace(QStringLiteral("Z_Vorn"), gstrUserName, gstrPassword);
        return located;
    } catch (const platform::RuntimeError& e) {
        if (e.number() == platform::dao::eng::NotWorkgroupFile) {
            // Forget the file so that the next start asks for it.
            bSaveSetting(QStringLiteral("Options"), QStringLiteral("SystemDB32"), QString());
            ui::Beep();
            ui::MsgBox(path + QStringLiteral(" is not an Access Security File") + QChar(13) +
                           QStringLiteral("Please Restart the program and locate Security file"),
                       ui::vbOKOnly, programTitle());
            return platform::vbFalse;
        }
        ShowError(platform::errorNumber16(e.number()), "bSetDBSecurity", e.description(), {});
        return platform::vbFalse;
    }
}

}  // namespace utilities
