#pragma once
// Opening a file through Qt's image readers (every type but "bi" and GIF).

#include "engine/codecs/readbounds.h"

#include <QByteArray>
#include <QString>
#include <memory>

class ImageBoard;
class QIODevice;
class QImage;
class QImageReader;

// A file on its way to Qt's readers, on every road (the editor's open, the
// browser's thumbnail and contact sheet).
class QtImageFile {
public:
    explicit QtImageFile(const QString& path);
    // The bytes of a file held in memory (another program's clipboard picture).
    explicit QtImageFile(const QByteArray& bytes);
    // A file read through a device of the caller's, not yet open.
    explicit QtImageFile(std::unique_ptr<QIODevice> device);
    ~QtImageFile();
    QtImageFile(const QtImageFile&) = delete;
    QtImageFile& operator=(const QtImageFile&) = delete;

    // Before anything is decoded, the one check of every road: the file's
    // format is recognised from its first bytes (RecognizeQtFormat; 18 for
    // any other content, whatever the name), its structure walked (18), and
    // only then is Qt's reader made, told that format, and asked the size:
    // a side no plane can have is refused (22), and pixels beyond what the
    // data describe past the allowance (22). 0 otherwise, also when the
    // header tells no size (the read then decides). cost, when given, gets
    // what a decode of the whole picture holds.
    int Check(ReadCost* cost = nullptr);
    // After Check gave 0: the reader, the format it was told, and the size
    // its header gave (a top-down BMP's height negative, as Qt tells it).
    QImageReader& Reader() { return *m_reader; }
    const QByteArray& Format() const { return m_format; }
    QSize Size() const { return m_size; }

private:
    std::unique_ptr<QIODevice> m_device;
    QByteArray m_format;
    QSize m_size;
    std::unique_ptr<QImageReader> m_reader;   // made by Check, gone before the file
};

// Releases the board and reads the file into it as one plane, exactly as
// QImage::load followed by ImageBoard::CreateFromQImage with pixels would
// for the program's own formats: the editor's open. Returns 0, or 18 for
// every refusal (not one of them, Qt cannot read the file, or no plane can
// hold it, by its header or once read); on an error the board is left
// empty. A true-colour picture is committed as its rows arrive, so a file
// refused part way costs what it decoded, and is never held whole twice: an
// 8-bit colour PNG in row order is read by libpng straight into the plane's
// rows; any other file Qt reads into RGB32 is packed to 24 bits where Qt
// wrote it and moved into the plane.
int LoadThroughQt(const QString& path, ImageBoard& board);

// The picture in the bytes of a file, read as the file would be on every road
// (the same recognition and checks, the format named to Qt). Returns 0, or
// the check's 18 or 22; on an error the picture is null.
int ReadPictureThroughQt(const QByteArray& bytes, QImage& picture);
