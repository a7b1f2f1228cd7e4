#pragma once

#include <QString>
#include <optional>

// Where the reader left a book and how it was laid out (see the view's spreads).
struct BookPlace {
    QString page;
    bool spreads = false;
    bool rightToLeft = true;
    bool coverAlone = true;
    bool shifted = false;

    bool operator==(const BookPlace &) const = default;
};

// Where the reader left each book (a folder or an archive): the page last shown, the most
// recent books first, at most `limit` of them. It lives in a small file of its own beside the
// settings file, one book a line, so the settings file keeps its format. Every read looks at
// the disk afresh; a store replaces the file as a whole (see WholeFile), so it is never seen
// half-written. A damaged file costs its unreadable lines and nothing else: a line that is no
// book's is dropped at the next store.
class ReadingHistory {
public:
    static constexpr int limit = 500;

    explicit ReadingHistory(const QString &fileName) : path_(fileName) {}

    // The history file beside a settings file.
    static QString besideSettings(const QString &settingsFile);

    // The place last stored for the book; none when the book is not in the history.
    std::optional<BookPlace> place(const QString &book) const;
    // Makes the book the most recent with this place, dropping the oldest beyond the limit.
    // False when the file could not be replaced; it is then as it was.
    bool store(const QString &book, const BookPlace &place);

private:
    QString path_;
};
