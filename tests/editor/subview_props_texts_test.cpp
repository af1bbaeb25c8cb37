// Texts the files keep, end to end: the image description typed into the
// image property dialog of an image window (and the frame name into the
// frame property dialog), saved through Save As, the bytes of the files, and
// what the dialog shows once the files are opened again, under either
// locale kind.

#include "subview_props_fixture.h"

#include "foundation/core/global.h"
#include "foundation/core/textcodec.h"
#include "support/locale_kind.h"

#include <QInputMethodEvent>

using namespace propstest;
using canvastest::FileBytes;

namespace {

// Typed as a user types: plain keys for ASCII, what an input method commits
// (Hangul, an accented letter) for the rest.
void TypeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QCoreApplication::sendEvent(widget, &commit);
        }
    }
}

// The bytes of the description in each file: the "bi" header's name field
// (up to its first zero) and the GIF's comment extension.
QByteArray BiName(const QByteArray& file)
{
    const QByteArray field = file.mid(64, 32);
    return field.left(field.indexOf('\0') < 0 ? field.size() : field.indexOf('\0'));
}

QByteArray GifComment(const QByteArray& file)
{
    const qsizetype at = file.indexOf(QByteArray("\x21\xFE", 2));
    if (at < 0)
        return QByteArray();
    QByteArray text;
    for (qsizetype i = at + 2; i < file.size() && file[i] != 0; i += 1 + uint8_t(file[i]))
        text += file.mid(i + 1, uint8_t(file[i]));
    return text;
}

// Writes a GIF of one 4 by 3 frame whose comment extension holds the bytes.
void WriteCommentedGif(const QString& path, const QByteArray& comment)
{
    const std::vector<uint8_t> pixels(4 * 3, 1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(codectest::GifBuilder()
                   .Header(4, 3, 2)
                   .Bytes(QByteArray("\x21\xFE", 2) + char(comment.size()) + comment + '\0')
                   .Image(0, 0, 4, 3, pixels)
                   .Trailer()
                   .Data());
}

// The dialog script that notes the description the image property dialog
// shows and accepts it untouched.
std::function<int(QDialog*)> AcceptUntouched(QString& shown)
{
    return [&shown](QDialog* d) {
        shown = d->findChild<QPlainTextEdit*>(QStringLiteral("IMAGEDESC"))->toPlainText();
        Click(d, "OKBUTTON");
        return Result(d);
    };
}

// A text typed under a locale kind and the bytes a file keeps of it.
struct LocalTextCase {
    int kind;
    const char* typed;
    QByteArray bytes;
};

} // namespace

TEST_F(PropsCommands, ADescriptionIsSavedInTheLocalEncodingAndReadBackWhole)
{
    const LocalTextCase cases[] = {
        {CGlobal::LocaleDefault, "한글 café", QByteArray::fromHex("ed959ceab88020636166c3a9")},
        {CGlobal::LocaleKorean, "한글 그림", QByteArray::fromHex("c7d1b1db20b1d7b8b2")},
        // EUC-KR has no é: it goes as '?'.
        {CGlobal::LocaleKorean, "한글 café", QByteArray::fromHex("c7d1b1db206361663f")},
        // Longer than the 30 bytes the files keep: cut after a whole
        // character (three bytes a syllable here, two in EUC-KR).
        {CGlobal::LocaleDefault, "a가나다라마바사아자차카", QString::fromUtf8("a가나다라마바사아자").toUtf8()},
        {CGlobal::LocaleKorean, "a가나다라마바사아자차카타파하가", QByteArray::fromHex(
             "61b0a1b3aab4d9b6f3b8b6b9d9bbe7bec6c0dac2f7c4abc5b8c6c4c7cf")},
    };
    int run = 0;
    for (const LocalTextCase& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        SCOPED_TRACE(typed.toStdString() + " under locale kind " + std::to_string(c.kind));
        LocaleKind locale(c.kind);
        COrvelSubView* view = Window(Palette16);
        Script([&](QDialog* d) {
            auto* description = d->findChild<QPlainTextEdit*>(QStringLiteral("IMAGEDESC"));
            description->setFocus();
            TypeText(description, typed);
            Click(d, "OKBUTTON");
            return Result(d);
        });
        Trigger(view, V::IdImageProp);
        ImagePropRecord kept;
        view->canvas()->document()->ImageProperties(kept, false);
        EXPECT_EQ(kept.name.toLatin1(), UnicodeToLocal(typed));
        EXPECT_TRUE(view->canvas()->isModified());

        const QString names[] = {Path(QString("described%1.bi").arg(run)), Path(QString("described%1.gif").arg(run))};
        ++run;
        for (const QString& name : names) {
            ui().fileNames.push_back(name);
            Trigger(view, V::IdFileSaveAs);
        }
        Close(view);
        const QByteArray bi = FileBytes(names[0]);
        const QByteArray gif = FileBytes(names[1]);
        ASSERT_FALSE(bi.isEmpty());
        ASSERT_FALSE(gif.isEmpty());
        EXPECT_EQ(BiName(bi).toHex(' '), c.bytes.toHex(' '));
        EXPECT_TRUE(UnicodeToLocal(typed).startsWith(GifComment(gif)));
        if (UnicodeToLocal(typed).size() <= 30) {
            EXPECT_EQ(GifComment(gif).toHex(' '), c.bytes.toHex(' '));
        }

        for (const QString& name : names) {
            COrvelSubView* opened = Open(name);
            ASSERT_NE(opened, nullptr) << name.toStdString();
            QString shown;
            Script([&](QDialog* d) {
                shown = d->findChild<QPlainTextEdit*>(QStringLiteral("IMAGEDESC"))->toPlainText();
                return int(QDialog::Rejected);
            });
            Trigger(opened, V::IdImageProp);
            if (name.endsWith(".bi") || UnicodeToLocal(typed).size() <= 30)
                EXPECT_EQ(shown, LocalToUnicode(c.bytes)) << name.toStdString();
            else
                EXPECT_TRUE(typed.startsWith(shown)) << name.toStdString();
            Close(opened);
        }
    }
}

// A description whose bytes are no text of the local encoding (a comment
// another program wrote in Latin-1) comes back as it was when the dialog is
// accepted without an edit; an edit stores the new text.
TEST_F(PropsCommands, AnUneditedDescriptionKeepsItsBytes)
{
    LocaleKind locale(CGlobal::LocaleDefault);
    ASSERT_NO_FATAL_FAILURE(WriteCommentedGif(Path("latin.gif"), QByteArray("caf\xE9")));
    COrvelSubView* view = Open(Path("latin.gif"));
    ASSERT_NE(view, nullptr);
    ImageBoard& document = *view->canvas()->document();
    ImagePropRecord read;
    document.ImageProperties(read, false);
    ASSERT_EQ(read.name.toLatin1(), QByteArray("caf\xE9"));
    QString shown;
    Script(AcceptUntouched(shown));
    Trigger(view, V::IdImageProp);
    EXPECT_EQ(shown, QString::fromUtf8("caf\uFFFD"));
    ImagePropRecord kept;
    document.ImageProperties(kept, false);
    EXPECT_EQ(kept.name.toLatin1(), QByteArray("caf\xE9"));
    EXPECT_FALSE(view->canvas()->isModified());

    Script([&](QDialog* d) {
        auto* description = d->findChild<QPlainTextEdit*>(QStringLiteral("IMAGEDESC"));
        description->setFocus();
        QTest::keyClick(description, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(description, Qt::Key_Backspace);
        TypeText(description, QString::fromUtf8("é"));
        Click(d, "OKBUTTON");
        return Result(d);
    });
    Trigger(view, V::IdImageProp);
    document.ImageProperties(kept, false);
    EXPECT_EQ(kept.name.toLatin1(), QByteArray("caf\xC3\xA9"));
    EXPECT_TRUE(view->canvas()->isModified());
    Close(view);
}

// So does a frame name: bytes that are no text of the local encoding (a
// "bi" saved under the Korean kind opened under UTF-8, a Latin-1 name) stay
// as they were when the dialog is accepted without an edit: no step, no
// modified mark. An edit stores the new text.
TEST_F(PropsCommands, AnUneditedFrameNameKeepsItsBytes)
{
    const struct {
        int kind;
        QByteArray bytes;
    } cases[] = {
        {CGlobal::LocaleDefault, QByteArray::fromHex("c7d1b1db")},
        {CGlobal::LocaleDefault, QByteArray("caf\xE9")},
        {CGlobal::LocaleKorean, QByteArray("caf\xE9")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toHex(' ').toStdString() + " under locale kind " + std::to_string(c.kind));
        LocaleKind locale(c.kind);
        COrvelSubView* view = Window(Bare);
        COrvelCmd& canvas = *view->canvas();
        ImageBoard& document = *canvas.document();
        const int plane = document.PlaneIndex(-1, 0);
        document.SetName(plane, QString::fromLatin1(c.bytes));
        // The disposal OK writes, so that only the name could change.
        document.SetDisposal(CDlgFrameProp::kDisposalLeave);
        const State before = Observe(canvas);
        QString shown;
        Script([&](QDialog* d) {
            shown = d->findChild<QLineEdit*>(QStringLiteral("NameEdit"))->text();
            Click(d, "OKBUTTON");
            return Result(d);
        });
        Trigger(view, V::IdFrameProperty);
        EXPECT_TRUE(shown.contains(QChar(0xFFFD)));
        EXPECT_EQ(Observe(canvas), before);

        Script([&](QDialog* d) {
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("NameEdit"));
            name->setFocus();
            name->selectAll();
            TypeText(name, QStringLiteral("dusk"));
            Click(d, "OKBUTTON");
            return Result(d);
        });
        Trigger(view, V::IdFrameProperty);
        QString name;
        document.GetName(plane, name);
        EXPECT_EQ(name, QStringLiteral("dusk"));
        EXPECT_EQ(canvas.undoName(), QStringLiteral("FrameProperty"));
        EXPECT_TRUE(canvas.isModified());
        Close(view);
    }
}

// The frame name goes the same road: typed into the frame property dialog,
// kept in the "bi" plane record in the local encoding, shown again whole.
TEST_F(PropsCommands, AFrameNameIsSavedInTheLocalEncodingAndReadBackWhole)
{
    const LocalTextCase cases[] = {
        {CGlobal::LocaleDefault, "한글 café", QByteArray::fromHex("ed959ceab88020636166c3a9")},
        {CGlobal::LocaleKorean, "한글 그림", QByteArray::fromHex("c7d1b1db20b1d7b8b2")},
    };
    int run = 0;
    for (const LocalTextCase& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        SCOPED_TRACE(typed.toStdString());
        LocaleKind locale(c.kind);
        COrvelSubView* view = Window(Palette16);
        Script([&](QDialog* d) {
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("NameEdit"));
            name->setFocus();
            name->selectAll();
            TypeText(name, typed);
            Click(d, "OKBUTTON");
            return Result(d);
        });
        Trigger(view, V::IdFrameProperty);
        const QString path = Path(QString("named%1.bi").arg(run++));
        ui().fileNames.push_back(path);
        Trigger(view, V::IdFileSaveAs);
        Close(view);
        // The first plane record follows the 96-byte header and its own
        // 8-byte lead; its name is at 84.
        EXPECT_EQ(FileBytes(path).mid(96 + 8 + 84, c.bytes.size() + 1).toHex(' '), (c.bytes + '\0').toHex(' '));

        COrvelSubView* opened = Open(path);
        ASSERT_NE(opened, nullptr);
        QString shown;
        Script([&](QDialog* d) {
            shown = d->findChild<QLineEdit*>(QStringLiteral("NameEdit"))->text();
            return int(QDialog::Rejected);
        });
        Trigger(opened, V::IdFrameProperty);
        EXPECT_EQ(shown, typed);
        Close(opened);
    }
}

// Under the Korean kind a character EUC-KR cannot hold is kept as '?': the
// dialog shows "caf?" straight after OK and once the "bi" file is opened
// again, never another character. Under UTF-8 the text comes back as typed.
TEST_F(PropsCommands, TextTheLocalEncodingCannotHoldShowsAsQuestionMarks)
{
    enum Dialog { Image, Frame };
    const struct {
        Dialog dialog;
        int kind;
        const char* typed;
        const char* shown;
    } cases[] = {
        {Image, CGlobal::LocaleKorean, "café", "caf?"},
        {Image, CGlobal::LocaleKorean, "naïve 한글", "na?ve 한글"},
        {Frame, CGlobal::LocaleKorean, "café", "caf?"},
        {Frame, CGlobal::LocaleKorean, "naïve 한글", "na?ve 한글"},
        {Image, CGlobal::LocaleDefault, "café", "café"},
        {Frame, CGlobal::LocaleDefault, "naïve 한글", "naïve 한글"},
    };
    // What the dialog's text field shows when it opens; typed (when given)
    // and accepted.
    const auto run = [this](COrvelSubView* view, Dialog dialog, const QString& typed) {
        QString shown;
        Script([&](QDialog* d) {
            QWidget* field = dialog == Image
                                 ? static_cast<QWidget*>(d->findChild<QPlainTextEdit*>(QStringLiteral("IMAGEDESC")))
                                 : d->findChild<QLineEdit*>(QStringLiteral("NameEdit"));
            if (auto* edit = qobject_cast<QPlainTextEdit*>(field))
                shown = edit->toPlainText();
            else
                shown = static_cast<QLineEdit*>(field)->text();
            if (typed.isEmpty())
                return int(QDialog::Rejected);
            field->setFocus();
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            TypeText(field, typed);
            Click(d, "OKBUTTON");
            return Result(d);
        });
        Trigger(view, dialog == Image ? V::IdImageProp : V::IdFrameProperty);
        return shown;
    };
    int saved = 0;
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        const QString shown = QString::fromUtf8(c.shown);
        SCOPED_TRACE(typed.toStdString() + (c.dialog == Image ? " described" : " as a frame name") +
                     " under locale kind " + std::to_string(c.kind));
        LocaleKind locale(c.kind);
        COrvelSubView* view = Window(Palette16);
        run(view, c.dialog, typed);
        EXPECT_EQ(run(view, c.dialog, QString()), shown);
        const QString path = Path(QString("shown%1.bi").arg(saved++));
        ui().fileNames.push_back(path);
        Trigger(view, V::IdFileSaveAs);
        Close(view);
        COrvelSubView* opened = Open(path);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(run(opened, c.dialog, QString()), shown);
        Close(opened);
    }
}

// A comment another program wrote in Latin-1 is no text of the local
// encoding: saved again, the GIF's comment and the "bi" header keep its
// first 30 bytes as they are, under either kind.
TEST_F(PropsCommands, ALatinOneCommentKeepsItsFirstThirtyBytesWhenSavedAgain)
{
    // "Café de la Gare, été 1998 · «©» Lyon": "«©»" lies across byte 30.
    const QByteArray comment("Caf\xE9 de la Gare, \xE9t\xE9 1998 \xB7 \xAB\xA9\xBB Lyon");
    ASSERT_NO_FATAL_FAILURE(WriteCommentedGif(Path("latin.gif"), comment));
    int saved = 0;
    for (const int kind : {int(CGlobal::LocaleDefault), int(CGlobal::LocaleKorean)}) {
        SCOPED_TRACE(kind);
        LocaleKind locale(kind);
        COrvelSubView* view = Open(Path("latin.gif"));
        ASSERT_NE(view, nullptr);
        const QString names[] = {Path(QString("again%1.gif").arg(saved)), Path(QString("again%1.bi").arg(saved))};
        ++saved;
        for (const QString& name : names) {
            ui().fileNames.push_back(name);
            Trigger(view, V::IdFileSaveAs);
        }
        Close(view);
        EXPECT_EQ(GifComment(FileBytes(names[0])).toHex(' '), comment.left(30).toHex(' '));
        EXPECT_EQ(BiName(FileBytes(names[1])).toHex(' '), comment.left(30).toHex(' '));
    }
}

// Under the Korean kind a name or comment a file keeps is EUC-KR even where
// its last character was cut at the field's end, or a pair is one EUC-KR has
// no character for: both dialogs show its characters, a replacement
// character for what cannot be read, and accepted untouched the description
// keeps its bytes.
TEST_F(PropsCommands, UnderTheKoreanKindAFilesTextThatIsNoWholeEucKrIsShownAsEucKr)
{
    LocaleKind korean(CGlobal::LocaleKorean);
    QByteArray syllables, more;
    ASSERT_TRUE(EncodeEucKr(QString::fromUtf8("가나다라마바사아자차카타파하"), syllables));
    ASSERT_TRUE(EncodeEucKr(QString::fromUtf8("방각하"), more));
    const QString replacement(QChar::ReplacementCharacter);
    const struct {
        QByteArray bytes;
        QString shown;
    } cases[] = {
        // 30 bytes, as a field keeps them, cut inside the fifteenth syllable.
        {"a" + syllables + "\xB0", QString::fromUtf8("a가나다라마바사아자차카타파하") + replacement},
        // "한글", a pair of the Windows extension (0x8C 0x63), "방각하".
        {QByteArray::fromHex("c7d1b1db") + "\x8C\x63" + more,
         QString::fromUtf8("한글") + replacement + QStringLiteral("c") + QString::fromUtf8("방각하")},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toHex(' ').toStdString());
        const QString gif = Path(QString("comment%1.gif").arg(run));
        ASSERT_NO_FATAL_FAILURE(WriteCommentedGif(gif, c.bytes));
        COrvelSubView* view = Open(gif);
        ASSERT_NE(view, nullptr);
        QString shown;
        Script(AcceptUntouched(shown));
        Trigger(view, V::IdImageProp);
        EXPECT_EQ(shown.toStdString(), c.shown.toStdString());
        ImagePropRecord kept;
        view->canvas()->document()->ImageProperties(kept, false);
        EXPECT_EQ(kept.name.toLatin1().toHex(' '), c.bytes.toHex(' '));
        EXPECT_FALSE(view->canvas()->isModified());

        // The same bytes as the frame's name in a "bi" file.
        ASSERT_EQ(view->canvas()->document()->SetName(0, QString::fromLatin1(c.bytes)), 1);
        const QString bi = Path(QString("framename%1.bi").arg(run++));
        ASSERT_TRUE(view->canvas()->writeImageFile(bi, FileTypeBi));
        Close(view);
        COrvelSubView* opened = Open(bi);
        ASSERT_NE(opened, nullptr);
        Script([&](QDialog* d) {
            shown = d->findChild<QLineEdit*>(QStringLiteral("NameEdit"))->text();
            return int(QDialog::Rejected);
        });
        Trigger(opened, V::IdFrameProperty);
        EXPECT_EQ(shown.toStdString(), c.shown.toStdString());
        Close(opened);
    }
}

// The description's editor shows any line break as a plain one and a
// no-break space as a space; accepted as shown, the description keeps its
// bytes and the document stays unmodified, under either kind.
TEST_F(PropsCommands, ADescriptionWhoseBreaksTheEditorShowsOtherwiseKeepsItsBytesWhenUntouched)
{
    const QByteArray comments[] = {
        QByteArray("line1\r\nline2"),
        QByteArray("line1\rline2"),
        QString::fromUtf8("x\u2028y").toUtf8(),
        QString::fromUtf8("x\u2029y").toUtf8(),
        QString::fromUtf8("no\u00A0break").toUtf8(),
    };
    int run = 0;
    for (const int kind : {int(CGlobal::LocaleDefault), int(CGlobal::LocaleKorean)}) {
        LocaleKind locale(kind);
        for (const QByteArray& comment : comments) {
            SCOPED_TRACE(comment.toHex(' ').toStdString() + " under locale kind " + std::to_string(kind));
            const QString gif = Path(QString("breaks%1.gif").arg(run++));
            ASSERT_NO_FATAL_FAILURE(WriteCommentedGif(gif, comment));
            COrvelSubView* view = Open(gif);
            ASSERT_NE(view, nullptr);
            const State before = Observe(*view->canvas());
            ASSERT_EQ(before.doc.name.toLatin1(), comment);
            QString shown;
            Script(AcceptUntouched(shown));
            Trigger(view, V::IdImageProp);
            EXPECT_NE(shown, LocalToUnicode(comment));
            EXPECT_EQ(Observe(*view->canvas()), before);
            Close(view);
        }
    }
}

// An edited description keeps every character the user typed or left where
// the local encoding holds it: no-break spaces, tabs, line and paragraph
// separators, after OK and through a "bi" file. A break typed with Return is
// a line break.
TEST_F(PropsCommands, AnEditedDescriptionKeepsTheCharactersTypedOrKeptThroughAFile)
{
    const struct {
        int kind;
        const char* kept;
        const char* expected;
    } cases[] = {
        {CGlobal::LocaleDefault, "a\r\nb\u2029c\u2028d\u00A0e\tf", "a\r\nb\u2029c\u2028d\u00A0e\tf!\u00A0\t\ng\nh"},
        // EUC-KR holds a tab and the line breaks, not the other spaces and separators.
        {CGlobal::LocaleKorean, "가\r\n나\t다", "가\r\n나\t다!?\t\ng\nh"},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kept) + " under locale kind " + std::to_string(c.kind));
        LocaleKind locale(c.kind);
        COrvelSubView* view = Window(Bare);
        ImageBoard& document = *view->canvas()->document();
        ImagePropRecord record;
        document.ImageProperties(record, false);
        record.name = QString::fromLatin1(UnicodeToLocal(QString::fromUtf8(c.kept)));
        document.ImageProperties(record, true);
        Script([&](QDialog* d) {
            auto* description = d->findChild<QPlainTextEdit*>(QStringLiteral("IMAGEDESC"));
            description->setFocus();
            QTest::keyClick(description, Qt::Key_End, Qt::ControlModifier);
            TypeText(description, QString::fromUtf8("!\u00A0"));
            QTest::keyClick(description, Qt::Key_Tab);
            QTest::keyClick(description, Qt::Key_Return, Qt::ShiftModifier);
            TypeText(description, QStringLiteral("g"));
            QTest::keyClick(description, Qt::Key_Return);
            TypeText(description, QStringLiteral("h"));
            Click(d, "OKBUTTON");
            return Result(d);
        });
        Trigger(view, V::IdImageProp);
        const QByteArray expected = UnicodeToLocal(QString::fromUtf8(c.expected));
        ASSERT_LE(expected.size(), 30);
        document.ImageProperties(record, false);
        EXPECT_EQ(record.name.toLatin1().toHex(' '), expected.toHex(' '));
        const QString bi = Path(QString("typed%1.bi").arg(run++));
        ui().fileNames.push_back(bi);
        Trigger(view, V::IdFileSaveAs);
        Close(view);
        COrvelSubView* opened = Open(bi);
        ASSERT_NE(opened, nullptr);
        opened->canvas()->document()->ImageProperties(record, false);
        EXPECT_EQ(record.name.toLatin1().toHex(' '), expected.toHex(' '));
        Close(opened);
    }
}
