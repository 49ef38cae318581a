/*
 * Fills an empty database with a sample catalogue. It first creates the artists, albums and tracks
 * tables, an index, an identity table and a stored join query. It then inserts rows whose values
 * are computed from the row number, so the same size always gives the same data. All the inserts
 * run inside one workspace transaction that is committed at the end.
 */
#include "tools/melodrome-db/demo_catalogue.h"

#include <QStringList>

#include "platform/runtime/variant.h"

namespace melodrome_db {

namespace {

using platform::Variant;

const char* const kWords[] = {"Blue",  "Night", "River", "Glass", "Summer", "Echo",   "Silver",
                              "Storm", "Dream", "Fire",  "Quiet", "North",  "Velvet", "Harbour"};
// Gives 14, the number of words that the modulo in words() cycles through.
constexpr int kWordCount = sizeof(kWords) / sizeof(kWords[0]);

// Word i of the result is kWords[(seed*7 + i*3 + seed/14) % 14]. For example, seed 1 with count 2
// gives indices 7 then 10, "Storm Quiet".
QString words(int seed, int count) {
    QStringList out;
    for (int i = 0; i < count; ++i) {
        out << QString::fromLatin1(kWords[(seed * 7 + i * 3 + seed / kWordCount) % kWordCount]);
    }
    return out.join(QLatin1Char(' '));
}

void set(platform::dao::Recordset& rs, const char* field, const Variant& value) {
    rs[QString::fromLatin1(field)].setValue(value);
}

}  // namespace

void fillDemoCatalogue(platform::dao::Workspace& ws, platform::dao::Database& db, int tracks) {
    db.Execute(
        "CREATE TABLE Artists (ArtistID LONG PRIMARY KEY, Name TEXT(100), "
        "Country TEXT(50), Biography MEMO)");
    db.Execute(
        "CREATE TABLE Albums (AlbumID LONG PRIMARY KEY, ArtistID LONG, Title TEXT(100), "
        "Released DATETIME, Price CURRENCY, Cover LONGBINARY)");
    db.Execute(
        "CREATE TABLE Tracks (TrackID LONG PRIMARY KEY, AlbumID LONG, TrackNo SHORT, "
        "Title TEXT(100), Seconds LONG, Explicit YESNO, Rating BYTE, Lyrics MEMO)");
    db.Execute("CREATE INDEX ByAlbum ON Tracks (AlbumID)");
    db.Execute("CREATE TABLE [Internal - KORVA ID] ([KORVA ID Code] TEXT(50), [Version] SINGLE)");
    db.CreateQueryDef("Tracks by Album",
                      "SELECT Albums.Title AS Album, Tracks.TrackNo, Tracks.Title FROM Albums "
                      "INNER JOIN Tracks ON Albums.AlbumID = Tracks.AlbumID ORDER BY Albums.Title, "
                      "Tracks.TrackNo");

    // There are about twelve tracks per album and five albums per artist, and never fewer than one
    // of each. For example, 100 tracks give 8 albums and 1 artist, and 5 tracks give 1 album.
    const int albums = std::max(1, tracks / 12);
    const int artists = std::max(1, albums / 5);
    // The transaction covers only the inserts; the tables and the query above already exist before
    // it begins.
    ws.BeginTrans();
    auto id = db.OpenRecordset("Internal - KORVA ID");
    id.AddNew();
    set(id, "KORVA ID Code", Variant(QString()));
    set(id, "Version", Variant(1.0f));
    id.Update();
    id.Close();

    auto a = db.OpenRecordset("Artists");
    for (int i = 1; i <= artists; ++i) {
        a.AddNew();
        set(a, "ArtistID", Variant(std::int32_t(i)));
        set(a, "Name", Variant(words(i, 2)));
        set(a, "Country",
            Variant(QString::fromLatin1(i % 3 == 0   ? "Finland"
                                        : i % 3 == 1 ? "England"
                                                     : "Estonia")));
        set(a, "Biography",
            Variant(QStringLiteral("%1 began playing in %2. ")
                        .arg(words(i, 2))
                        .arg(1960 + i % 50)
                        .repeated(1 + i % 4)));
        a.Update();
    }
    a.Close();

    auto al = db.OpenRecordset("Albums");
    for (int i = 1; i <= albums; ++i) {
        al.AddNew();
        set(al, "AlbumID", Variant(std::int32_t(i)));
        set(al, "ArtistID", Variant(std::int32_t(1 + i % artists)));
        set(al, "Title", Variant(words(i + 100, 3)));
        set(al, "Released", Variant(platform::Date{25000.0 + (i * 37) % 18000}));
        set(al, "Price", Variant(platform::Currency::fromScaled(59900 + (i % 10) * 10000)));
        // Each cover is 512 bytes, with byte b set to (b*i) & 0xFF; for album 1 the bytes run 0 to
        // 255 twice. The cover is written with AppendChunk.
        QByteArray cover(512, '\0');
        for (int b = 0; b < cover.size(); ++b) cover[b] = static_cast<char>((b * i) & 0xFF);
        al["Cover"].AppendChunk(cover);
        al.Update();
    }
    al.Close();

    auto t = db.OpenRecordset("Tracks");
    for (int i = 1; i <= tracks; ++i) {
        t.AddNew();
        set(t, "TrackID", Variant(std::int32_t(i)));
        set(t, "AlbumID", Variant(std::int32_t(1 + (i - 1) / 12 % albums)));
        set(t, "TrackNo", Variant(std::int16_t(1 + (i - 1) % 12)));
        set(t, "Title", Variant(words(i + 7, 1 + i % 3)));
        set(t, "Seconds", Variant(std::int32_t(120 + (i * 13) % 300)));
        set(t, "Explicit", Variant(i % 17 == 0));
        set(t, "Rating", Variant(std::uint8_t(i % 6)));
        // Only every fourth track gets lyrics, two lines of eight words each; the other tracks
        // leave Lyrics unset.
        if (i % 4 == 0)
            set(t, "Lyrics", Variant(words(i, 8) + QLatin1Char('\n') + words(i + 1, 8)));
        t.Update();
    }
    t.Close();
    ws.CommitTrans();
}

}  // namespace melodrome_db
