/*
 * Turns the mail configuration file and the MELODROME_MAIL variable into one MailConfig. The
 * settings come in three passes: first the file's keys, then the variable, which can replace the
 * backend, host, port and TLS mode, then defaults that depend on what is left. Those defaults are
 * the TLS mode chosen by host, the port chosen by TLS mode and a sender built from the login name.
 * loadMailConfig only gathers the inputs; parseMailConfig does all the deciding.
 */
#include "platform/mail/mail_config.h"

#include <QFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>

#include "platform/settings/config_file.h"

namespace platform::mail {

namespace {

bool isLoopback(const QString& host) {
    // Accepts both the bare and the bracketed form of the IPv6 loopback address.
    return host == QLatin1String("localhost") || host.startsWith(QLatin1String("127.")) ||
           host == QLatin1String("::1") || host == QLatin1String("[::1]");
}

MailConfig::Tls tlsNamed(const QString& name, MailConfig::Tls fallback) {
    if (name == QLatin1String("try")) {
        return MailConfig::Tls::Try;
    }
    if (name == QLatin1String("starttls")) {
        return MailConfig::Tls::StartTls;
    }
    if (name == QLatin1String("implicit")) {
        return MailConfig::Tls::Implicit;
    }
    // An unknown or empty name yields fallback, so a misspelt tls value quietly becomes the
    // host-based default.
    return fallback;
}

}  // namespace

QString mailConfigPath() {
    return settings::ConfigFile::pathOf(QStringLiteral("mail.conf"));
}

MailConfig parseMailConfig(const QString& fileText, const QString& variable,
                           bool desktopClientInstalled) {
    MailConfig config;
    QString backend;
    QString tls;
    const settings::ConfigFile file = settings::ConfigFile::parse(fileText, mailConfigPath());
    for (const settings::ConfigEntry& entry : file.entries()) {
        // Keys match in any case, and a repeated key overwrites the earlier one, so the last line
        // wins.
        const QString key = entry.key.toLower();
        const QString& value = entry.value;
        if (key == QLatin1String("backend")) {
            backend = value.toLower();
        } else if (key == QLatin1String("host")) {
            config.host = value;
        } else if (key == QLatin1String("port")) {
            // A port that is not a number parses as 0, which later becomes the default port.
            config.port = value.toInt();
        } else if (key == QLatin1String("tls")) {
            tls = value.toLower();
        } else if (key == QLatin1String("from")) {
            config.from = value;
        } else if (key == QLatin1String("user")) {
            config.user = value;
        } else if (key == QLatin1String("password_command")) {
            config.passwordCommand = value;
        } else {
            file.warn(entry, QStringLiteral("unknown key \"%1\"; it is ignored").arg(entry.key));
        }
    }

    const QString env = variable.trimmed();
    if (env == QLatin1String("desktop") || env == QLatin1String("none")) {
        backend = env;
    } else if (!env.isEmpty()) {
        const QUrl url(env);
        backend = QStringLiteral("smtp");
        config.host = url.host();
        config.port = url.port(0);
        // The variable names the whole server: its scheme decides TLS, whatever the file says.
        tls = url.scheme() == QLatin1String("smtps") ? QStringLiteral("implicit")
                                                     : QStringLiteral("try");
    }

    if (backend.isEmpty()) {
        backend = desktopClientInstalled ? QStringLiteral("desktop") : QStringLiteral("none");
    }
    if (backend == QLatin1String("desktop")) {
        config.backend = MailConfig::Backend::Desktop;
    } else if (backend == QLatin1String("smtp") && !config.host.isEmpty()) {
        config.backend = MailConfig::Backend::Smtp;
    }

    const MailConfig::Tls byHost =
        isLoopback(config.host) ? MailConfig::Tls::Try : MailConfig::Tls::StartTls;
    config.tls = tlsNamed(tls, byHost);
    // A login never crosses the network in the clear.
    if (!config.user.isEmpty() && config.tls == MailConfig::Tls::Try) {
        config.tls = MailConfig::Tls::StartTls;
    }
    if (config.port == 0) {
        config.port = config.tls == MailConfig::Tls::Implicit ? 465 : 25;
    }
    if (config.from.isEmpty()) {
        config.from = qEnvironmentVariable("USER", QStringLiteral("user")) + QLatin1Char('@') +
                      QSysInfo::machineHostName();
    }
    return config;
}

MailConfig loadMailConfig() {
    QString fileText;
    QFile file(mailConfigPath());
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // A missing or unreadable file leaves the text empty; the variable and the defaults still
        // apply.
        fileText = QString::fromUtf8(file.readAll());
    }
    return parseMailConfig(fileText, qEnvironmentVariable("MELODROME_MAIL"),
                           !QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty());
}

}  // namespace platform::mail
