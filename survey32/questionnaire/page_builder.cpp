/*
 * Turns a page's list of elements into Qt widgets inside a group box and records each named
 * control in PageControls under the name the questionnaire uses. fillPage drives a Builder that
 * walks the elements top down and puts each one on a new horizontal row, unless the element is
 * marked to sit beside the one before. The Builder also remembers the last label, so the next
 * option group or captionless text box can take that label as its accessible name or description.
 * Click and text-change handlers are copied into signal connections as the widgets are built.
 * Afterwards fillPage gives the frame's direct children the window's font and palette, so only the
 * frame's title keeps the caption style from newPageFrame.
 */
#include "survey32/questionnaire/page_builder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "platform/ui/accessible_names.h"
#include "platform/ui/twips.h"
#include "survey32/questionnaire/wrapping_check_box.h"
#include "survey32/ui_font.h"

namespace survey32 {

namespace {

using Kind = PageElement::Kind;

// Spacing is in twips like the window itself, so that a screen of more DPI spaces the page out
// as it enlarges the text; at 96 DPI a pixel is 15 twips.
int across(int twips) {
    return platform::ui::twipsToPixelsX(twips);
}
int down(int twips) {
    return platform::ui::twipsToPixelsY(twips);
}

// Builds a control-array member name: indexed("txtQuestion23", 0) gives "txtQuestion23(0)", the
// form used as a key in PageControls.
QString indexed(const QString& name, int index) {
    return QStringLiteral("%1(%2)").arg(name).arg(index);
}

// Captions of option buttons and check boxes show "&" as a character.
QString shownAsIs(QString caption) {
    // Qt reads a single "&" as a mnemonic marker, so each one is doubled. "Less Data & more"
    // becomes "Less Data && more", which shows one "&".
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Plain text format keeps a caption containing "<" or "&" from being read as rich text. Word wrap
// lets long questions break across the page width.
QLabel* makeLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Keeps state across add() calls: the row being filled and the pending question label. fillPage
// makes one Builder per page and uses it only while filling that page.
class Builder {
  public:
    // The vertical layout is installed on the frame here, so the frame should have no layout yet;
    // Qt keeps an existing layout and only warns.
    Builder(QGroupBox* frame, PageControls& controls, const PageHandlers& handlers)
        : frame_(frame), controls_(controls), handlers_(handlers), layout_(new QVBoxLayout(frame)) {
        layout_->setSpacing(down(30));
        layout_->setContentsMargins(across(120), down(60), across(120), down(60));
    }

    // The first element always starts a row, because row_ is still null. After that,
    // besidePrevious appends to the open row, as Surname does after Title; any other element opens
    // a new row.
    void add(const PageElement& e) {
        QWidget* widget = build(e);
        if (e.besidePrevious && row_ != nullptr) {
            row_->addWidget(widget);
            return;
        }
        row_ = new QHBoxLayout;
        row_->setSpacing(across(90));
        // A widget with a maximum width, such as a single-line box given a height, would be
        // centred in the row's space. AlignLeft keeps it at the left edge, while other widgets get
        // no alignment and stretch to fill the row.
        const bool fixedWidth = widget->maximumWidth() < QWIDGETSIZE_MAX;
        row_->addWidget(widget, 0, fixedWidth ? Qt::AlignLeft : Qt::Alignment());
        layout_->addLayout(row_);
    }

    // The trailing stretch takes the spare height, so the rows stay packed at the top of the
    // frame.
    void finish() { layout_->addStretch(1); }

  private:
    // Only Options takes the pending question here. A captionless text box takes it in textField,
    // and every other kind leaves it pending for a later element.
    QWidget* build(const PageElement& e) {
        switch (e.kind) {
            case Kind::Label:
                return label(e);
            case Kind::Options:
                return optionGroup(e.name, e.captions, e.column, takeQuestion());
            case Kind::TextBox:
                return textField(e);
            case Kind::RankBoxes:
                return rankBoxes(e);
            case Kind::CheckArray:
                return checkArray(e);
            case Kind::CheckBox:
                return checkBox(e);
            case Kind::OptionBoxes:
                return optionBoxes(e);
            case Kind::SendCommand:
                return sendCommand(e);
        }
        return nullptr;
    }

    // Every label becomes the pending question, named or not. Only a named label, such as
    // "lblDisclaimer", is recorded in controls_.labels.
    QWidget* label(const PageElement& e) {
        QLabel* l = makeLabel(e.text, frame_);
        if (e.bordered) {
            l->setFrameShape(QFrame::Box);
            l->setMargin(across(45));
        }
        if (e.fontSize > 0) {
            l->setFont(dialogFont(e.fontSize));
        }
        if (!e.name.isEmpty()) {
            l->setObjectName(e.name);
            controls_.labels.insert(e.name, l);
        }
        question_ = l;
        return l;
    }

    // A borderless box holding the group's options: one answer per box.
    QWidget* optionGroup(const QString& name, const QStringList& captions, bool column,
                         const QLabel* question) {
        // question is null when no label is pending; the box then gets no accessible name.
        auto* box = new QWidget(frame_);
        box->setObjectName(name);
        if (question != nullptr) {
            platform::ui::nameControl(box, question->text());
        }
        QBoxLayout* lay = column ? static_cast<QBoxLayout*>(new QVBoxLayout(box))
                                 : static_cast<QBoxLayout*>(new QHBoxLayout(box));
        lay->setContentsMargins(0, 0, 0, 0);
        // A column stacks its options tightly, while a row keeps 240 twips between them.
        lay->setSpacing(column ? 0 : across(240));
        // A QButtonGroup is exclusive by default, so checking one option unchecks the others. Each
        // button's id is its caption index, so a yes/no group reports 0 for "Yes" and 1 for "No".
        auto* group = new QButtonGroup(box);
        QList<QRadioButton*> buttons;
        for (int i = 0; i < captions.size(); ++i) {
            auto* option = new QRadioButton(shownAsIs(captions[i]), box);
            option->setObjectName(indexed(name, i));
            group->addButton(option, i);
            lay->addWidget(option);
            buttons << option;
        }
        lay->addStretch(1);
        // The handler is copied when the group is built. A handler assigned to PageHandlers after
        // fillPage never reaches this group, and an empty one makes clicks do nothing.
        QObject::connect(group, &QButtonGroup::idClicked, box,
                         [h = handlers_.optionClicked, name](int id) {
                             if (h) {
                                 h(name, id);
                             }
                         });
        // The buttons are stored in caption order, so list index and group id agree.
        controls_.optionGroups.insert(name, buttons);
        return box;
    }

    // Returns either a QPlainTextEdit or a QLineEdit, typed as QWidget. textOf and setTextOf tell
    // the two apart, and so must any other code that reads controls_.textBoxes.
    QWidget* textBox(const QString& name, bool multiLine, int maxLength, int heightTwips,
                     QWidget* parent) {
        QWidget* box = nullptr;
        if (multiLine) {
            auto* edit = new QPlainTextEdit(parent);
            // Without this, Tab would insert a tab character and leave the user stuck in the box.
            edit->setTabChangesFocus(true);
            // A height of 0 means the default of 615 twips. maxLength has no effect on a
            // multi-line box.
            edit->setFixedHeight(down(heightTwips > 0 ? heightTwips : 615));
            box = edit;
        } else {
            auto* edit = new QLineEdit(parent);
            if (maxLength > 0) {
                edit->setMaxLength(maxLength);
            }
            // A positive height also fixes the width at 6435 twips and puts the text at the top
            // left; a height of 0 leaves the box's natural size.
            if (heightTwips > 0) {
                edit->setFixedHeight(down(heightTwips));
                edit->setFixedWidth(across(6435));
                edit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            }
            box = edit;
        }
        box->setObjectName(name);
        controls_.textBoxes.insert(name, box);
        return box;
    }

    // With no caption, the bare box is described by the pending question label. With a caption,
    // the box is described by that caption instead, and the pending question is left in place.
    QWidget* textField(const PageElement& e) {
        if (e.text.isEmpty()) {
            QWidget* box = textBox(e.name, e.multiLine, e.maxLength, e.heightTwips, frame_);
            if (QLabel* question = takeQuestion()) {
                platform::ui::describeWith(question, box);
            }
            return box;
        }
        auto* holder = new QWidget(frame_);
        auto* lay = new QHBoxLayout(holder);
        lay->setContentsMargins(0, 0, 0, 0);
        QLabel* caption = makeLabel(e.text, holder);
        // The caption stays on one line, and its minimum width lines up the boxes of fields
        // stacked in a column. A field beside another gets the narrower 900 twips.
        caption->setWordWrap(false);
        caption->setMinimumWidth(across(e.besidePrevious ? 900 : 1300));
        QWidget* box = textBox(e.name, e.multiLine, e.maxLength, e.heightTwips, holder);
        platform::ui::describeWith(caption, box);
        // Top alignment keeps the caption level with the first line of a tall, multi-line box. The
        // box takes the rest of the width.
        lay->addWidget(caption, 0, Qt::AlignTop);
        lay->addWidget(box, 1);
        return holder;
    }

    // Each rank is its own one-line box named "name(k)" and stored in controls_.textBoxes, with no
    // separate array list.
    QWidget* rankBoxes(const PageElement& e) {
        auto* holder = new QWidget(frame_);
        auto* lay = new QVBoxLayout(holder);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(down(15));
        for (int k = 0; k < e.captions.size(); ++k) {
            auto* row = new QHBoxLayout;
            // The cast holds because textBox makes a QLineEdit whenever multiLine is false.
            auto* box =
                static_cast<QLineEdit*>(textBox(indexed(e.name, k), false, e.maxLength, 0, holder));
            box->setFixedWidth(across(375));
            box->setAlignment(Qt::AlignCenter);
            // The handler gets the array name and index, not the new text. The caller collects the
            // texts itself, as txtQuestion23_Change expects a list of all ranks plus the index k.
            QObject::connect(box, &QLineEdit::textChanged, box,
                             [h = handlers_.textChanged, name = e.name, k](const QString&) {
                                 if (h) {
                                     h(name, k);
                                 }
                             });
            QLabel* caption = makeLabel(e.captions[k], holder);
            platform::ui::describeWith(caption, box);
            row->addWidget(box);
            row->addWidget(caption, 1);
            lay->addLayout(row);
        }
        return holder;
    }

    // The boxes are created in index order and then laid out in displayOrder. Every index in
    // displayOrder must be below the caption count, or boxes[k] is out of range.
    QWidget* checkArray(const PageElement& e) {
        auto* holder = new QWidget(frame_);
        auto* lay = new QVBoxLayout(holder);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(0);
        QList<QCheckBox*> boxes(e.captions.size(), nullptr);
        for (int k = 0; k < e.captions.size(); ++k) {
            boxes[k] = new QCheckBox(shownAsIs(e.captions[k]), holder);
            boxes[k]->setObjectName(indexed(e.name, k));
        }
        for (int k : e.displayOrder) {
            lay->addWidget(boxes[k]);
        }
        // Tab follows the screen, not the index.
        for (int i = 1; i < e.displayOrder.size(); ++i) {
            QWidget::setTabOrder(boxes[e.displayOrder[i - 1]], boxes[e.displayOrder[i]]);
        }
        // Stored by index, so code that reads answers sees the same order whatever the screen
        // order.
        controls_.checkArrays.insert(e.name, boxes);
        return holder;
    }

    QWidget* checkBox(const PageElement& e) {
        auto* box = new WrappingCheckBox(shownAsIs(e.text), frame_);
        // The accessible name is the displayed text, with "&" already doubled.
        platform::ui::nameControl(box, box->text());
        box->setObjectName(e.name);
        controls_.checkBoxes.insert(e.name, box);
        return box;
    }

    // The bordered columns sit side by side. Each column's caption names its own option group, so
    // these groups never take the pending question.
    QWidget* optionBoxes(const PageElement& e) {
        auto* holder = new QWidget(frame_);
        auto* lay = new QHBoxLayout(holder);
        lay->setContentsMargins(0, 0, 0, 0);
        for (const OptionColumn& c : e.columns) {
            auto* box = new QFrame(holder);
            box->setFrameShape(QFrame::Box);
            auto* inner = new QVBoxLayout(box);
            inner->setContentsMargins(across(60), down(30), across(60), down(30));
            inner->setSpacing(0);
            QLabel* caption = makeLabel(c.label, box);
            inner->addWidget(caption);
            // Each column is a separate exclusive group registered under its own name, so a choice
            // in one column does not clear another.
            inner->addWidget(optionGroup(c.group, c.captions, true, caption));
            lay->addWidget(box);
        }
        return holder;
    }

    // The 90-twip top and bottom margins space the send options apart vertically.
    QWidget* sendCommand(const PageElement& e) {
        auto* holder = new QWidget(frame_);
        auto* lay = new QHBoxLayout(holder);
        lay->setContentsMargins(0, down(90), 0, down(90));
        // The button caption is not passed through shownAsIs, so "&Print" gives an access key on
        // "P".
        auto* button = new QPushButton(e.buttonCaption, holder);
        button->setObjectName(e.name);
        button->setFixedSize(across(1215), down(325));
        controls_.buttons.insert(e.name, button);
        lay->addWidget(button, 0, Qt::AlignTop);
        // The main text doubles as the button's accessible description, since the button caption
        // alone is short.
        button->setAccessibleDescription(e.text);
        auto* text = new QVBoxLayout;
        text->addWidget(makeLabel(e.text, holder));
        // Each detail line, such as an address line or number, is indented 180 twips under the
        // main text.
        for (const QString& line : e.captions) {
            QLabel* detail = makeLabel(line, holder);
            detail->setIndent(across(180));
            text->addWidget(detail);
        }
        lay->addLayout(text, 1);
        return holder;
    }

    // The question a captionless answer belongs to: the label just above it, used once.
    QLabel* takeQuestion() { return std::exchange(question_, nullptr); }

    // Parent of every widget built for the page. It is also the frame whose layout_ is filled.
    QGroupBox* frame_;
    // Refers to the caller's maps, which must outlive the Builder; fillPage's local Builder meets
    // this.
    PageControls& controls_;
    // Only read while building; each connection copies its handler, so the PageHandlers object
    // need not outlast fillPage.
    const PageHandlers& handlers_;
    QVBoxLayout* layout_;
    // The row the next besidePrevious element joins; it is null before the first element.
    QHBoxLayout* row_ = nullptr;
    QLabel* question_ = nullptr;
};

}  // namespace

// parent must not be null, because its palette is read. fillPage later relies on this parent as
// the window.
QGroupBox* newPageFrame(const QString& caption, QWidget* parent) {
    auto* frame = new QGroupBox(caption, parent);
    // Blue caption (&H00C00000&); a style sheet would do it too, at several times the cost
    // of starting the window.
    QPalette captionPalette = parent->palette();
    // Only WindowText changes, which colours the group box title; the rest of the parent's palette
    // is kept.
    captionPalette.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xC0));
    frame->setPalette(captionPalette);
    // The bold, 12-point font is meant for the title. fillPage replaces it on the frame's
    // children.
    frame->setFont(dialogFont(12, true));
    return frame;
}

// Expects a frame from newPageFrame with no layout yet. Call it once per frame, as each call adds
// a fresh layout and new controls.
void fillPage(QGroupBox* frame, const PageData& page, PageControls& controls,
              const PageHandlers& handlers) {
    Builder builder(frame, controls, handlers);
    for (const PageElement& e : page.elements) {
        builder.add(e);
    }
    builder.finish();
    // The caption's font and colour belong to the frame's title only; its controls keep the
    // window's.
    // Fully resolved copies: a font or palette with nothing marked as set would still inherit
    // the frame's.
    QWidget* window = frame->parentWidget();
    QFont font = window->font();
    font.setResolveMask(QFont::AllPropertiesResolved);
    QPalette palette = window->palette();
    palette.setResolveMask(~QPalette::ResolveMask(0));
    // Only direct children are reset. Widgets deeper down, such as radio buttons in an option box,
    // inherit from these.
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A child with a font set explicitly, such as a label with a fontSize, keeps its size. Any
        // bold it picked up from the frame's caption font is cleared.
        if (!child->testAttribute(Qt::WA_SetFont)) {
            child->setFont(font);
        } else {
            QFont own = child->font();
            own.setBold(false);
            own.setResolveMask(QFont::AllPropertiesResolved);
            child->setFont(own);
        }
        // Every child gets the window palette, so none inherits the frame's blue WindowText.
        child->setPalette(palette);
    }
}

// Returns an empty string for a widget that is neither kind of text box.
QString textOf(const QWidget* textBox) {
    if (const auto* line = qobject_cast<const QLineEdit*>(textBox)) {
        return line->text();
    }
    if (const auto* multi = qobject_cast<const QPlainTextEdit*>(textBox)) {
        // A typed "a\nb" comes back as "a\r\nb".
        return multi->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    }
    return {};
}

// The reverse of textOf: "a\r\nb" is shown as two lines. A lone CR is left as is, and a widget of
// any other type is left unchanged.
void setTextOf(QWidget* textBox, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(textBox)) {
        line->setText(text);
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(textBox)) {
        QString plain = text;
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        multi->setPlainText(plain);
    }
}

}  // namespace survey32
