/*
 * Checks a shown window the way a keyboard and screen-reader user meets it. Controls come from
 * shownWidgets, filtered to Tab-focusable enabled ones. inReadingOrder sorts them by insertion
 * with readsBefore, and expectedTabStops keeps one option per exclusive group, to compare with
 * what tabRound sees Tab do. unnamedControls asks the accessibility interface for names, and
 * accessKeyProblems gathers access-key claims, reports keys claimed twice, and presses every other
 * key under a temporary application-wide event filter to see where it lands.
 */
#include "tests/support/keyboard_checks.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QButtonGroup>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <map>

#include "tests/support/widget_walk.h"

namespace testing_support {

namespace {

// The child of `ancestor` on the way down to `widget` (or the widget itself).
QWidget* branchUnder(QWidget* ancestor, QWidget* widget) {
    // ancestor must be above widget; the loop climbs until the next parent is ancestor.
    while (widget->parentWidget() != ancestor) {
        widget = widget->parentWidget();
    }
    return widget;
}

// Compares the two branches of their nearest common box: one wholly above the other reads
// first; branches that share a row read left to right.
bool readsBefore(QWidget* a, QWidget* b) {
    // Climbs from a's parent to the first widget that also contains b, then compares the two
    // children of it that lead to a and b.
    QWidget* common = a->parentWidget();
    while (!common->isAncestorOf(b)) {
        common = common->parentWidget();
    }
    const QRect ra = branchUnder(common, a)->geometry();
    const QRect rb = branchUnder(common, b)->geometry();
    // Example: a's branch spans y 10 to 30 and b's 40 to 60, so a reads first; if they overlap
    // vertically, the left edge decides.
    if (ra.bottom() < rb.top()) {
        return true;
    }
    if (rb.bottom() < ra.top()) {
        return false;
    }
    return ra.left() < rb.left();
}

// The group inside which arrow keys, not Tab, move between options.
const QObject* exclusiveGroup(QWidget* control) {
    auto* option = qobject_cast<QRadioButton*>(control);
    if (option == nullptr) {
        return nullptr;
    }
    if (option->group() != nullptr) {
        return option->group();
    }
    // Without a QButtonGroup, auto-exclusive options group by their parent, so sibling options
    // share one Tab stop.
    return option->autoExclusive() ? option->parentWidget() : nullptr;
}

QStringList unnamedItems(QAccessibleInterface* menu, const QString& where) {
    QStringList unnamed;
    for (int i = 0; i < menu->childCount(); ++i) {
        QAccessibleInterface* item = menu->child(i);
        if (item->role() == QAccessible::Separator) {
            continue;
        }
        if (item->text(QAccessible::Name).trimmed().isEmpty()) {
            // The index counts separators too, matching the menu's child order.
            unnamed << QStringLiteral("%1 item %2").arg(where).arg(i);
        }
    }
    return unnamed;
}

struct Claim {
    QWidget* target;
    QString caption;
};

std::map<QString, QList<Claim>> accessKeyClaims(QWidget* window) {
    std::map<QString, QList<Claim>> claims;
    const auto claim = [&](QWidget* target, const QString& caption) {
        // A caption "&Back" yields "Alt+B"; one without an access key yields an empty sequence and
        // claims nothing.
        const QKeySequence key = QKeySequence::mnemonic(caption);
        if (!key.isEmpty()) {
            claims[key.toString()] << Claim{target, caption};
        }
    };
    for (QWidget* w : shownWidgets(window)) {
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            claim(button, button->text());
        } else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy()) {
            claim(label, label->text());
        } else if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            for (QAction* menu : bar->actions()) {
                // Each top-level menu title claims its key on the bar itself, so the bar is the
                // receiver expected.
                claim(bar, menu->text());
            }
        }
    }
    return claims;
}

// Records who receives the shortcut of an access key; swallows it, so that no command runs,
// except at a label, whose shortcut moves the focus to its buddy.
class ShortcutCatcher : public QObject {
  public:
    QList<QObject*> receivers;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) {
            return false;
        }
        receivers << watched;
        // Returning true swallows the shortcut for every receiver but a label, which must still
        // act so that its focus move can be checked.
        return qobject_cast<QLabel*>(watched) == nullptr;
    }
};

QString whereKeyLeads(QWidget* window, const QString& key, const Claim& claim) {
    ShortcutCatcher catcher;
    // Installed on the application, the filter sees the Shortcut event whichever object it is
    // delivered to; it is removed before the result is judged.
    qApp->installEventFilter(&catcher);
    const QKeyCombination combination = QKeySequence(key)[0];
    QTest::keyClick(window, combination.key(), combination.keyboardModifiers());
    qApp->removeEventFilter(&catcher);
    if (auto* label = qobject_cast<QLabel*>(claim.target)) {
        return window->focusWidget() == label->buddy()
                   ? QString()
                   : QStringLiteral("%1 does not move the focus to the buddy of \"%2\"")
                         .arg(key, claim.caption);
    }
    // The target must be the one and only receiver; none or several is reported with their count.
    if (catcher.receivers != QList<QObject*>{claim.target}) {
        return QStringLiteral("%1 does not reach \"%2\" (%3 receivers)")
            .arg(key, claim.caption)
            .arg(catcher.receivers.size());
    }
    return {};
}

// Inside an open menu its items' keys must differ from each other.
QStringList menuKeyClashes(QWidget* window) {
    QStringList clashes;
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        for (QAction* action : bar->actions()) {
            if (action->menu() == nullptr) {
                continue;
            }
            std::map<QString, QStringList> items;
            for (QAction* item : action->menu()->actions()) {
                // Items are grouped per menu, so the same key in two different menus is no clash.
                const QKeySequence key = QKeySequence::mnemonic(item->text());
                if (!key.isEmpty()) {
                    items[key.toString()] << item->text();
                }
            }
            for (const auto& [key, captions] : items) {
                if (captions.size() > 1) {
                    clashes << action->text() + QStringLiteral(" menu, ") + key +
                                   QStringLiteral(": ") + captions.join(QStringLiteral(", "));
                }
            }
        }
    }
    return clashes;
}

}  // namespace

QList<QWidget*> keyboardControls(QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* w : shownWidgets(window)) {
        // A widget with a focus proxy is left out, since Tab focus goes to the proxy instead.
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() &&
            w->focusProxy() == nullptr) {
            controls << w;
        }
    }
    return controls;
}

QList<QWidget*> inReadingOrder(QList<QWidget*> controls) {
    QList<QWidget*> ordered;
    for (QWidget* control : controls) {
        qsizetype at = 0;
        // Insertion sort: each control goes before the first already placed control it reads
        // before; if there is none, at the end.
        while (at < ordered.size() && !readsBefore(control, ordered[at])) {
            ++at;
        }
        ordered.insert(at, control);
    }
    return ordered;
}

QList<QWidget*> expectedTabStops(QWidget* window) {
    QList<QWidget*> stops;
    QSet<const QObject*> groupsSeen;
    for (QWidget* control : inReadingOrder(keyboardControls(window))) {
        const QObject* group = exclusiveGroup(control);
        if (group != nullptr) {
            // Later options of a group already seen are skipped; the first in reading order stands
            // for the group.
            if (groupsSeen.contains(group)) {
                continue;
            }
            groupsSeen.insert(group);
        }
        stops << control;
    }
    return stops;
}

QList<QWidget*> tabRound(QWidget* window, QWidget* first, int limit) {
    QList<QWidget*> visited;
    first->setFocus(Qt::TabFocusReason);
    // The focus is read back rather than assumed, since the focus widget may differ from first.
    QWidget* at = window->focusWidget();
    // limit ends the round when Tab cycles without ever returning to first; a lost focus ends it
    // too.
    while (at != nullptr && visited.size() < limit) {
        visited << at;
        QTest::keyClick(at, Qt::Key_Tab);
        at = window->focusWidget();
        // Back at the start, the round is complete, and first is listed only once.
        if (at == first) {
            break;
        }
    }
    return visited;
}

QString accessibleName(QWidget* control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    // A widget with no accessible interface gets an empty name and so counts as unnamed.
    return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
}

QStringList unnamedControls(QWidget* window) {
    QStringList unnamed;
    const QList<QWidget*> reachable = keyboardControls(window);
    for (QWidget* w : shownWidgets(window)) {
        if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            unnamed << unnamedItems(QAccessible::queryAccessibleInterface(bar), describe(bar));
            for (QAction* action : bar->actions()) {
                if (action->menu() != nullptr) {
                    unnamed << unnamedItems(QAccessible::queryAccessibleInterface(action->menu()),
                                            action->text());
                }
            }
            // A menu bar is judged by its menu titles and the items of each menu, not as a
            // control.
            continue;
        }
        const bool interactive =
            reachable.contains(w) || qobject_cast<QAbstractButton*>(w) != nullptr;
        if (interactive && accessibleName(w).trimmed().isEmpty()) {
            unnamed << describe(w);
        }
    }
    return unnamed;
}

QStringList accessKeyProblems(QWidget* window, const QStringList& allowedClashes) {
    QStringList problems = menuKeyClashes(window);
    for (const auto& [key, claims] : accessKeyClaims(window)) {
        // A shared key is reported, or allowed, but never pressed, as its receiver would be
        // ambiguous.
        if (claims.size() > 1) {
            if (!allowedClashes.contains(key)) {
                QStringList captions;
                for (const Claim& c : claims) {
                    captions << c.caption;
                }
                problems << key + QStringLiteral(": ") + captions.join(QStringLiteral(", "));
            }
            continue;
        }
        if (!claims.first().target->isEnabled()) {
            continue;  // a disabled control's key leads nowhere until it is enabled again
        }
        const QString problem = whereKeyLeads(window, key, claims.first());
        if (!problem.isEmpty()) {
            problems << problem;
        }
    }
    return problems;
}

}  // namespace testing_support
