#include "tools/melodrome-db/cli.h"

#include <QFileInfo>
#include <cstdio>

#include "platform/files/paths.h"
#include "platform/runtime/error.h"

namespace melodrome_db {

namespace {

QString usageOf(const Command& c) {
    return QStringLiteral("usage: melodrome-db %1 %2").arg(c.name, c.synopsis);
}

void printOverview() {
    printOut(QStringLiteral(
        "usage: melodrome-db COMMAND [ARGS] (melodrome-db COMMAND --help, melodrome-db --version)"));
    printOut(QStringLiteral("Looks after the database files of the Melodrome catalogue.\n"));
    for (const auto& c : commands()) {
        printOut(QStringLiteral("  %1 %2").arg(c.name, c.synopsis));
    }
}

std::optional<Arguments> parse(const Command& c, const QStringList& args) {
    Arguments parsed;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a.startsWith(QLatin1String("--")) && a.size() > 2) {
            if (c.flags.contains(a)) {
                parsed.flags << a;
            } else if (c.valueOptions.contains(a) && i + 1 < args.size()) {
                parsed.values.insert(a, args[++i]);
            } else {
                printError(QStringLiteral("melodrome-db %1: unknown option %2").arg(c.name, a));
                return std::nullopt;
            }
        } else {
            parsed.positional << a;
        }
    }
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
    return platform::files::toWindowsPath(QFileInfo(hostPath).absoluteFilePath());
}

int guarded(const std::function<int()>& body) {
    try {
        return body();
    } catch (const platform::RuntimeError& e) {
        printError(
            QStringLiteral("melodrome-db: %1 (error %2)").arg(e.description()).arg(e.number()));
        return kRefused;
    }
}

int runCommandLine(const QStringList& args) {
    if (args.isEmpty() || args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")) {
        printOverview();
        return args.isEmpty() ? kBadUsage : kDone;
    }
    for (const auto& c : commands()) {
        if (c.name != args[0])
            continue;
        const QStringList rest = args.mid(1);
        if (rest.contains(QStringLiteral("--help")) || rest.contains(QStringLiteral("-h"))) {
            printOut(usageOf(c));
            printOut(c.help);
            return kDone;
        }
        const auto parsed = parse(c, rest);
        if (!parsed)
            return kBadUsage;
        return guarded([&] { return c.run(*parsed); });
    }
    printError(
        QStringLiteral("melodrome-db: unknown command %1 (melodrome-db --help)").arg(args[0]));
    return kBadUsage;
}

}  // namespace melodrome_db
