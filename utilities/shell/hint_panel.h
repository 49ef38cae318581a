#pragma once
// The hint panel of the main window: a read-only looking text box whose text explains the
// command under the mouse. Typed characters are discarded; keys that send none are not.
#include <QColor>
#include <QTextEdit>
#include <optional>

namespace utilities {

class HintPanel : public QTextEdit {
    Q_OBJECT
  public:
    explicit HintPanel(QWidget* parent = nullptr);
    // Sets the text colour first, then the text; a hint without a colour keeps the current one.
    void showHint(const QString& text, const std::optional<QColor>& colour = std::nullopt);
    QColor textColour() const { return colour_; }

  signals:
    // Enter goes to the window's default button, as in a multi-line box of a dialog.
    void defaultButtonRequested();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QColor colour_ = Qt::black;
};

}  // namespace utilities
