// The editor's open path as File > Open takes it: the canvas picks the reader
// by the name's extension ("bi" and GIF by the program's own codecs), and a
// file of any other name goes to Qt's readers, which look at the contents.
// Each input is opened under all three kinds of name; a document that opens
// is rendered frame by frame.

#include "editor/canvas/canvas.h"
#include "editor/mainedit.h"
#include "editor/startup.h"
#include "engine/imageboard.h"
#include "foundation/core/settings.h"
#include "fuzz/fuzz_support.h"

#include <QApplication>
#include <QWidget>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartQt<QApplication>();
    g_homeDir = fuzz::Folder();
    CreateGlobalSettings();
    static CMainEdit edit;
    g_mainEdit = &edit;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QWidget window;
    static COrvelCmd canvas(&window);
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const char* name : {"input.bi", "input.gif", "input.img"}) {
        if (!canvas.openImageFile(fuzz::WriteFile(QLatin1String(name), bytes)))
            continue;
        ImageBoard* document = canvas.document();
        for (int f = 0; f < document->FrameCount(); ++f) {
            CGeoRect rect;
            document->RenderFrame(rect, f);
        }
    }
    return 0;
}
