#pragma once
// The settings file format, one pass a Store:
//
//   # <name> [v <version>]
//   [group]
//   key = value
//
// Records are separated by line feeds, with none after the last. Lines are
// read whole whatever their length; blank lines and lines whose first word
// begins with '#' are skipped. A key is the words before the first word that
// begins with '=', joined by single blanks; the value is the rest of the line
// after that word and one blank, kept verbatim. The file is written as UTF-8
// through QSaveFile, so the old file stays whole until commit() succeeds; a
// file that is not valid UTF-8 is read as EUC-KR.

#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <memory>

class Store {
public:
    enum Mode : int { ModeRead = 1, ModeWrite = 2, ModeNone = 3 };
    // What a read pass found.
    enum ReadState : int {
        ReadDone,
        ReadMissing,      // no file there
        ReadFailed,       // there, but it could not be read (a folder, say)
        ReadTooLarge,     // larger than kMaxReadBytes, or a device or pipe: not read at all
        ReadBadHeader,    // read, but its first line is not the header
    };
    // Settings files hold a few dozen records, a few KiB; a thousand recent
    // files with long paths would still be under 100 KiB. A file of more is
    // none, and reading it whole would cost the start its memory and time.
    static constexpr qint64 kMaxReadBytes = qint64(1) << 20;

    Store();
    // Opens the file and reads (mode 1) or writes (mode 2) the header.
    Store(int mode, const QString& path, const QString& name, const QString& version);
    // A write pass that was not committed leaves the old file as it was.
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    bool isOk() const;
    ReadState readState() const { return m_readState; }

    bool readHeader();
    bool writeHeader();

    // Read mode: the next record into group, key and value; false at the end.
    bool readEntry();
    QString group() const;
    QString key() const;
    QString value() const;
    QString version() const { return m_version; }
    // The next line that holds a word and is not a comment; empty at the end.
    QString nextLine();

    // Write mode. Line breaks inside names and values become blanks: a value
    // can never start a record of its own.
    bool writeGroup(const QString& group);
    bool writeEntry(const QString& key, const QString& value);
    bool writeEntry(const QString& key, int value);
    bool writeComment(const QString& text);
    bool appendText(const QString& text);
    bool appendInt(int value);
    // Write mode: replaces the file by what was written; false (old file
    // kept) when anything failed.
    bool commit();

private:
    bool write(const QString& text);

    QString m_path;
    QString m_name;
    QString m_version;
    int m_mode = ModeNone;
    bool m_ok = false;
    ReadState m_readState = ReadMissing;
    std::unique_ptr<QSaveFile> m_out;
    QStringList m_lines; // read mode: the whole file, decoded
    qsizetype m_nextLine = 0;
    QString m_group;
    QString m_key;
    QString m_value;
};
