#pragma once
// A one-line label that shows a text too long for it with its middle left out
// ("C:\DATA\…\Z_Vorn.mdb"), so that both the start and the file name of a path stay in view; the
// whole text is its tool tip then. The label's text stays the whole text: only the painting
// shortens it.
#include <QLabel>

namespace utilities {

class ElidedLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

    // Sets the whole text (the label's text from then on) and the tool tip it needs.
    void setText(const QString& text);
    // What is on screen now.
    QString shownText() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void updateToolTip();
};

}  // namespace utilities
