#pragma once
// The twelve pages of the questionnaire as data: each page a caption and its elements from the
// top down. One page builder lays them all out.
#include <QList>
#include <QString>
#include <QStringList>

namespace survey32 {

struct OptionColumn {
    QString label{};  // "Artists:"
    QString group{};  // "optArtists"
    QStringList captions{};
};

struct PageElement {
    enum class Kind {
        Label,        // text; name when the code reads it (lblDisclaimer)
        Options,      // option group `name` with captions; column or row
        TextBox,      // text box `name`; label beside it when `text` is set
        RankBoxes,    // control array `name` of one-character boxes, each left of its caption
        CheckArray,   // control array `name`, captions, shown in `displayOrder`
        CheckBox,     // single check box `name` with caption `text`
        OptionBoxes,  // bordered boxes side by side, each a label over a column of options
        SendCommand,  // button `name` "caption" beside `text`, detail lines under it
    };
    Kind kind = Kind::Label;
    QString name{};
    QString text{};
    QStringList captions{};
    QList<int> displayOrder{};  // CheckArray: indexes top to bottom
    QList<OptionColumn> columns{};
    bool column = false;  // Options: one under the other
    bool multiLine = false;
    bool besidePrevious = false;  // on the same row as the element before
    bool bordered = false;
    double fontSize = 0;  // 0: the window's font
    int maxLength = 0;
    int heightTwips = 0;
    QString buttonCaption{};
};

struct PageData {
    QString caption;
    QList<PageElement> elements;
};

// The pages in display order, index 0 to 11.
const QList<PageData>& questionnairePages();

}  // namespace survey32
