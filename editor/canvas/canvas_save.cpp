// Saving: Save, Save As and the write with its questions. An animation
// saved to a format of one frame asks first; JPEG runs its options dialog;
// a true-colour document saved as GIF runs the palette dialog and is reduced
// on a copy, so the open document keeps its colours; a GIF whose transparent
// colour is also an opaque pixel's asks first.

#include "editor/canvas/canvas.h"

#include "dialogs/dlgjpgoption.h"
#include "dialogs/dlgselectpal.h"
#include "editor/dialogstate.h"
#include "editor/mainwindow.h"
#include "engine/codecs/archive.h"
#include "engine/codecs/codecerrors.h"
#include "engine/colordepth.h"
#include "engine/imageboard.h"
#include "foundation/core/messagebox.h"
#include "foundation/core/pathutil.h"
#include "foundation/core/uiservices.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDialog>

namespace {

constexpr char kContext[] = "COrvelSubView";

bool AskYesNo(QWidget* parent, const char* key)
{
    const QString text = QCoreApplication::translate(kContext, key);
    return UiServices::instance().question(parent, QStringLiteral("Orvel"), text, UiServices::Yes | UiServices::No,
                                           UiServices::No)
        == UiServices::Yes;
}

// Every frame, channel and property of the document, through the program's
// own format in memory.
std::unique_ptr<ImageBoard> CopyDocument(ImageBoard& document)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    CArchive writer(&buffer);
    if (document.WriteBiFile(writer) != CodecError::Ok || !writer.Close())
        return nullptr;
    buffer.seek(0);
    CArchive reader(&buffer);
    auto copy = std::make_unique<ImageBoard>();
    if (copy->ReadBiFile(reader) != CodecError::Ok)
        return nullptr;
    copy->GotoFrame(document.CurrentFrame(), 0);
    return copy;
}

} // namespace

bool COrvelCmd::saveDocument()
{
    if (m_untitled)
        return saveDocumentAs();
    return writeImageFile(m_fileName, m_fileType);
}

bool COrvelCmd::saveDocumentAs()
{
    if (!g_mainWindow)
        return false;
    const QString path = g_mainWindow->askSaveFileName(this, m_fileName, m_fileType);
    if (path.isEmpty())
        return false;
    const int type = FileTypeFromName(path);
    if (!writeImageFile(path, type))
        return false;
    // The new name only once the file holds the document.
    m_fileName = path;
    m_fileType = type;
    g_mainWindow->addRecentFile(path);
    return true;
}

bool COrvelCmd::writeImageFile(const QString& path, int type)
{
    if (!m_document)
        return false;
    // The formats of one frame keep the current frame only; a name of no
    // format the program writes gets its error alone.
    if (m_document->FrameCount() > 1 && ImageBoard::IsToolkitSaveType(type)
        && !AskYesNo(this, QT_TRANSLATE_NOOP("COrvelSubView", "SIDS_OTHERFRAMEDELETE")))
        return false;

    ImageBoard* written = m_document.get();
    std::unique_ptr<ImageBoard> reduced;
    if (type == FileTypeJpeg) {
        CDlgJpgOption dialog(this, "JpgOption");
        dialog.image = m_document.get();
        // The last save's compression, not the document's own: a plain OK
        // saves what the user chose before.
        FillJpegOptions(dialog);
        dialog.InitDialog();
        const bool accepted = UiServices::instance().runDialog(&dialog) == QDialog::Accepted;
        KeepJpegOptions(dialog);
        if (!accepted)
            return false;
        m_document->SetJpegCompression(dialog.compression);
    } else if (type == FileTypeGif && m_document->HasTrueColor()) {
        CDlgSelectPal dialog(this, "JpgOption");
        dialog.frameCount = m_document->FrameCount();
        dialog.allFramesAllowed = 0;
        dialog.colorCount = 256;
        dialog.InitDialog();
        if (UiServices::instance().runDialog(&dialog) != QDialog::Accepted)
            return false;
        reduced = CopyDocument(*m_document);
        if (!reduced || !ConvertColorDepth(*reduced, dialog.colorCount, dialog.palette(),
                                           dialog.resultFlags | ReduceAllFrames)) {
            WarningBox(fileErrorMessageOr(CodecError::GifInvalidBits, path, CodecError::CantWrite));
            return false;
        }
        written = reduced.get();
    }
    // The GIF writer makes every pixel under a transparent alpha value the
    // transparent colour: opaque pixels of that colour would vanish too.
    if (type == FileTypeGif && written->TransparencyOverlaps(ReduceAllFrames)
        && !AskYesNo(this, QT_TRANSLATE_NOOP("COrvelSubView", "SIDS_TRANSCOLOROVERLAP")))
        return false;

    const int code = written->SaveFile(path, type);
    if (code != CodecError::Ok) {
        WarningBox(fileErrorMessageOr(code, path, CodecError::CantWrite));
        return false;
    }
    m_modified = false;
    // A step begun before and taken back later, having changed nothing,
    // leaves the image as saved.
    for (auto& mark : m_marksBefore)
        mark.second = false;
    m_untitled = false;
    updateViewport();
    stateChanged();
    return true;
}
