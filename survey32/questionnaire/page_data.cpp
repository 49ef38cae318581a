/*
 * Describes the questionnaire's twelve pages as PageData values, built from small helpers that
 * fill PageElement fields with designated initializers. Each page function returns a caption and
 * its elements in order from the top down. The element names become the keys under which the page
 * builder records controls and the names its handlers receive. Text that names the maker comes
 * from maker functions, read when the page list is first built. questionnairePages builds the list
 * once and hands out the same list from then on.
 */
#include "survey32/questionnaire/page_data.h"

#include "survey32/maker.h"

namespace survey32 {

namespace {

using Kind = PageElement::Kind;

// Unnamed, so the builder does not record it. It still becomes the question that the next option
// group or captionless text box takes as its accessible name or description.
PageElement label(const QString& text) {
    // Designated initializers must follow PageElement's member order, so any field added to these
    // helpers has to go in declaration order.
    return {.kind = Kind::Label, .text = text};
}

// Options default to a row. Each caption's position is the id passed to optionClicked.
PageElement options(const QString& group, const QStringList& captions, bool column = false) {
    return {.kind = Kind::Options, .name = group, .captions = captions, .column = column};
}

// "Yes" is option 0 and "No" is option 1 in every yes/no group.
PageElement yesNo(const QString& group) {
    return options(group, {QStringLiteral("Yes"), QStringLiteral("No")});
}

// With a height of 0, a multi-line box gets the builder's 615-twip default and a single-line box
// keeps its natural size. A positive height on a single-line box makes it a fixed 6435-twip-wide
// box.
PageElement textBox(const QString& name, bool multiLine = false, int heightTwips = 0) {
    return {
        .kind = Kind::TextBox, .name = name, .multiLine = multiLine, .heightTwips = heightTwips};
}

// A captioned box, labelled by its own caption rather than the label above. maxLength limits only
// single-line boxes, and multi-line fields get 855 twips of height.
PageElement field(const QString& caption, const QString& name, int maxLength = 0,
                  bool besidePrevious = false, bool multiLine = false) {
    return {.kind = Kind::TextBox,
            .name = name,
            .text = caption,
            .multiLine = multiLine,
            .besidePrevious = besidePrevious,
            .maxLength = maxLength,
            .heightTwips = multiLine ? 855 : 0};
}

// The details become the indented lines under text. The button caption keeps its "&" as an access
// key.
PageElement sendCommand(const QString& button, const QString& caption, const QString& text,
                        const QStringList& details) {
    return {.kind = Kind::SendCommand,
            .name = button,
            .text = text,
            .captions = details,
            .buttonCaption = caption};
}

// Shared captions whose positions are the option ids, so "Poor" is 2 in kRating and "Difficult" is
// 3 in kEase.
const QStringList kRating = {QStringLiteral("Comprehensive"), QStringLiteral("Reasonable"),
                             QStringLiteral("Poor")};
const QStringList kEase = {QStringLiteral("Very Easy"), QStringLiteral("Easy"),
                           QStringLiteral("OK"), QStringLiteral("Difficult")};

// The opening label is named "Label5(0)" so it can be found in PageControls::labels, and its text
// takes the trading name through %1. txtQuestion21 is single-line with a 975-twip height, so it
// becomes a fixed-size, left-aligned box.
PageData summary() {
    return {
        QStringLiteral("Summary"),
        {{.kind = Kind::Label,
          .name = QStringLiteral("Label5(0)"),
          .text = QStringLiteral(
                      "The Objective of %1 software is to produce products that you as the "
                      "user will find most interesting and useful.  We have a range of products at "
                      "various stages of planning and development and would greatly appreciate it "
                      "if you would take a few moments to fill in this questionnaire and then send "
                      "it to us by FAX, email or post.")
                      .arg(maker::tradingName())},
         label(QStringLiteral("1.1  Do you think The Melodrome is value for money?")),
         yesNo(QStringLiteral("optQuestion21")),
         label(QStringLiteral("If No what disappoints you?")),
         textBox(QStringLiteral("txtQuestion21"), false, 975),
         label(QStringLiteral(
             "1.2  Would you be interested in a Melodrome 1997 to be issued in October 1997?")),
         yesNo(QStringLiteral("optQuestion22"))}};
}

// Nine rank boxes, "txtQuestion23(0)" to "txtQuestion23(8)", each one character long.
// txtQuestion23_Change compares ranks at indexes 0 to 8, so this list must keep exactly nine
// captions.
PageData melodrome1997() {
    return {QStringLiteral("Melodrome 1997"),
            {label(QStringLiteral(
                 "1.3  Which of the following enhancements would you like to have? Please rank "
                 "each option from 1 to 9, where 1 is the most important and 9 is the least.")),
             {.kind = Kind::RankBoxes,
              .name = QStringLiteral("txtQuestion23"),
              .captions = {QStringLiteral("Valuation facility which gives a market value for your "
                                          "collection."),
                           QStringLiteral("Ability to add your own recording."),
                           QStringLiteral("Ratings and recommendations for CD's."),
                           QStringLiteral("Links between artists on the same record label."),
                           QStringLiteral("Searching based on Category."),
                           QStringLiteral("Searching based on Year."),
                           QStringLiteral("Filtering records to show only albums, singles , "
                                          "orther or various artists."),
                           QStringLiteral("Chart and sales information."),
                           QStringLiteral("Album reviews")},
              .maxLength = 1},
             label(QStringLiteral("1.4 Would the addition of the above features change a "
                                  "decision not to buy an updated 1997 CD?")),
             yesNo(QStringLiteral("optQuestion24"))}};
}

// The display order runs 0 to 8, so screen order matches index order. Each of these indexes must
// exist among the titles musicCategoryTitles returns.
PageData musicCategories() {
    return {QStringLiteral("Music Categories"),
            {label(QStringLiteral(
                 "1.5 We are considering a range of more specific products which will provide "
                 "much greater detail including sleeve images, artists profiles including "
                 "picture, sales statistics and possibly film clips.")),
             label(QStringLiteral("Which of the following would interest you?")),
             {.kind = Kind::CheckArray,
              .name = QStringLiteral("chkQuestion25"),
              .captions = maker::musicCategoryTitles(),
              .displayOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8}},
             label(QStringLiteral("Are there others?")),
             textBox(QStringLiteral("txtQuestion25"))}};
}

// A single column of seven prices with ids 0 to 6.
PageData fileData() {
    return {QStringLiteral("File Data"),
            {label(QStringLiteral(
                 "1.6 The inclusion of data which attracts a royalty e.g. film clips could "
                 "significantly increase the cost of the product.  It may therefore come down "
                 "to a trade-off between content and price.  What price would you consider to "
                 "be the limit you would pay for a specialist CD-ROM?")),
             options(QStringLiteral("optQuestion26"),
                     {QStringLiteral("£15"), QStringLiteral("£20"), QStringLiteral("£25"),
                      QStringLiteral("£30"), QStringLiteral("£35"), QStringLiteral("£40"),
                      QStringLiteral("£45")},
                     true)}};
}

// The page caption is the trading name itself. The display order shows index 13 fifth, between 3
// and 4, and tab order follows the screen, while the array stays in index order.
PageData quillmark() {
    return {maker::tradingName(),
            {label(QStringLiteral("1.7 We are currently working on a series of new %1 "
                                  "CD ROMs.  Which would interest you?")
                       .arg(maker::tradingName())),
             {.kind = Kind::CheckArray,
              .name = QStringLiteral("chkQuestion27"),
              .captions = maker::quillmarkTitles(),
              .displayOrder = {0, 1, 2, 3, 13, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
             label(QStringLiteral("Are there any other files you might like?")),
             textBox(QStringLiteral("txtQuestion27"))}};
}

// The "&" in "Less Data & more" is shown literally, because the builder doubles it.
PageData melodromeContent() {
    return {
        QStringLiteral("Melodrome Content"),
        {label(QStringLiteral("2.1 Would you have liked more information in the Melodrome?  "
                              "Any suggestions for improvement.")),
         yesNo(QStringLiteral("optQuestion2")),
         label(QStringLiteral("If Yes, what would you have liked to see?")),
         textBox(QStringLiteral("txtQuestion2"), true),
         label(QStringLiteral("2.2 Which do you feel is the correct balance?")),
         options(QStringLiteral("optQuestion3"),
                 {QStringLiteral("Less Data & more profiles/pictures"),
                  QStringLiteral("Status quo i.e. emphasis on data with no/few profiles/pictures")},
                 true),
         label(QStringLiteral("2.3 How good was the help text?")),
         options(QStringLiteral("optQuestion20"), kRating)}};
}

// The three columns are separate groups (optArtists, optAlbums, optTracks), each with a choice of
// its own. Albums and Tracks share the search captions, so their ids mean the same thing.
PageData searching() {
    const QStringList search = {QStringLiteral("Quick"), QStringLiteral("As you type"),
                                QStringLiteral("GO")};
    return {QStringLiteral("Searching"),
            {label(QStringLiteral("3.1 What did you think of the music information provided?")),
             options(QStringLiteral("optQuestion4"), kRating),
             label(QStringLiteral("Which configuration did you find most useful?")),
             {.kind = Kind::OptionBoxes,
              .columns = {{QStringLiteral("Artists:"),
                           QStringLiteral("optArtists"),
                           {QStringLiteral("Quick"), QStringLiteral("As  you type"),
                            QStringLiteral("GO")}},
                          {QStringLiteral("Albums:"), QStringLiteral("optAlbums"), search},
                          {QStringLiteral("Tracks:"), QStringLiteral("optTracks"), search}}},
             label(QStringLiteral("3.3 Was it useful to have the alternative search types?")),
             yesNo(QStringLiteral("optQuestion6")),
             label(QStringLiteral("3.4 How easy was it to find the title you were interested in?")),
             options(QStringLiteral("optQuestion7"), kEase),
             label(QStringLiteral(
                 "3.5 Did you use the short cut links to other recordings by a particular "
                 "artist? (If you were unaware of these, see the searching tips of help).")),
             yesNo(QStringLiteral("optQuestion8")),
             label(QStringLiteral(
                 "3.6 What improvements would you like to see in the methods of searching?")),
             textBox(QStringLiteral("txtQuestion9"), true, 500)}};
}

// Each "what were the difficulties" box is captionless, so it is described by the label just above
// it.
PageData collections() {
    return {QStringLiteral("Collections"),
            {label(QStringLiteral("4.1 Have you built your own collection?")),
             yesNo(QStringLiteral("optQuestion10")),
             label(QStringLiteral("4.2 How easy was it to build your own collection?")),
             options(QStringLiteral("optQuestion11"), kEase),
             label(QStringLiteral("What were the difficulties?")),
             textBox(QStringLiteral("txtQuestion11"), true),
             label(QStringLiteral("4.3 Is there anything else that you would have found useful "
                                  "in the collection section?")),
             yesNo(QStringLiteral("optQuestion12")),
             label(QStringLiteral("If yes then what additional features would you like?")),
             textBox(QStringLiteral("txtQuestion12"), true)}};
}

// Same pattern as the pages before it: each yes/no group is named by its question, and the closing
// box by "If yes what?".
PageData connections() {
    return {QStringLiteral("Connections"),
            {label(QStringLiteral("5.1 Did you use the connections section?")),
             yesNo(QStringLiteral("optQuestion13")),
             label(QStringLiteral("5.2 Did you apply for the free Internet trial?")),
             yesNo(QStringLiteral("optQuestion14")),
             label(QStringLiteral("5.3 Is there something you would have liked to have "
                                  "included in a connections section?")),
             yesNo(QStringLiteral("optQuestion15")), label(QStringLiteral("If yes what?")),
             textBox(QStringLiteral("txtQuestion15"), true)}};
}

// "Comment:" is a captioned field, so it is described by its own caption. The label before
// optQuestion18 is still taken by that group.
PageData shopping() {
    return {QStringLiteral("Shopping"),
            {label(QStringLiteral("6.1 Do you use the shopping directory?")),
             yesNo(QStringLiteral("optQuestion16")),
             label(QStringLiteral("6.2 Do you have internet access? ")),
             yesNo(QStringLiteral("optQuestion17")),
             label(QStringLiteral("If Yes, would you use it to order Music CD's?")),
             yesNo(QStringLiteral("optQuestion17a")),
             field(QStringLiteral("Comment:"), QStringLiteral("txtQuestion17")),
             label(QStringLiteral("6.3 What did you think of the shop information provided?")),
             options(QStringLiteral("optQuestion18"), kRating),
             label(QStringLiteral("6.4 Is there another feature that would greatly enhance this "
                                  "sections usefulness?")),
             yesNo(QStringLiteral("optQuestion19")), label(QStringLiteral("If yes what is it?")),
             textBox(QStringLiteral("txtQuestion19"))}};
}

// Surname sits beside Title on the first row, with its caption 900 twips wide instead of 1300.
// Title allows 5 characters and Surname 25, and Address is a multi-line, 855-twip field.
PageData yourDetails() {
    return {
        QStringLiteral("Your Details"),
        {field(QStringLiteral("Title:"), QStringLiteral("txtTitle"), 5),
         field(QStringLiteral("Surname:"), QStringLiteral("txtSurname"), 25, true),
         field(QStringLiteral("Christian Name:"), QStringLiteral("txtChristianName")),
         field(QStringLiteral("Address:"), QStringLiteral("txtAddress"), 0, false, true),
         field(QStringLiteral("Town:"), QStringLiteral("txtTown")),
         field(QStringLiteral("Post Code:"), QStringLiteral("txtPostCode")),
         field(QStringLiteral("Age:"), QStringLiteral("txtAge")),
         {.kind = Kind::Label,
          .name = QStringLiteral("lblDisclaimer"),
          .text = QStringLiteral(
                      "By returning this questionnaire I agree that personal data and other "
                      "information contained in the completed questionnaire will be held by you on "
                      "the %1 customer database.")
                      .arg(maker::tradingName()),
          .bordered = true,
          .fontSize = 9.75},
         {.kind = Kind::CheckBox,
          .name = QStringLiteral("chkOtherInformation"),
          .text = QStringLiteral(" Tick this box if you DO NOT wish to receive any further "
                                 "product information from %1")
                      .arg(maker::tradingName())}}};
}

// The send page has an empty caption. The first address line is the trading name plus a space,
// followed by the postalAddress lines, each shown indented under the print text.
PageData sendPage() {
    QStringList address = {maker::tradingName() + QLatin1Char(' ')};
    address << maker::postalAddress();
    return {
        QString(),
        {sendCommand(QStringLiteral("cmdPrint"), QStringLiteral("&Print"),
                     QStringLiteral("Print completed Questionnaire and return by post to "
                                    "%1.")
                         .arg(maker::tradingName()),
                     address),
         sendCommand(QStringLiteral("cmdFax"), QStringLiteral("&Fax"),
                     QStringLiteral("FAX completed Questionnaire to %1.").arg(maker::tradingName()),
                     {QStringLiteral("Fax Number : ") + maker::faxNumber()}),
         sendCommand(
             QStringLiteral("cmdEMail"), QStringLiteral("E-&Mail"),
             QStringLiteral("E-Mail completed Questionnaire to %1.").arg(maker::tradingName()),
             {QStringLiteral("E-Mail Address : ") + maker::salesEmail()}),
         label(QStringLiteral("Note : Questionnaire answers will not be saved."))}};
}

}  // namespace

// A function-local static is built once, on the first call, and C++ makes that first build
// thread-safe. Every later call returns the same list, in display order.
const QList<PageData>& questionnairePages() {
    static const QList<PageData> pages = {summary(),   melodrome1997(), musicCategories(),
                                          fileData(),  quillmark(),     melodromeContent(),
                                          searching(), collections(),   connections(),
                                          shopping(),  yourDetails(),   sendPage()};
    return pages;
}

}  // namespace survey32
