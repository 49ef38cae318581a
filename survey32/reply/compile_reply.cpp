/*
 * Builds the questionnaire reply as text, one section per list entry, from what ReplySource
 * reports for each control: text boxes, option answers, ticked boxes and captions. Each builder
 * stacks its lines into a Section. kSections fixes the order, and Compile_Reply runs the builders
 * in that order into the entries of the list. replyBody later joins those entries into the e-mail
 * body.
 */
#include "survey32/reply/compile_reply.h"

#include "platform/runtime/error.h"
#include "survey32/maker.h"
#include "survey32/messages.h"

namespace survey32 {

namespace {

// Option texts of the ranked enhancements, worded as the reply has them (not as the page).
const char* const kRankedOptions[] = {
    "    Valuation facility which gives a market value for your collection.",
    "    Ability to add your own recordings.",
    "    Ratings and recommendations for CD's.",
    "    Links between artists on the same record label.",
    "    Searching based on category.",
    "    Searching based on Year.",
    "    Filtering recordings to show only albums, singles, other or various artists.",
    "    Chart and sales information.",
    "    Album Reviews.",
};

// One section under construction: every line, the last too, ends with a CR.
class Section {
  public:
    // Appends the line and a CR, then returns the section so lines chain in one statement. An
    // empty line adds a CR alone, which gives the blank lines between questions.
    Section& operator<<(const QString& line) {
        text_ += line + QChar(13);
        return *this;
    }
    // Literals go through UTF-8 into the QString overload, so both kinds of line end the same way.
    Section& operator<<(const char* line) { return *this << QString::fromUtf8(line); }
    QString text() const { return text_; }

  private:
    QString text_;
};

QString yourDetails(const ReplySource& s) {
    // The name line puts a space after each of title, christian name and surname, so it ends in a
    // space. With title "Mr", an empty christian name and surname "Smith" it reads "Mr  Smith ".
    // The closing empty line separates this section from the next.
    Section e;
    e << "Your details ..."
      << s.text("txtTitle") + " " + s.text("txtChristianName") + " " + s.text("txtSurname") + " "
      << s.text("txtAddress") << s.text("txtTown") << s.text("txtPostCode")
      << "Age : " + s.text("txtAge") << "";
    return e.text();
}

QString summary(const ReplySource& s) {
    // The follow-up prompt and its text box are written whatever the answer to Question21 is. This
    // section has no closing empty line, so the next section's heading follows on the very next
    // line.
    Section e;
    e << "SUMMARY"
      << "Q: Do you think The Melodrome is value for money?"
      << "A: " + s.answer(Answer::Question21) << "If No what disappoints you?"
      << s.text("txtQuestion21") << ""
      << "Q: Would you be interested in a Melodrome 1997 to be issued in October 1997?"
      << "A: " + s.answer(Answer::Question22);
    return e.text();
}

QString melodrome1997(const ReplySource& s) {
    Section e;
    e << "MELODROME 1997"
      << ""
      << "Q: Which of the following enhancements would you like to have?"
      << "Please rank each option from 1 to 9, where 1 is the most important, and 9 the least."
      << "A: ";
    // Boxes 0 to 8 pair by index with the nine entries of kRankedOptions, and the rank is copied
    // as typed. With "3" in txtQuestion23(0) the line is three spaces, "3", then the option text
    // with its own four leading spaces.
    for (int k = 0; k <= 8; ++k) {
        e << "   " + s.text(QStringLiteral("txtQuestion23(%1)").arg(k)) +
                 QString::fromUtf8(kRankedOptions[k]);
    }
    e << ""
      << "Q: Would the addition of the above features change your decision not to buy an "
         "updated 1997 CD?"
      << "A: " + s.answer(Answer::Question24) << "";
    return e.text();
}

QString musicCategories(const ReplySource& s) {
    Section e;
    e << "MUSIC CATEGORIES"
      << "Q: We are considering a range of more specific products which will provide much "
         "greater detail including sleeve images,"
      << "artists profiles including pictures, sales statistics and possibly film clips."
      << "Which of the following would interest you?";
    // Only ticked boxes of chkQuestion25 0 to 8 give a line, with their caption after five spaces.
    // When none is ticked, the question is followed straight by the empty line.
    for (int k = 0; k <= 8; ++k) {
        if (s.ticked("chkQuestion25", k)) {
            e << "     " + s.caption("chkQuestion25", k);
        }
    }
    e << ""
      << "Others : " + s.text("txtQuestion25") << "";
    return e.text();
}

QString fileData(const ReplySource& s) {
    Section e;
    e << "FILE DATA"
      << "Q: The inclusion of data which attracts a royalty e.g. Film Clips could significantly "
         "increase the cost of the product."
      << "It may therefore come down to a trade off between content and price."
      << "What price would you consider to be the limit you would pay for a specialist CD?"
      << "A: " + s.answer(Answer::Question26) << "";
    return e.text();
}

QString quillmark(const ReplySource& s) {
    Section e;
    // The heading is the trading name in capitals, while the question embeds it as given.
    e << maker::tradingName().toUpper()
      << "Q: We are currently working on a series of new " + maker::tradingName() + " CD ROMs."
      << "Which would interest you?"
      << "A:  ";
    // This follows the same pattern over boxes 0 to 13 of chkQuestion27, indented four spaces.
    // This section also ends without an empty line.
    for (int k = 0; k <= 13; ++k) {
        if (s.ticked("chkQuestion27", k)) {
            e << "    " + s.caption("chkQuestion27", k);
        }
    }
    e << ""
      << "Q: Are there any other files you might Like?"
      << "A: " + s.text("txtQuestion27");
    return e.text();
}

QString melodromeContent(const ReplySource& s) {
    Section e;
    e << "MELODROME CONTENT"
      << "Q: Would you have liked more information in the Melodrome?"
      << "A: " + s.answer(Answer::Question2) << ""
      << "If Yes what would you have liked to see?" << s.text("txtQuestion2") << ""
      << "Q: Which do you feel is the correct balance?"
      << "A: " + s.answer(Answer::Question3) << ""
      << "Q: How good is the help text?"
      << "A: " + s.answer(Answer::Question20);
    return e.text();
}

QString searching(const ReplySource& s) {
    Section e;
    e << "SEARCHING"
      << "Q: What did you think of the music information provided?"
      << "A: " + s.answer(Answer::Question4) << ""
      << "Q: Which configuration did you find most useful?"
      << "A: Artists:    " + s.answer(Answer::Artists)
      << "   Albums:     " + s.answer(Answer::Albums)
      << "   Tracks:     " + s.answer(Answer::Tracks) << ""
      << "Q: Was it useful to have alternative search types?"
      << "A: " + s.answer(Answer::Question6) << ""
      << "Q: How easy was it to find the title you were interested in?"
      << "A: " + s.answer(Answer::Question7) << ""
      << "Q: Did you use the short cut links to other recordings by a particular artist?"
      << "If you were unaware of these, see the searching tips section of help."
      << "A: " + s.answer(Answer::Question8) << ""
      << "Q: What improvements would you like to see in the methods of searching?"
      << "A: " + s.text("txtQuestion9") << "";
    return e.text();
}

QString collections(const ReplySource& s) {
    Section e;
    e << "COLLECTIONS"
      << "Q: Have you built your own collection?"
      << "A: " + s.answer(Answer::Question10) << ""
      << "Q: How easy was it to build your own collection?"
      << "A: " + s.answer(Answer::Question11) << "What were your difficulties?"
      << s.text("txtQuestion11") << ""
      << "Q: Is there anything else that you would have found useful in the collection section?"
      << "A: " + s.answer(Answer::Question12)
      << "If Yes then what additional features would you like?" << s.text("txtQuestion12") << "";
    return e.text();
}

QString connections(const ReplySource& s) {
    Section e;
    e << "CONNECTIONS"
      << "Q: Did you use the connections section?"
      << "A: " + s.answer(Answer::Question13) << ""
      << "Q: Did you apply for the free Internet trial?"
      << "A: " + s.answer(Answer::Question14) << ""
      << "Q: Is there something you would have liked to have included in a connections section?"
      << "A: " + s.answer(Answer::Question15) << "If yes what?" << s.text("txtQuestion15") << "";
    return e.text();
}

QString shopping(const ReplySource& s) {
    // The disclaimer caption is copied as the page shows it. A ticked chkOtherInformation writes
    // the refusal of product information, and an unticked one writes the consent.
    Section e;
    e << "SHOPPING"
      << "Q: Do you use the shopping directory?"
      << "A: " + s.answer(Answer::Question16) << ""
      << "Q: Do you have internet access?"
      << "A: " + s.answer(Answer::Question17) << "Would you use it to order music CD's?"
      << s.answer(Answer::Question17a) << "Comment : " + s.text("txtQuestion17") << ""
      << "Q: What did you think of the shop information provided?"
      << "A: " + s.answer(Answer::Question18) << ""
      << "Q: Is there another feature that would greatly enhance this sections usefulness?"
      << "A: " + s.answer(Answer::Question19) << "If Yes what is it?" << s.text("txtQuestion19")
      << "" << s.caption("lblDisclaimer")
      << (s.ticked("chkOtherInformation")
              ? "No, I do not wish to receive product information from " + maker::tradingName() +
                    "."
              : "Yes, I do wish to receive product information from " + maker::tradingName() + ".");
    return e.text();
}

using SectionBuilder = QString (*)(const ReplySource&);
// The index in this table is the entry index in the reply: yourDetails fills entry 0 and shopping
// fills entry 10. The table must stay shorter than kReplyEntries so that every index exists in the
// list.
const SectionBuilder kSections[] = {yourDetails, summary,     melodrome1997,    musicCategories,
                                    fileData,    quillmark,   melodromeContent, searching,
                                    collections, connections, shopping};

}  // namespace

void Compile_Reply(const ReplySource& source, QStringList& astrReply) {
    // Replaces the caller's list outright, so nothing of an earlier reply survives. The result is
    // twelve empty entries, and the last of them is never filled here.
    astrReply = QStringList(kReplyEntries, QString());
    try {
        for (int i = 0; i < static_cast<int>(std::size(kSections)); ++i) {
            // A builder's text is assigned only once it returns, so a failing section leaves its
            // own entry empty rather than half-built.
            astrReply[i] = kSections[i](source);
        }
    } catch (const platform::RuntimeError& e) {
        // The error is reported and not rethrown, and the caller goes on with the partial list.
        reportError(e, QStringLiteral(" "));
    }
}

QString replyBody(const QStringList& astrReply) {
    QString body;
    // Both bounds apply. A list shorter than eleven entries gives what it has, and an empty list
    // gives an empty body. Entry 11 and any later entries never enter. No separator is added
    // because each section already ends in a CR.
    for (int i = 0; i <= 10 && i < astrReply.size(); ++i) {
        body += astrReply[i];
    }
    return body;
}

}  // namespace survey32
