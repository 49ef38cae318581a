/*
 * Maps each option group's name to the texts its options store, and records the clicked option's
 * text under the group's str variable. The texts sit in one static table built on first use.
 * Answers keeps one value per variable, so a later click in the same group replaces the earlier
 * text.
 */
#include "survey32/questionnaire/answers.h"

#include <QStringList>

namespace survey32 {

namespace {

// The texts a group stores, in option index order; twoWay marks a two-option group in which any
// index but 0 selects the second text.
struct StoredTexts {
    QStringList texts;
    bool twoWay = false;
};

const QHash<QString, StoredTexts>& storedTexts() {
    // Initialised once, on the first call, by a lambda; C++ makes that initialisation thread-safe,
    // and the table is read-only afterwards.
    static const QHash<QString, StoredTexts> table = [] {
        QHash<QString, StoredTexts> t;
        const StoredTexts yesNo{{QStringLiteral("Yes"), QStringLiteral("No")}, true};
        for (const char* group :
             {"optQuestion21", "optQuestion22", "optQuestion24", "optQuestion2", "optQuestion6",
              "optQuestion8", "optQuestion10", "optQuestion12", "optQuestion13", "optQuestion14",
              "optQuestion15", "optQuestion16", "optQuestion17", "optQuestion17a",
              "optQuestion19"}) {
            t.insert(QString::fromLatin1(group), yesNo);
        }
        t.insert(
            QStringLiteral("optQuestion3"),
            {{QStringLiteral("Less Data & more profiles/pictures"),
              QStringLiteral("Status quo i.e. emphasis on data with no/few profiles/pictures")},
             true});
        // Groups of three or more texts leave twoWay false, so optionClicked bounds-checks their
        // index instead.
        const StoredTexts rating{{QStringLiteral("Comprehensive"), QStringLiteral("Reasonable"),
                                  QStringLiteral("Poor")}};
        for (const char* group : {"optQuestion4", "optQuestion18", "optQuestion20"}) {
            t.insert(QString::fromLatin1(group), rating);
        }
        const StoredTexts search{
            {QStringLiteral("Quick"), QStringLiteral("As You Type"), QStringLiteral("GO")}};
        for (const char* group : {"optArtists", "optAlbums", "optTracks"}) {
            t.insert(QString::fromLatin1(group), search);
        }
        t.insert(QStringLiteral("optQuestion7"),
                 {{QStringLiteral("Very Easy"), QStringLiteral("Easy"), QStringLiteral("Ok"),
                   QStringLiteral("Difficult")}});
        t.insert(QStringLiteral("optQuestion11"),
                 {{QStringLiteral("Very Easy"), QStringLiteral("Easy"), QStringLiteral("OK"),
                   QStringLiteral("Difficult")}});
        t.insert(QStringLiteral("optQuestion26"),
                 {{QStringLiteral("£15"), QStringLiteral("£20"), QStringLiteral("£25"),
                   QStringLiteral("£30"), QStringLiteral("£35"), QStringLiteral("£40"),
                   QStringLiteral("£45")}});
        return t;
    }();
    return table;
}

}  // namespace

QString Answers::variableOf(const QString& group) {
    QString variable = group;
    // Replaces the first three characters whatever they are: "optArtists" gives "strArtists".
    return variable.replace(0, 3, QStringLiteral("str"));
}

bool Answers::isVariable(const QString& variable) {
    // Maps the name back to its group: "strTracks" is checked as "optTracks"; a name without the
    // str prefix is never a variable.
    return variable.startsWith(QLatin1String("str")) &&
           storedTexts().contains(QStringLiteral("opt") + variable.mid(3));
}

void Answers::optionClicked(const QString& group, int index) {
    const auto it = storedTexts().constFind(group);
    // A group not in the table stores nothing.
    if (it == storedTexts().constEnd()) {
        return;
    }
    const StoredTexts& stored = *it;
    if (stored.twoWay) {
        // Index 0 picks the first text and any other index, even a negative one, the second: index
        // 5 in optQuestion2 stores "No".
        values_[variableOf(group)] = stored.texts[index == 0 ? 0 : 1];
    } else if (index >= 0 && index < stored.texts.size()) {
        values_[variableOf(group)] = stored.texts[index];
    }
}

}  // namespace survey32
