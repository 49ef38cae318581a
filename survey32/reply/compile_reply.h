#pragma once
// The reply: eleven sections of question and answer lines (entries 0 to 10) and an empty
// entry 11. Lines end with a CR alone.
#include <QStringList>

#include "survey32/reply/reply_source.h"

namespace survey32 {

inline constexpr int kReplyEntries = 12;

// Rebuilds astrReply from the current answers. Traps its own errors: the entries built so far
// stay, the later ones stay empty.
void Compile_Reply(const ReplySource& source, QStringList& astrReply);

// The e-mail body: entries 0 to 10 joined with nothing between them.
QString replyBody(const QStringList& astrReply);

}  // namespace survey32
