#include "utilities/shell/hint_panel.h"

#include <QKeyEvent>

namespace utilities {

HintPanel::HintPanel(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    // Tab is no character for the panel: it moves on, or the keyboard could never leave it.
    setTabChangesFocus(true);
    QPalette p = palette();
    p.setColor(QPalette::Base, QColor(255, 255, 128));  // &H0080FFFF&
    p.setColor(QPalette::Text, Qt::black);
    setPalette(p);
}

void HintPanel::showHint(const QString& text, const std::optional<QColor>& colour) {
    if (colour) {
        colour_ = *colour;
        QPalette p = palette();
        p.setColor(QPalette::Text, colour_);
        setPalette(p);
    }
    setPlainText(text);
    setAlignment(Qt::AlignHCenter);
    selectAll();
    setAlignment(Qt::AlignHCenter);
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    setTextCursor(cursor);
}

void HintPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit defaultButtonRequested();
        return;
    }
    if (!event->text().isEmpty()) {
        return;  // every character a key sends is discarded
    }
    QTextEdit::keyPressEvent(event);
}

}  // namespace utilities
