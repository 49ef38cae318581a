#include "tools/melodrome-db/cli.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>

#include "platform/dao/location.h"
#include "platform/files/paths.h"
#include "platform/runtime/error.h"

namespace melodrome_db {

namespace {

QString usageOf(const Command& c) {
    return QStringLiteral("usage: melodrome-db %1 %2").arg(c.name, c.synopsis);
}

// On standard output when asked for; on standard error, as any usage error, when no command
// was given.
void printOverview(const std::function<void(const QString&)>& print) {
    print(
        QStringLiteral("usage: melodrome-db COMMAND [ARGS] (melodrome-db COMMAND --help, "
                       "melodrome-db --version)"));
    print(QStringLiteral("Looks after the database files of the Melodrome catalogue.\n"));
    for (const auto& c : commands()) {
        print(QStringLiteral("  %1 %2").arg(c.name, c.synopsis));
    }
}

QString optionName(const QString& option) {
    return option.mid(2);  // "--to" is the option "to"
}

// The standard reading of a command line: "--to FILE" and "--to=FILE" alike, a missing value
// is an error, and "--" ends the options so that what follows is positional even when it
// starts with a dash.
std::optional<Arguments> parse(const Command& c, const QStringList& args) {
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOption(help);
    for (const QString& flag : c.flags) {
        parser.addOption(QCommandLineOption(optionName(flag)));
    }
    for (const QString& option : c.valueOptions) {
        parser.addOption(
            QCommandLineOption(optionName(option), QString(), QStringLiteral("VALUE")));
    }
    if (!parser.parse(QStringList{QStringLiteral("melodrome-db")} + args)) {
        printError(QStringLiteral("melodrome-db %1: %2").arg(c.name, parser.errorText()));
        return std::nullopt;
    }
    Arguments parsed;
    if (parser.isSet(help)) {
        parsed.flags << QStringLiteral("--help");
        return parsed;
    }
    for (const QString& flag : c.flags) {
        if (parser.isSet(optionName(flag))) {
            parsed.flags << flag;
        }
    }
    for (const QString& option : c.valueOptions) {
        if (parser.isSet(optionName(option))) {
            parsed.values.insert(option, parser.value(optionName(option)));
        }
    }
    parsed.positional = parser.positionalArguments();
    if (parsed.positional.size() < c.minPositional || parsed.positional.size() > c.maxPositional) {
        printError(usageOf(c));
        return std::nullopt;
    }
    return parsed;
}

// Written by length: a value holding a NUL character must not cut off the rest of its line.
void printLine(const QString& line, std::FILE* to) {
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), to);
}
}  // namespace

void printOut(const QString& line) {
    printLine(line, stdout);
}

void printError(const QString& line) {
    printLine(line, stderr);
}

QString enginePath(const QString& hostPath) {
    // A catalogue on a server names no file: the engine takes its location as it stands.
    if (platform::dao::databaseLocation(hostPath).isServer())
        return hostPath;
    return platform::files::toWindowsPath(QFileInfo(hostPath).absoluteFilePath());
}

int guarded(const std::function<int()>& body, const Arguments& typed) {
    try {
        return body();
    } catch (const platform::RuntimeError& e) {
        printError(QStringLiteral("melodrome-db: %1 (error %2)")
                       .arg(asTyped(e.description(), typed), QString::number(e.number())));
        return kRefused;
    }
}

QString asTyped(QString message, const Arguments& typed) {
    for (const QString& given : typed.positional + typed.values.values()) {
        if (given.isEmpty()) {
            continue;
        }
        try {
            const QString engine = enginePath(given);
            if (engine != given) {
                message.replace(engine, given, Qt::CaseInsensitive);
            }
        } catch (const platform::RuntimeError&) {
            // Not a path the engine could have named: nothing to write back.
        }
    }
    return message;
}

int runCommandLine(const QStringList& args) {
    if (args.isEmpty()) {
        printOverview(printError);
        return kBadUsage;
    }
    if (args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")) {
        printOverview(printOut);
        return kDone;
    }
    for (const auto& c : commands()) {
        if (c.name != args[0])
            continue;
        const auto parsed = parse(c, args.mid(1));
        if (!parsed)
            return kBadUsage;
        if (parsed->has(QStringLiteral("--help"))) {
            printOut(usageOf(c));
            printOut(c.help);
            return kDone;
        }
        return guarded([&] { return c.run(*parsed); }, *parsed);
    }
    printError(
        QStringLiteral("melodrome-db: unknown command %1 (melodrome-db --help)").arg(args[0]));
    return kBadUsage;
}

}  // namespace melodrome_db
