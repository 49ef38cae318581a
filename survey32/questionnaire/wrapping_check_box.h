#pragma once
// A check box whose caption wraps at word boundaries to the width it is given. The caption
// stays the control's text as it is: the wrapping is done when painting, so neither the text
// the reply copies nor the name a screen reader reads holds a line break.
#include <QCheckBox>

namespace survey32 {

class WrappingCheckBox : public QCheckBox {
    Q_OBJECT
  public:
    WrappingCheckBox(const QString& text, QWidget* parent);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    // The whole control takes the click, every line of its caption included.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

  private:
    // Where the caption goes: beside the indicator, `width` wide in all.
    QRect captionRect(int width) const;
    static constexpr int kFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
};

}  // namespace survey32
