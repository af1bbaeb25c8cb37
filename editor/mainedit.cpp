#include "editor/mainedit.h"

#include "foundation/core/homedir.h"
#include "foundation/core/settings.h"

#include <QDir>
#include <QMap>
#include <QSet>
#include <algorithm>

CMainEdit* g_mainEdit = nullptr;

namespace {

constexpr char kSection[] = "Variables";
constexpr int kStoredHistory = 10;
// A stored view mode up to this one restarts in the small picture mode.
constexpr int kLastCleanedViewMode = 1013;
constexpr int kRestartViewMode = 1012;

// One row per key of "Variables", in load and store order.
struct VariableKey {
    enum Kind {
        Int,          // an integer, its present value the default
        IntFixed,     // an integer with a fixed default
        String,       // a string, its present value the default
        StringEmpty,  // a string, empty by default
        StringHome,   // a directory, the program directory by default
    };
    const char* key;
    Kind kind;
    int fixed;
    int& (*intField)(CMainEdit&);
    QString& (*stringField)(CMainEdit&);
};

#define INT_FIELD(expr) [](CMainEdit& e) -> int& { return expr; }
#define WORD_FIELD(expr) [](CMainEdit& e) -> int& { return reinterpret_cast<int&>(expr); }
#define STRING_FIELD(expr) [](CMainEdit& e) -> QString& { return expr; }

const VariableKey kVariables[] = {
    {"CabinetVisible", VariableKey::Int, 0, INT_FIELD(e.m_cabinetVisible), nullptr},
    {"InformationUnit", VariableKey::Int, 0, INT_FIELD(e.m_informationUnit), nullptr},
    {"BrushType", VariableKey::Int, 0, INT_FIELD(e.m_brushType), nullptr},
    {"BrushShape", VariableKey::Int, 0, INT_FIELD(e.m_brushShape), nullptr},
    {"BrushMargin", VariableKey::Int, 0, INT_FIELD(e.m_brushMargin), nullptr},
    {"BrushSize", VariableKey::Int, 0, INT_FIELD(e.m_brushSize), nullptr},
    {"Transpare", VariableKey::Int, 0, INT_FIELD(e.m_transparency), nullptr},
    {"Lasso", VariableKey::Int, 0, INT_FIELD(e.m_lasso), nullptr},
    {"BucketMode", VariableKey::Int, 0, INT_FIELD(e.m_bucketMode), nullptr},
    {"BrushOption", VariableKey::Int, 0, INT_FIELD(e.m_brushOption), nullptr},
    {"Tolerance", VariableKey::Int, 0, INT_FIELD(e.m_tolerance), nullptr},
    {"BrushFlag", VariableKey::Int, 0, INT_FIELD(e.m_brushFlag), nullptr},
    {"ColorModel", VariableKey::Int, 0, INT_FIELD(e.m_colorModel), nullptr},
    {"ForeColor", VariableKey::Int, 0, WORD_FIELD(e.m_foreColor), nullptr},
    {"BackColor", VariableKey::Int, 0, WORD_FIELD(e.m_backColor), nullptr},
    {"DrawTool", VariableKey::Int, 0, INT_FIELD(e.m_drawTool), nullptr},
    {"Typeface", VariableKey::String, 0, nullptr, STRING_FIELD(e.m_typeface)},
    {"FontSize", VariableKey::Int, 0, INT_FIELD(e.m_fontSize), nullptr},
    {"FontFlag", VariableKey::Int, 0, INT_FIELD(e.m_fontFlag), nullptr},
    {"LastDrawText", VariableKey::StringEmpty, 0, nullptr, STRING_FIELD(e.m_lastDrawText)},
    {"ChildMax", VariableKey::Int, 0, INT_FIELD(e.m_childMax), nullptr},
    {"FrameMax", VariableKey::Int, 0, INT_FIELD(e.m_frameMax), nullptr},
    {"SlideShowFlag", VariableKey::Int, 0, INT_FIELD(e.m_slideShowFlag), nullptr},
    {"AnimationOptimize", VariableKey::Int, 0, INT_FIELD(e.m_animationOptimize), nullptr},
    {"JpgCompress", VariableKey::Int, 0, INT_FIELD(e.m_jpgCompress), nullptr},
    {"JpgPreview", VariableKey::Int, 0, INT_FIELD(e.m_jpgPreview), nullptr},
    {"JpgLineSpeed", VariableKey::Int, 0, INT_FIELD(e.m_jpgLineSpeed), nullptr},
    {"LastOpenDir", VariableKey::StringHome, 0, nullptr, STRING_FIELD(e.m_lastOpenDir)},
    {"LastSaveDir", VariableKey::StringHome, 0, nullptr, STRING_FIELD(e.m_lastSaveDir)},
    {"LastOpenFileType", VariableKey::IntFixed, 1, INT_FIELD(e.m_lastOpenFileType), nullptr},
    {"LastSaveFileType", VariableKey::IntFixed, 1, INT_FIELD(e.m_lastSaveFileType), nullptr},
    {"LastThumbDir", VariableKey::StringHome, 0, nullptr, STRING_FIELD(e.m_lastThumbDir)},
    {"ImagePrtFlag", VariableKey::IntFixed, 4096, INT_FIELD(e.m_imagePrint[PrintSettings::Flags]), nullptr},
    {"ImagePrtZoom", VariableKey::IntFixed, 100, INT_FIELD(e.m_imagePrint[PrintSettings::Zoom]), nullptr},
    {"ImagePrtMleft", VariableKey::IntFixed, 2000, INT_FIELD(e.m_imagePrint[PrintSettings::MarginLeft]), nullptr},
    {"ImagePrtMright", VariableKey::IntFixed, 2000, INT_FIELD(e.m_imagePrint[PrintSettings::MarginRight]), nullptr},
    {"ImagePrtMtop", VariableKey::IntFixed, 2000, INT_FIELD(e.m_imagePrint[PrintSettings::MarginTop]), nullptr},
    {"ImagePrtMbottom", VariableKey::IntFixed, 2000, INT_FIELD(e.m_imagePrint[PrintSettings::MarginBottom]), nullptr},
    {"ImagePrtUnit", VariableKey::IntFixed, 1, INT_FIELD(e.m_imagePrint[PrintSettings::Unit]), nullptr},
    {"ThumbSplitWidth", VariableKey::Int, 0, INT_FIELD(e.m_thumbSplitWidth), nullptr},
    {"ThumbSortMode", VariableKey::Int, 0, INT_FIELD(e.m_thumbSortMode), nullptr},
    {"ThumbViewMode", VariableKey::Int, 0, INT_FIELD(e.m_thumbViewMode), nullptr},
    {"ThumbPrtFlag", VariableKey::IntFixed, 0x10000, INT_FIELD(e.m_thumbPrint[PrintSettings::Flags]), nullptr},
    {"ThumbPrtMleft", VariableKey::IntFixed, 2000, INT_FIELD(e.m_thumbPrint[PrintSettings::MarginLeft]), nullptr},
    {"ThumbPrtMright", VariableKey::IntFixed, 2000, INT_FIELD(e.m_thumbPrint[PrintSettings::MarginRight]), nullptr},
    {"ThumbPrtMtop", VariableKey::IntFixed, 2000, INT_FIELD(e.m_thumbPrint[PrintSettings::MarginTop]), nullptr},
    {"ThumbPrtMbottom", VariableKey::IntFixed, 2000, INT_FIELD(e.m_thumbPrint[PrintSettings::MarginBottom]), nullptr},
    {"ThumbPrtCMx", VariableKey::IntFixed, 1000, INT_FIELD(e.m_thumbPrint[PrintSettings::GapX]), nullptr},
    {"ThumbPrtCMy", VariableKey::IntFixed, 1000, INT_FIELD(e.m_thumbPrint[PrintSettings::GapY]), nullptr},
    {"ThumbPrtCW", VariableKey::IntFixed, 3000, INT_FIELD(e.m_thumbPrint[PrintSettings::CellWidth]), nullptr},
    {"ThumbPrtCH", VariableKey::IntFixed, 3000, INT_FIELD(e.m_thumbPrint[PrintSettings::CellHeight]), nullptr},
    {"ThumbPrtUnit", VariableKey::IntFixed, 1, INT_FIELD(e.m_thumbPrint[PrintSettings::Unit]), nullptr},
};

#undef INT_FIELD
#undef WORD_FIELD
#undef STRING_FIELD

} // namespace

CMainEdit::CMainEdit() : m_textFont(QStringLiteral("Helvetica"), 16, QFont::Normal)
{
    m_lastOpenDir = m_lastSaveDir = m_lastThumbDir = QDir::currentPath();
    m_imagePrint[PrintSettings::Flags] = 4096;
    m_thumbPrint[PrintSettings::Flags] = 0x10000;
    for (PrintSettings* p : {&m_imagePrint, &m_thumbPrint}) {
        (*p)[PrintSettings::Unit] = 1;
        (*p)[PrintSettings::MarginLeft] = (*p)[PrintSettings::MarginRight] = 2000;
        (*p)[PrintSettings::MarginTop] = (*p)[PrintSettings::MarginBottom] = 2000;
    }
    m_imagePrint[PrintSettings::Zoom] = 100;
    m_thumbPrint[PrintSettings::Columns] = m_thumbPrint[PrintSettings::Rows] = 1;
    m_thumbPrint[PrintSettings::CellWidth] = m_thumbPrint[PrintSettings::CellHeight] = 3000;
    m_thumbPrint[PrintSettings::GapX] = m_thumbPrint[PrintSettings::GapY] = 1000;
}

CMainEdit::~CMainEdit()
{
    ClearPlacement();
}

void CMainEdit::ClearPlacement()
{
    m_placementSize = CGeoSize();
    m_placement.reset();
}

void CMainEdit::AddDirHistory(const QString& dir)
{
    if (!m_dirHistory.contains(dir))
        m_dirHistory.append(dir);
}

int CMainEdit::SetTolerance(int tolerance)
{
    m_tolerance = tolerance;
    return 1;
}

void CMainEdit::SetFont(const QString& typeface, int size, int flags)
{
    m_typeface = typeface;
    m_fontSize = size;
    m_fontFlag = flags;
}

void CMainEdit::GetFont(QString& typeface, int& size, int& flags) const
{
    typeface = m_typeface;
    size = m_fontSize;
    flags = m_fontFlag;
}

void CMainEdit::Serialize(bool load)
{
    for (const VariableKey& k : kVariables) {
        const QString key = QLatin1String(k.key);
        switch (k.kind) {
        case VariableKey::Int:
        case VariableKey::IntFixed: {
            int& field = k.intField(*this);
            if (!load)
                WriteSettingInt(kSection, key, field);
            else
                field = ReadSettingInt(kSection, key, k.kind == VariableKey::Int ? field : k.fixed);
            break;
        }
        case VariableKey::String:
        case VariableKey::StringEmpty:
        case VariableKey::StringHome: {
            QString& field = k.stringField(*this);
            if (!load)
                WriteSettingString(kSection, key, field);
            else if (k.kind == VariableKey::StringEmpty)
                ReadSettingString(kSection, key, field);
            else
                ReadSettingStringDef(kSection, key, field, k.kind == VariableKey::String ? QString(field) : g_homeDir);
            break;
        }
        }
    }

    const QString countKey = QStringLiteral("ThumbDirHistoryCount");
    if (!load) {
        // The ten added last, oldest first, so a load rebuilds the same order:
        // the first ten would keep a full history from ever taking a new one.
        const int n = std::min<int>(m_dirHistory.size(), kStoredHistory);
        const int first = m_dirHistory.size() - n;
        WriteSettingInt(kSection, countKey, n);
        for (int i = 1; i <= n; ++i)
            WriteSettingString(kSection, QStringLiteral("ThumbDirHistory%1").arg(i), m_dirHistory[first + i - 1]);
        return;
    }

    // Each entry is read with an empty default, which enters a missing one.
    // Past as many numbers as the table holds entries most are missing, and a
    // damaged count would enter billions of them: there only the entries the
    // table holds are looked up, in their order, and nothing is entered.
    const int count = ReadSettingInt(kSection, countKey, 0);
    const int n = std::min<qsizetype>(count, g_settings ? g_settings->entries().size() : 0);
    // Repeats are found in a set: a file of many entries costs no square of them.
    QSet<QString> held(m_dirHistory.cbegin(), m_dirHistory.cend());
    auto add = [&](const QString& dir) {
        if (!dir.isEmpty() && !held.contains(dir)) {
            held.insert(dir);
            m_dirHistory.append(dir);
        }
    };
    for (int i = 1; i <= n; ++i) {
        QString dir;
        ReadSettingStringDef(kSection, QStringLiteral("ThumbDirHistory%1").arg(i), dir, QString());
        add(dir);
    }
    if (count > n && g_settings) {
        const QString prefix = QLatin1String(kSection) + QStringLiteral("|ThumbDirHistory");
        QMap<int, QString> further;
        const QMap<QString, QString>& entries = g_settings->entries();
        for (auto it = entries.lowerBound(prefix); it != entries.cend() && it.key().startsWith(prefix); ++it) {
            const QStringView digits = QStringView(it.key()).mid(prefix.size());
            bool number = false;
            const int i = digits.toInt(&number);
            if (number && i > n && i <= count && digits == QString::number(i))
                further.insert(i, it.value());
        }
        for (const QString& dir : std::as_const(further))
            add(dir);
    }

    m_borderList.SetBaseDir(g_homeDir);
    // A pastel or crayon brush from the last run needs its texture again,
    // or it would paint nothing until picked anew.
    LoadBrushTexture();

    // A view mode up to 1013 restarts as 1012; 1014 and above stay. A mode
    // past the browser's list, a sort outside its list, an unknown
    // information unit and any split width stay as stored: where they are
    // used they mean no thumbnails, the listing's order, lengths as pixels
    // and a tree of that width.
    if (m_thumbViewMode <= kLastCleanedViewMode)
        m_thumbViewMode = kRestartViewMode;
    HoldLoadedBrush();
}
