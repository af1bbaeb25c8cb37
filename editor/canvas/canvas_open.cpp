// New and opened documents, and the messages of the codecs' error codes.
// "bi" and GIF are read by the program's own codecs, every other file by
// Qt's image readers when its contents are one of the formats the program
// reads through them (BMP, JPEG, PNG, PBM/PGM/PPM, XPM, XBM), told that
// format; anything else is an unknown image file (18).

#include "editor/canvas/canvas.h"

#include "editor/newimagerecord.h"
#include "engine/codecs/archive.h"
#include "engine/codecs/codecerrors.h"
#include "engine/codecs/gif.h"
#include "engine/codecs/qtreader.h"
#include "engine/imageboard.h"
#include "foundation/core/messagebox.h"
#include "foundation/core/pathutil.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

constexpr char kContext[] = "COrvelSubView";
// Codes of the open and save path itself, beside the codecs' own.
constexpr int kUnsupportedFormat = 7;
constexpr int kCantMakeBitmap = 12;
constexpr int kUnknownImageFile = 18;     // not a format read through Qt, or Qt could not read it

struct ErrorText {
    int code;
    const char* key;
    bool withPath;
};

const ErrorText kErrorTexts[] = {
    {CodecError::CantCreateFile, QT_TRANSLATE_NOOP("COrvelSubView", "SIDS_CANTMAKEFILE"), true},
    {CodecError::BadSaveFormat, QT_TRANSLATE_NOOP("COrvelSubView", "SIDS_BADSAVEFORMAT"), false},
    {kUnsupportedFormat, QT_TRANSLATE_NOOP("COrvelSubView", "SIDS_UNSUPPORTEDFORMAT"), true},
    {CodecError::GifCantOpen, QT_TRANSLATE_NOOP("COrvelSubView", "SIDS_CANTFINDFILE"), true},
    {CodecError::NotBmp, QT_TRANSLATE_NOOP("COrvelSubView", "SIDS_NOBMPFILE"), true},
    {CodecError::NotBi, QT_TRANSLATE_NOOP("COrvelSubView", "SIDS_NOBIFILE"), true},
    {kCantMakeBitmap, QT_TRANSLATE_NOOP("COrvelSubView", "SIDS_CANTMAKEBITMAP"), false},
    {CodecError::BiVersion, QT_TRANSLATE_NOOP("COrvelSubView", "SIDS_UNKNOWNBIVERSION"), true},
    {CodecError::CantWrite, QT_TRANSLATE_NOOP("COrvelSubView", "SIDS_CANTWRITE"), true},
    {CodecError::CantRead, QT_TRANSLATE_NOOP("COrvelSubView", "SIDS_CANTREAD"), true},
    {kUnknownImageFile, QT_TRANSLATE_NOOP("COrvelSubView", "SIDS_UNKNOWNIMGFILE"), true},
    {CodecError::BmpCompressed, QT_TRANSLATE_NOOP("COrvelSubView", "CANNOTREADCOMPRESSED"), true},
    {CodecError::CantOpen, QT_TRANSLATE_NOOP("COrvelSubView", "SIDS_CANTREADOPEN"), true},
    {CodecError::NotGif, QT_TRANSLATE_NOOP("COrvelSubView", "SIDS_FILE_NOTGIF"), true},
    {CodecError::GifInvalidBits, QT_TRANSLATE_NOOP("COrvelSubView", "SIDS_GIF_INVALIDBITS"), true},
};

// Every other type through Qt, read into the plane's own buffer.
int ReadToolkitImage(ImageBoard& document, const QString& path)
{
    return LoadThroughQt(path, document);
}

int ReadGifFile(ImageBoard& document, const QString& path)
{
    CArchive archive(path);
    if (!archive.Open(QIODevice::ReadOnly))
        return CodecError::CantOpen;
    IMAGEFILEINFO info;
    int code = ReadGif(archive, info, nullptr, 0);
    // The document takes the decoded frames' buffers: the file is not held twice.
    if (code == CodecError::Ok)
        code = document.CreateFromFileInfo(std::move(info), true);
    FreeImageFileInfo(info);
    archive.Close();
    return code;
}

int ReadBi(ImageBoard& document, const QString& path)
{
    CArchive archive(path);
    if (!archive.Open(QIODevice::ReadOnly))
        return CodecError::CantOpen;
    const int code = document.ReadBiFile(archive);
    archive.Close();
    return code;
}

} // namespace

QString COrvelCmd::fileErrorMessage(int code, const QString& path)
{
    for (const ErrorText& e : kErrorTexts) {
        if (e.code != code)
            continue;
        const QString text = QCoreApplication::translate(kContext, e.key);
        return e.withPath ? SubstituteArg(text, path) : text;
    }
    if (code == CodecError::GifEncode)
        qDebug("Gif encoding error");
    else if (code == CodecError::GifDecode)
        qDebug("Gif decoding error");
    return {};
}

QString COrvelCmd::fileErrorMessageOr(int code, const QString& path, int fallback)
{
    const QString text = fileErrorMessage(code, path);
    return text.isEmpty() ? fileErrorMessage(fallback, path) : text;
}

bool COrvelCmd::newBlankImage(const NewImageRecord* record)
{
    if (!m_document)
        m_document = std::make_unique<ImageBoard>();
    releaseDocument();
    if (record) {
        const int count = std::min<int>(record->paletteCount, int(record->palette.size() / sizeof(PaletteEntry)));
        const auto* entries = count > 0 ? reinterpret_cast<const PaletteEntry*>(record->palette.data()) : nullptr;
        const int bits = record->colorBits > 0 ? record->colorBits : 24;
        if (m_document->Create(record->width, record->height, bits, record->backColor, 0, 0, false, count, entries)) {
            m_document->SetResolution(record->resolution);
            m_document->SetFrameDelay(record->delay);
            return true;
        }
    }
    return m_document->Create(100, 100, 24, 0xFFFFFF, 0, StyleDefault) != 0 && !record;
}

int COrvelCmd::readImageFile(const QString& path)
{
    switch (FileTypeFromName(path)) {
    case FileTypeBi:
        return ReadBi(*m_document, path);
    case FileTypeGif:
        return ReadGifFile(*m_document, path);
    default:
        return ReadToolkitImage(*m_document, path);
    }
}

bool COrvelCmd::openImageFile(const QString& path)
{
    if (!m_document)
        m_document = std::make_unique<ImageBoard>();
    releaseDocument();
    const int code = readImageFile(path);
    m_modified = false;
    if (code != CodecError::Ok) {
        // Nothing of the unreadable file stays: a later Save asks for a name
        // and can never overwrite the original with the blank image.
        releaseDocument();
        newBlankImage(nullptr);
        m_fileName.clear();
        m_fileType = 3;
        m_untitled = true;
        m_selection.Clear();
        refreshAfterResize();
        stateChanged();
        WarningBox(fileErrorMessageOr(code, path, CodecError::CantRead));
        return false;
    }
    m_fileName = path;
    m_fileType = FileTypeFromName(path);
    m_untitled = false;
    m_selection.Clear();
    refreshAfterResize();
    stateChanged();
    return true;
}
