#pragma once
// What the reply compiler reads of the questionnaire: text boxes by control name ("txtTitle",
// "txtQuestion23(4)"), answer variables by their name in the table below, check boxes by control
// array and index (a single box has index -1) and label captions by name. A name the
// questionnaire does not have raises 9 (Subscript out of range) instead of reading as empty.
#include <QString>
#include <cstddef>
#include <iterator>
#include <string_view>

namespace survey32 {

// The answer variables of the option groups, as the reply names them.
enum class Answer {
    Question2,
    Question3,
    Question4,
    Question6,
    Question7,
    Question8,
    Question10,
    Question11,
    Question12,
    Question13,
    Question14,
    Question15,
    Question16,
    Question17,
    Question17a,
    Question18,
    Question19,
    Question20,
    Question21,
    Question22,
    Question24,
    Question26,
    Artists,
    Albums,
    Tracks,
};

struct AnswerVariable {
    Answer answer;
    std::string_view name;
};

inline constexpr AnswerVariable kAnswerVariables[] = {
    {Answer::Question2, "strQuestion2"},     {Answer::Question3, "strQuestion3"},
    {Answer::Question4, "strQuestion4"},     {Answer::Question6, "strQuestion6"},
    {Answer::Question7, "strQuestion7"},     {Answer::Question8, "strQuestion8"},
    {Answer::Question10, "strQuestion10"},   {Answer::Question11, "strQuestion11"},
    {Answer::Question12, "strQuestion12"},   {Answer::Question13, "strQuestion13"},
    {Answer::Question14, "strQuestion14"},   {Answer::Question15, "strQuestion15"},
    {Answer::Question16, "strQuestion16"},   {Answer::Question17, "strQuestion17"},
    {Answer::Question17a, "strQuestion17a"}, {Answer::Question18, "strQuestion18"},
    {Answer::Question19, "strQuestion19"},   {Answer::Question20, "strQuestion20"},
    {Answer::Question21, "strQuestion21"},   {Answer::Question22, "strQuestion22"},
    {Answer::Question24, "strQuestion24"},   {Answer::Question26, "strQuestion26"},
    {Answer::Artists, "strArtists"},         {Answer::Albums, "strAlbums"},
    {Answer::Tracks, "strTracks"},
};

// Every answer has its row, in the enum's order, and every name is an answer variable.
consteval bool answerVariablesComplete() {
    for (std::size_t i = 0; i < std::size(kAnswerVariables); ++i) {
        if (static_cast<std::size_t>(kAnswerVariables[i].answer) != i ||
            !kAnswerVariables[i].name.starts_with("str")) {
            return false;
        }
    }
    return std::size(kAnswerVariables) == static_cast<std::size_t>(Answer::Tracks) + 1;
}
static_assert(answerVariablesComplete(), "each Answer needs one row, in order, named str...");

inline QString variableName(Answer answer) {
    const std::string_view name = kAnswerVariables[static_cast<std::size_t>(answer)].name;
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

class ReplySource {
  public:
    virtual ~ReplySource() = default;
    virtual QString text(const QString& textBox) const = 0;
    // Empty until an option of the group was chosen.
    virtual QString answer(Answer variable) const = 0;
    // Ticked or greyed: anything but clear.
    virtual bool ticked(const QString& checkBox, int index = -1) const = 0;
    virtual QString caption(const QString& control, int index = -1) const = 0;
};

}  // namespace survey32
