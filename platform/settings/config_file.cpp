/*
 * Reads key = value files. read loads the bytes as UTF-8 and hands them to parse, which keeps each
 * usable line as a ConfigEntry with its 1-based line number. value then looks keys up, and warn
 * reports a bad entry by the file's path and that line.
 */
#include "platform/settings/config_file.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace platform::settings {

namespace {

void warnAt(const QString& path, int line, const QString& why) {
    const QString text = QStringLiteral("%1:%2: %3\n").arg(path, QString::number(line), why);
    std::fputs(text.toLocal8Bit().constData(), stderr);
}

}  // namespace

QString ConfigFile::folder() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An empty XDG_CONFIG_HOME counts as unset.
    if (base.isEmpty()) {
        base = QDir::homePath() + QStringLiteral("/.config");
    }
    return base + QStringLiteral("/melodrome");
}

QString ConfigFile::pathOf(const QString& name) {
    return folder() + QLatin1Char('/') + name;
}

ConfigFile ConfigFile::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ConfigFile none;
        none.path_ = path;
        return none;
    }
    return parse(QString::fromUtf8(file.readAll()), path);
}

ConfigFile ConfigFile::parse(const QString& text, const QString& path) {
    ConfigFile config;
    config.path_ = path;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        // Line numbers count blank and comment lines too; trimming also removes a carriage return
        // left over from a CRLF line end.
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        // The line is split at the first "=", so a value may itself contain "="; a line such as "=
        // x" has an empty key and is warned about.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? QString() : line.left(eq).trimmed();
        if (key.isEmpty()) {
            warnAt(path, i + 1, QStringLiteral("not a \"key = value\" line; it is ignored"));
            continue;
        }
        config.entries_.append({key, line.mid(eq + 1).trimmed(), i + 1});
    }
    return config;
}

QString ConfigFile::value(const QString& key) const {
    // Searched from the end so that the last duplicate key wins.
    for (auto it = entries_.crbegin(); it != entries_.crend(); ++it) {
        if (it->key.compare(key, Qt::CaseInsensitive) == 0) {
            return it->value;
        }
    }
    return {};
}

void ConfigFile::warn(const ConfigEntry& entry, const QString& why) const {
    warnAt(path_, entry.line, why);
}

}  // namespace platform::settings
