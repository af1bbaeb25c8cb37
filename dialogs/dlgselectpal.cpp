/*
 * Chooses a palette source with five radio buttons, a dithering kind and the frame options, shows
 * the chosen palette as swatches, and on OK turns the choices into resultFlags. The shown palette
 * lives in m_palette. A fixed source fills it with colorCount built-in entries, the computed
 * source empties it, and the file source replaces it through AskPaletteFile. UpdateControls
 * enables the load button, the all-frames box and the shared-palette box from paletteSource,
 * frameCount and allFrames, and is called after each choice that affects them. The owner sets
 * frameCount, allFramesAllowed and colorCount before InitDialog.
 */
#include "dialogs/dlgselectpal.h"

#include "controls/dialogparts.h"
#include "controls/pallist.h"
#include "engine/colordepth.h"
#include "engine/palettes.h"
#include "foundation/core/messagebox.h"
#include "foundation/core/pathutil.h"
#include "foundation/ui/helplauncher.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Dithering kinds of the combo box, in its order.
const char* const kDitherKeys[] = {
    QT_TRANSLATE_NOOP("COrvelMainWindow", "DITHERTYPE0"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "DITHERTYPE1"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "DITHERTYPE2"),
};

} // namespace

CDlgSelectPal::CDlgSelectPal(QWidget* parent, const char* name) : QDialog(parent)
{
    SetUpDialog(this, name, QCoreApplication::translate("COrvelMainWindow", "PALETTE"), {336, 291});

    auto* group = new QGroupBox(QCoreApplication::translate("COrvelMainWindow", "GROUPPALETTE"), this);
    group->setObjectName(QStringLiteral("GroupG1"));
    group->setGeometry(12, 9, 216, 147);
    m_sources = new QButtonGroup(this);
    // Button ids 0..4 equal the Source values, so idClicked hands OnSelectPalette the source
    // directly; y is each button's top inside the group.
    const struct {
        const char* key;
        int y;
    } sources[] = {
        {QT_TRANSLATE_NOOP("COrvelMainWindow", "WINDOW"), 18}, {QT_TRANSLATE_NOOP("COrvelMainWindow", "MAC"), 35},
        {QT_TRANSLATE_NOOP("COrvelMainWindow", "WEB"), 51},    {QT_TRANSLATE_NOOP("COrvelMainWindow", "USR"), 68},
        {QT_TRANSLATE_NOOP("COrvelMainWindow", "ORDER"), 85},
    };
    for (int id = 0; id < 5; ++id) {
        auto* radio = new QRadioButton(QCoreApplication::translate("COrvelMainWindow", sources[id].key), group);
        // The untranslated key doubles as the object name.
        radio->setObjectName(QString::fromLatin1(sources[id].key));
        radio->setGeometry(14, sources[id].y, 181, 14);
        m_sources->addButton(radio, id);
    }
    m_sources->setExclusive(true);

    m_globalBox = new QCheckBox(QCoreApplication::translate("COrvelMainWindow", "GLOBALPALETTE"), this);
    m_globalBox->setObjectName(QStringLiteral("GLOBALPALETTE"));
    m_globalBox->setGeometry(45, 112, 171, 22);
    // Only a starting state; InitDialog sets it from globalPalette.
    m_globalBox->setChecked(true);
    m_allFramesBox = new QCheckBox(QCoreApplication::translate("COrvelMainWindow", "ALLFRAME"), this);
    m_allFramesBox->setObjectName(QStringLiteral("ALLFRAME"));
    m_allFramesBox->setGeometry(27, 131, 171, 22);

    AddLabel(this, QStringLiteral("Dithering"), QRect(12, 162, 72, 14), Qt::AlignLeft);
    m_ditherBox = new QComboBox(this);
    m_ditherBox->setObjectName(QStringLiteral("DITHERTYPECOMBOBOX"));
    m_ditherBox->setGeometry(88, 158, 140, 21);
    for (const char* key : kDitherKeys)
        m_ditherBox->addItem(QCoreApplication::translate("COrvelMainWindow", key));

    const DialogButtons buttons = AddDialogButtons(this, ButtonNames::Suffixed, 243, {9, 37, 106});
    buttons.ok->setDefault(true);
    m_loadButton = new QPushButton(QCoreApplication::translate("COrvelMainWindow", "CALL"), this);
    m_loadButton->setObjectName(QStringLiteral("LOADBUTTON"));
    m_loadButton->setGeometry(243, 78, 81, 25);

    swatches = AddSwatchList(this, QRect(12, 186, 311, 95));

    connect(m_sources, &QButtonGroup::idClicked, this, &CDlgSelectPal::OnSelectPalette);
    connect(m_globalBox, &QCheckBox::clicked, this, &CDlgSelectPal::OnGlobalpallette);
    connect(m_allFramesBox, &QCheckBox::clicked, this, &CDlgSelectPal::OnAllframe);
    connect(m_ditherBox, &QComboBox::activated, this, &CDlgSelectPal::OnSelchangeDithertyepe);
    connect(buttons.ok, &QPushButton::clicked, this, &CDlgSelectPal::OnOk);
    connect(m_loadButton, &QPushButton::clicked, this, &CDlgSelectPal::OnLoad);
    connect(buttons.help, &QPushButton::clicked, this, &CDlgSelectPal::OnHelp);
}

CDlgSelectPal::~CDlgSelectPal() = default;

int CDlgSelectPal::InitDialog()
{
    // Overwrites any value the owner set: on exactly when there is more than one frame.
    allFrames = frameCount > 1 ? 1 : 0;
    // An out-of-range ditherType leaves the combo on its first item, but ditherType keeps its
    // value.
    if (ditherType >= 0 && ditherType < m_ditherBox->count())
        m_ditherBox->setCurrentIndex(ditherType);
    // The Windows source is loaded before the button for paletteSource is checked.
    LoadFixedPalette(SourceWindows);
    // A paletteSource outside 0..4 has no button, so no radio is checked.
    if (QAbstractButton* b = m_sources->button(paletteSource))
        b->setChecked(true);
    m_allFramesBox->setChecked(allFrames != 0);
    m_globalBox->setChecked(globalPalette != 0);
    UpdateControls();
    return 1;
}

void CDlgSelectPal::LoadFixedPalette(int source)
{
    m_palette.clear();
    // The computed source leaves the palette empty, which OnOk turns into ReduceBuildPalette.
    if (source != SourceComputed) {
        // A 2- or 16-colour target takes its own built-in palette whatever the source; only other
        // counts use the source's palette. For example, colorCount 16 with the Macintosh source
        // loads Palette16Colors.
        BuiltinPaletteKind kind = Palette16Colors;
        if (colorCount == 2)
            kind = Palette2Colors;
        else if (colorCount != 16)
            kind = source == SourceMacintosh ? PaletteMacintosh : source == SourceWeb ? PaletteWeb : PaletteWindows;
        // The Web palette's 216 colours are followed by black entries.
        m_palette.assign(size_t(std::max(colorCount, 0)), PaletteEntry());
        // The vector is sized from colorCount, with a negative count taken as 0, and
        // BuiltinPalette fills that many entries.
        BuiltinPalette(kind, m_palette.data(), int(m_palette.size()));
    }
    FillPaletteList();
}

void CDlgSelectPal::FillPaletteList()
{
    FillSwatches(swatches, m_palette);
}

void CDlgSelectPal::UpdateControls()
{
    // The load button works only for the file source. All frames needs more than one frame and the
    // owner's permission. The shared palette applies only to a computed palette over all frames.
    m_loadButton->setEnabled(paletteSource == SourceFile);
    m_allFramesBox->setEnabled(frameCount > 1 && allFramesAllowed);
    m_globalBox->setEnabled(paletteSource == SourceComputed && allFrames);
}

void CDlgSelectPal::OnSelectPalette(int id)
{
    paletteSource = id;
    if (id == SourceFile) {
        // The palette shown so far stays until a file is loaded.
        UpdateControls();
    } else if (id == SourceComputed) {
        UpdateControls();
        LoadFixedPalette(SourceComputed);
    } else {
        LoadFixedPalette(id);
        UpdateControls();
    }
}

void CDlgSelectPal::OnGlobalpallette()
{
    // Only the field changes; no other control depends on it.
    globalPalette = m_globalBox->isChecked() ? 1 : 0;
}

void CDlgSelectPal::OnAllframe()
{
    allFrames = m_allFramesBox->isChecked() ? 1 : 0;
    // Toggling all frames enables or disables the shared-palette box.
    UpdateControls();
}

void CDlgSelectPal::OnSelchangeDithertyepe(int index)
{
    // In OnOk, index 1 becomes the Floyd-Steinberg flag and index 2 the Burkes flag; any other
    // index adds no dithering flag.
    ditherType = index;
}

void CDlgSelectPal::OnLoad()
{
    QString path;
    // On Loaded, the palette the call put into m_palette is shown.
    switch (AskPaletteFile(this, m_palette, colorCount, path)) {
    case PaletteFile::Loaded:
        FillPaletteList();
        break;
    case PaletteFile::NoPalette:
        // The palette shown before stays, and is what OK returns.
        WarningBox(SubstituteArg(tr("IDS_NOPALETTE_INFILE"), path));
        break;
    // Nothing changes.
    case PaletteFile::Ignored:
        break;
    }
}

void CDlgSelectPal::OnOk()
{
    // The file source is refused only while the palette is empty; the dialog stays open.
    if (paletteSource == SourceFile && m_palette.empty()) {
        WarningBox(tr("IDS_NOPALETTESELECT"));
        return;
    }
    // Rebuilt from scratch on each OK. For example, the computed source with both boxes checked
    // and dithering 1 gives ReduceSharedPalette | ReduceAllFrames | ReduceBuildPalette |
    // ReduceFloydSteinberg.
    resultFlags = 0;
    if (globalPalette)
        resultFlags |= ReduceSharedPalette;
    if (allFrames)
        resultFlags |= ReduceAllFrames;
    if (m_palette.empty())
        resultFlags |= ReduceBuildPalette;
    if (ditherType == 1)
        resultFlags |= ReduceFloydSteinberg;
    else if (ditherType == 2)
        resultFlags |= ReduceBurkes;
    accept();
}

void CDlgSelectPal::OnHelp()
{
    showHelp(QStringLiteral("image05.htm?#selectpal"));
}
