#include "utilities/shell/hint_panel.h"

#include <QKeyEvent>

namespace utilities {

HintPanel::HintPanel(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    // Tab is no character for the panel: it moves on, or the keyboard could never leave it.
    setTabChangesFocus(true);
    // The panel is only a few lines high: the text box's usual margin would cost the third line
    // of the longest hints, and a scroll bar with it.
    document()->setDocumentMargin(1);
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
    // Every character a key sends is discarded. X11 gives Delete the text DEL, but Delete
    // sends no character on the desktop this window follows, so it edits as any such key.
    if (!event->text().isEmpty() && event->key() != Qt::Key_Delete) {
        return;
    }
    QTextEdit::keyPressEvent(event);
}

}  // namespace utilities
