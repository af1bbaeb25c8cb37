#include "controls/minislider.h"
#include "controls/previewbtn.h"
#include "dialogs/dlgborder.h"
#include "engine/borderlist.h"
#include "engine/codecs/archive.h"
#include "engine/codecs/borderinfo.h"
#include "foundation/core/global.h"
#include "foundation/ui/bevel.h"
#include "support/locale_kind.h"
#include "option_dialog_fixture.h"

#include <QBuffer>
#include <QCheckBox>
#include <QListWidget>
#include <QPainter>
#include <QTemporaryDir>

namespace {

const QRgb kGreen = qRgb(0, 200, 0);

QPixmap Solid(int w, int h)
{
    QPixmap pixmap(w, h);
    pixmap.fill(QColor(kGreen));
    return pixmap;
}

class BorderDialog : public OptionDialogTest {
protected:
    void SetUp() override
    {
        OptionDialogTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir("Border"));
        // The shipped library: film, gold, lace (piece borders), rope (tiles).
        shipped.SetBaseDir(QStringLiteral(ORVEL_SOURCE_DIR "/resources"));
        ASSERT_EQ(shipped.GetCount(), 4);
    }
    CDlgBorder& Open(CBorderList& library, const QPixmap& picture = QPixmap())
    {
        dlg = std::make_unique<CDlgBorder>(nullptr, nullptr, &library);
        dlg->imagePixmap = picture;
        dlg->UpdateSizeLabels();
        return *dlg;
    }
    int Row(const char* file) const
    {
        for (int i = 0; i < shipped.GetCount(); ++i)
            if (shipped.Record(i)->file == QLatin1String(file))
                return i;
        return -1;
    }
    void ClickRow(int row)
    {
        QListWidget* list = dlg->BorderList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(row)).center());
    }
    QString Label(const char* name) const { return dlg->findChild<QLabel*>(name)->text(); }
    QCheckBox* Box(const char* key) const
    {
        for (QCheckBox* box : dlg->findChildren<QCheckBox*>())
            if (box->text() == QLatin1String(key))
                return box;
        return nullptr;
    }
    void TypeWidth(const QString& text) { dlgtest::TypeInto(dlg->WidthSlider()->editBox(), text); }
    QPushButton* Ok() const { return dlg->findChild<QPushButton*>("OKBUTTON"); }

    // What the pane must show: the picture fitted into the pane less its
    // margin, and the library's own drawing of the border at the reduced
    // scale, over the picture's edge or around it.
    QImage ExpectedPane(int index, QSize picture, int width, bool enlarge, CBorderList* library = nullptr)
    {
        CBorderList& borders = library ? *library : shipped;
        const QSize pane = dlg->PreviewPane()->size();
        QImage out(pane, QImage::Format_RGB32);
        out.fill(SystemColor(SysColorButton, dlg->PreviewPane()));
        const int aw = pane.width() - 40, ah = pane.height() - 40;
        const double r = std::max(double(picture.width()) / aw, double(picture.height()) / ah);
        const int fw = int(picture.width() / r), fh = int(picture.height() / r);
        CGeoRect area(20 + (aw - fw) / 2, 20 + (ah - fh) / 2, 0, 0);
        area.right = area.left + fw;
        area.bottom = area.top + fh;
        QPainter painter(&out);
        painter.fillRect(area.ToQRect(), QColor(kGreen));
        const int scale = int(width / r);
        if (!enlarge) {
            CGeoRect insets;
            borders.GetInsets(insets, index, scale);
            area = CGeoRect(area.left + insets.left, area.top + insets.top, area.right - insets.right,
                            area.bottom - insets.bottom);
        }
        PainterBorderTarget target(painter);
        borders.DrawBorder(target, index, area, scale, nullptr, 0);
        return out;
    }
    // The pane's inside, without its frame, against the expected picture.
    void ExpectPane(const QImage& expected)
    {
        const QImage shown = dlgtest::Grab(dlg->PreviewPane());
        ASSERT_EQ(shown.size(), expected.size());
        for (int y = 1; y < shown.height() - 1; ++y)
            for (int x = 1; x < shown.width() - 1; ++x)
                ASSERT_EQ(shown.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
    }

    // The shipped gold border, its block naming it by the bytes given, as
    // the library's only file.
    void WriteNamedBorder(const QByteArray& name, const QString& fileName)
    {
        QFile gold(QStringLiteral(ORVEL_SOURCE_DIR "/resources/Border/gold.gif"));
        ASSERT_TRUE(gold.open(QIODevice::ReadOnly));
        QByteArray bytes = gold.readAll();
        const int at = int(bytes.indexOf(QByteArray("\x21\xFF\x0BKvenstal", 11)));
        ASSERT_GE(at, 0);
        BORDERINFO stored;
        ASSERT_TRUE(DecodeBorderBlock(bytes.constData() + at + 15, kBorderBlockChars, stored));
        stored.name.fill(0);
        ASSERT_LT(name.size(), qsizetype(stored.name.size()));
        std::memcpy(stored.name.data(), name.constData(), size_t(name.size()));
        QBuffer block;
        ASSERT_TRUE(block.open(QIODevice::WriteOnly));
        {
            CArchive archive(&block);
            ASSERT_TRUE(EncodeBorderBlock(archive, stored));
            ASSERT_TRUE(archive.Close());
        }
        bytes.replace(at, 232, block.data());
        QFile copy(dir.path() + "/Border/" + fileName);
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(bytes);
    }

    QTemporaryDir dir;
    CBorderList shipped;
    std::unique_ptr<CDlgBorder> dlg;
};

TEST_F(BorderDialog, ListsTheLibraryWithTheFirstBorderChosen)
{
    CDlgBorder& d = Open(shipped);
    EXPECT_EQ(d.windowTitle(), "BORDER");
    EXPECT_EQ(d.size(), QSize(378, 308));
    ASSERT_EQ(d.BorderList()->count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(d.BorderList()->item(i)->text(), QString::fromUtf8(shipped.GetName(i)));
    EXPECT_EQ(d.BorderList()->currentRow(), 0);
    EXPECT_EQ(d.borderIndex, 0);
    EXPECT_EQ(d.borderWidth, 1000);
    EXPECT_EQ(d.enlarge, 0);
    EXPECT_EQ(d.previewOn, 1);
    EXPECT_TRUE(Box("PREVIEW")->isChecked());
    EXPECT_FALSE(Box("ENLARGEIMAGE")->isChecked());
    EXPECT_EQ(d.WidthSlider()->value(), 90);
    EXPECT_EQ(d.WidthSlider()->editBox()->text(), "90");
    EXPECT_EQ(d.PreviewPane()->geometry(), QRect(165, 120, 199, 177));
    EXPECT_TRUE(Ok()->isEnabled());
    EXPECT_TRUE(d.findChild<QLabel*>("BORDERNOTICE")->isHidden());
    EXPECT_TRUE(ui().warnings.empty());
}

TEST_F(BorderDialog, SliderSetsTheWidthInPerMille)
{
    CDlgBorder& d = Open(shipped);
    for (auto [typed, width] : {std::pair{"0", 100}, {"180", 1900}, {"90", 1000}, {"45", 550}}) {
        TypeWidth(typed);
        EXPECT_EQ(d.borderWidth, width) << typed;
    }
}

TEST_F(BorderDialog, ResultSizeGrowsByTheInsetsOnlyWhenEnlarging)
{
    CDlgBorder& d = Open(shipped, Solid(120, 80));
    const int gold = Row("gold.gif");
    ClickRow(gold);
    ASSERT_EQ(d.borderIndex, gold);
    EXPECT_EQ(Label("ORIGINALSIZE"), "(120,80)");
    EXPECT_EQ(Label("RESULTSIZE"), "(120,80)");

    CGeoRect insets;
    ASSERT_EQ(shipped.GetInsets(insets, gold, 1000), 1);
    ASSERT_GT(insets.left, 0);
    dlgtest::Toggle(Box("ENLARGEIMAGE"));
    EXPECT_EQ(d.enlarge, 1);
    EXPECT_EQ(Label("RESULTSIZE"), QString::asprintf("(%d,%d)", 120 + insets.left + insets.right,
                                                     80 + insets.top + insets.bottom));
    TypeWidth("0");
    shipped.GetInsets(insets, gold, 100);
    EXPECT_EQ(Label("RESULTSIZE"), QString::asprintf("(%d,%d)", 120 + insets.left + insets.right,
                                                     80 + insets.top + insets.bottom));
    dlgtest::Toggle(Box("ENLARGEIMAGE"));
    EXPECT_EQ(d.enlarge, 0);
    EXPECT_EQ(Label("RESULTSIZE"), "(120,80)");

    // No picture counts as 100 by 100.
    d.imagePixmap = QPixmap();
    d.show();
    EXPECT_EQ(Label("ORIGINALSIZE"), "(100,100)");
}

TEST_F(BorderDialog, PreviewShowsTheLibrarysDrawingOverOrAroundThePicture)
{
    struct Case {
        const char* file;
        QSize picture;
        const char* typed;
        int width;
        bool enlarge;
    };
    // The pane is 199 by 177: 159 by 137 inside its margin.
    const Case cases[] = {
        {"gold.gif", {159, 137}, "90", 1000, false},
        {"gold.gif", {159, 137}, "90", 1000, true},
        // Twice the area: the picture and the border's scale are halved.
        {"lace.gif", {318, 274}, "140", 1500, false},
        {"rope.gif", {318, 274}, "90", 1000, true},
        // Narrow and small: enlarged to the area's height and centred.
        {"gold.gif", {50, 100}, "20", 300, false},
        {"film.gif", {50, 100}, "90", 1000, true},
    };
    for (const Case& c : cases) {
        CDlgBorder& d = Open(shipped, Solid(c.picture.width(), c.picture.height()));
        ClickRow(Row(c.file));
        TypeWidth(c.typed);
        ASSERT_EQ(d.borderWidth, c.width);
        if (c.enlarge)
            dlgtest::Toggle(Box("ENLARGEIMAGE"));
        SCOPED_TRACE(c.file);
        const QImage expected = ExpectedPane(Row(c.file), c.picture, c.width, c.enlarge);
        ExpectPane(expected);
        // The border is there, and over the picture only when not enlarging.
        int border = 0, green = 0;
        const QRgb field = SystemColor(SysColorButton, d.PreviewPane()).rgb();
        for (int y = 1; y < expected.height() - 1; ++y)
            for (int x = 1; x < expected.width() - 1; ++x) {
                border += expected.pixel(x, y) != field && expected.pixel(x, y) != kGreen;
                green += expected.pixel(x, y) == kGreen;
            }
        EXPECT_GT(border, 200);
        const double r = std::max(c.picture.width() / 159.0, c.picture.height() / 137.0);
        const int fitted = int(c.picture.width() / r) * int(c.picture.height() / r);
        if (c.enlarge)
            EXPECT_EQ(green, fitted);
        else
            EXPECT_LT(green, fitted - border / 2);
    }
}

TEST_F(BorderDialog, PreviewOffLeavesTheEmptyField)
{
    CDlgBorder& d = Open(shipped, Solid(159, 137));
    dlgtest::Toggle(Box("PREVIEW"));
    EXPECT_EQ(d.previewOn, 0);
    QImage empty(d.PreviewPane()->size(), QImage::Format_RGB32);
    empty.fill(SystemColor(SysColorButton, d.PreviewPane()));
    ExpectPane(empty);
    dlgtest::Toggle(Box("PREVIEW"));
    EXPECT_EQ(d.previewOn, 1);
    ExpectPane(ExpectedPane(0, {159, 137}, 1000, false));
}

TEST_F(BorderDialog, ThePictureIsScaledToItsNearestPixels)
{
    // Stripes one pixel wide, halved into the area: every pixel shown is one
    // of the picture's own, none a blend of two.
    QImage stripes(318, 274, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x)
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixel(x, y, (x + y / 3) % 2 ? qRgb(200, 0, 0) : qRgb(0, 0, 200));
    const QPixmap picture = QPixmap::fromImage(stripes);
    CDlgBorder& d = Open(shipped, picture);
    // Enlarging draws the border around the picture, leaving it whole.
    dlgtest::Toggle(Box("ENLARGEIMAGE"));
    ASSERT_EQ(d.enlarge, 1);
    const QImage expected = picture.scaled(159, 137, Qt::IgnoreAspectRatio, Qt::FastTransformation).toImage();
    const QImage shown = dlgtest::Grab(d.PreviewPane());
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            ASSERT_EQ(shown.pixel(20 + x, 20 + y), expected.pixel(x, y)) << x << "," << y;
}

TEST_F(BorderDialog, OkHandsOverTheChoice)
{
    CDlgBorder& d = Open(shipped, Solid(64, 64));
    ClickRow(2);
    dlgtest::Toggle(Box("ENLARGEIMAGE"));
    TypeWidth("100");
    dlgtest::Click(&d, "OKBUTTON");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.borderIndex, 2);
    EXPECT_EQ(d.enlarge, 1);
    EXPECT_EQ(d.borderWidth, 1100);
}

// With no border to choose, the index stays 0 and the pane shows the
// picture alone; the dialog says why it cannot be accepted, below the
// picture.
TEST_F(BorderDialog, EmptyLibraryShowsThePictureAndCannotBeAccepted)
{
    CBorderList empty;
    empty.SetBaseDir(dir.path());
    CDlgBorder& d = Open(empty, Solid(159, 137));
    EXPECT_EQ(d.BorderList()->count(), 0);
    EXPECT_EQ(d.BorderList()->currentRow(), -1);
    EXPECT_EQ(d.borderIndex, 0);
    EXPECT_FALSE(d.BorderUsable());
    EXPECT_FALSE(Ok()->isEnabled());
    const QLabel* notice = d.findChild<QLabel*>("BORDERNOTICE");
    EXPECT_FALSE(notice->isHidden());
    EXPECT_EQ(notice->text(), "NOBORDERS");
    dlgtest::Toggle(Box("ENLARGEIMAGE"));
    EXPECT_EQ(Label("RESULTSIZE"), "(159,137)");
    dlgtest::Click(&d, "OKBUTTON");
    QTest::keyClick(&d, Qt::Key_Return);
    EXPECT_NE(d.result(), QDialog::Accepted);
    ExpectPane(ExpectedPane(0, {159, 137}, 1000, true, &empty));
    // The notice lies in the pane's bottom margin, clear of the picture.
    const QRect picture(d.PreviewPane()->mapTo(&d, QPoint(20, 20)), QSize(159, 137));
    EXPECT_FALSE(notice->geometry().intersects(picture));
    EXPECT_TRUE(d.PreviewPane()->geometry().contains(notice->geometry()));
}

// A border whose pictures cannot be read stays chosen: the pane shows the
// picture with no border, the result counts its insets, and OK stays off.
TEST_F(BorderDialog, BorderThatCannotBeReadShowsThePictureAndCannotBeAccepted)
{
    // A copy of the shipped gold border, and a film border cut short after
    // its description: it is listed, but its pictures cannot be read.
    const QString folder = dir.path() + "/Border/";
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVEL_SOURCE_DIR "/resources/Border/gold.gif"), folder + "b_gold.gif"));
    QFile film(QStringLiteral(ORVEL_SOURCE_DIR "/resources/Border/film.gif"));
    ASSERT_TRUE(film.open(QIODevice::ReadOnly));
    QFile cut(folder + "a_cut.gif");
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(film.readAll().left(int(film.size()) - 300));
    cut.close();
    CBorderList library;
    library.SetBaseDir(dir.path());
    ASSERT_EQ(library.GetCount(), 2);
    CGeoRect insets;
    ASSERT_EQ(library.GetInsets(insets, 0, 1000), 1);
    ASSERT_EQ(insets, CGeoRect(0, 10, 0, 10));

    CDlgBorder& d = Open(library, Solid(80, 80));
    ASSERT_EQ(ui().warnings.size(), 1u);
    EXPECT_EQ(ui().warnings[0].text, "cannot load Border " + folder + "a_cut.gif");
    EXPECT_EQ(d.BorderList()->currentRow(), 0);
    EXPECT_EQ(d.borderIndex, 0);
    EXPECT_FALSE(d.BorderUsable());
    EXPECT_FALSE(Ok()->isEnabled());
    EXPECT_EQ(d.findChild<QLabel*>("BORDERNOTICE")->text(), "BADBORDER");
    EXPECT_FALSE(d.findChild<QLabel*>("BORDERNOTICE")->isHidden());
    dlgtest::Toggle(Box("ENLARGEIMAGE"));
    EXPECT_EQ(Label("RESULTSIZE"), "(80,100)");
    ExpectPane(ExpectedPane(0, {80, 80}, 1000, true, &library));
    dlgtest::Toggle(Box("ENLARGEIMAGE"));
    ExpectPane(ExpectedPane(0, {80, 80}, 1000, false, &library));
    // Green shows in the picture's place: the picture with no border.
    EXPECT_EQ(dlgtest::Grab(d.PreviewPane()).pixel(99, 88), kGreen);

    ClickRow(1);
    EXPECT_EQ(d.borderIndex, 1);
    EXPECT_TRUE(d.BorderUsable());
    EXPECT_TRUE(Ok()->isEnabled());
    EXPECT_TRUE(d.findChild<QLabel*>("BORDERNOTICE")->isHidden());
    // Back to the broken one: no second warning, and again OK is off.
    ClickRow(0);
    EXPECT_EQ(d.borderIndex, 0);
    EXPECT_FALSE(Ok()->isEnabled());
    EXPECT_EQ(ui().warnings.size(), 1u);
    ClickRow(1);
    dlgtest::Click(&d, "OKBUTTON");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.borderIndex, 1);
}

// A picture fitted to no width draws nothing; the border still goes around
// where it would be.
TEST_F(BorderDialog, APictureFittedToNoWidthIsNotDrawn)
{
    CDlgBorder& d = Open(shipped, Solid(1, 400));
    dlgtest::Toggle(Box("ENLARGEIMAGE"));
    const QImage expected = ExpectedPane(0, {1, 400}, 1000, true);
    ExpectPane(expected);
    const QImage shown = dlgtest::Grab(d.PreviewPane());
    int green = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            green += shown.pixel(x, y) == kGreen;
    EXPECT_EQ(green, 0);
}

// Names are the library's local text, decoded: EUC-KR block names under the
// Korean locale kind, file names otherwise.
TEST_F(BorderDialog, NamesAreDecodedFromTheLocalEncoding)
{
    ASSERT_NO_FATAL_FAILURE(WriteNamedBorder(QByteArray("\xC7\xD1\xB1\xDB"), QString::fromUtf8("금테.gif")));

    struct Case {
        int kind;
        QString shown;
    };
    for (const Case& c : {Case{CGlobal::LocaleKorean, QString::fromUtf8("한글")},
                          Case{CGlobal::LocaleDefault, QString::fromUtf8("금테.gif")}}) {
        LocaleKind locale(c.kind);
        CBorderList library;
        library.SetBaseDir(dir.path());
        CDlgBorder& d = Open(library);
        ASSERT_EQ(d.BorderList()->count(), 1);
        EXPECT_EQ(d.BorderList()->item(0)->text(), c.shown) << c.kind;
        dlg.reset();
    }
}

// Under the Korean kind a block name that is no whole EUC-KR (its last
// character cut, a pair of the Windows extension) still shows its
// characters, a replacement character for what cannot be read.
TEST_F(BorderDialog, NamesThatAreNoWholeEucKrAreShownAsEucKr)
{
    LocaleKind korean(CGlobal::LocaleKorean);
    const QString replacement(QChar::ReplacementCharacter);
    const struct {
        QByteArray name;
        QString shown;
    } cases[] = {
        {QByteArray("\xB1\xDD\xC5\xD7\xB5\xCE\xB8"), QString::fromUtf8("금테두") + replacement},
        {QByteArray("\xC7\xD1\x8C\x63\xB1\xDB"),
         QString::fromUtf8("한") + replacement + "c" + QString::fromUtf8("글")},
    };
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(WriteNamedBorder(c.name, QStringLiteral("gold.gif")));
        CBorderList library;
        library.SetBaseDir(dir.path());
        CDlgBorder& d = Open(library);
        ASSERT_EQ(d.BorderList()->count(), 1);
        EXPECT_EQ(d.BorderList()->item(0)->text().toStdString(), c.shown.toStdString())
            << c.name.toHex(' ').constData();
        dlg.reset();
    }
}

TEST_F(BorderDialog, HelpOpensItsPage)
{
    CDlgBorder& d = Open(shipped);
    dlgtest::Click(&d, "HELPBUTTON");
    EXPECT_TRUE(HelpShows("image02.htm?#border"));
}

} // namespace
