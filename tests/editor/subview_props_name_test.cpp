// The image's description typed into Image Properties: the image keeps it
// whole, and the comment of a GIF saved from it holds its first 30 bytes.

#include "subview_props_fixture.h"

using namespace propstest;

namespace {

TEST_F(PropsCommands, ALongDescriptionIsKeptWholeAndSavedAsGifAsItsFirstThirtyBytes)
{
    COrvelSubView* view = Animation();
    ASSERT_NE(view, nullptr);
    COrvelCmd& canvas = *view->canvas();
    ImageBoard& document = *canvas.document();
    const QString typed = QStringLiteral("The harbour at dusk, boats in and nets out");
    ASSERT_EQ(typed.size(), 42);
    Script([&](QDialog* d) {
        auto* description = d->findChild<QPlainTextEdit*>(QStringLiteral("IMAGEDESC"));
        description->selectAll();
        QTest::keyClicks(description, typed);
        Click(d, "OKBUTTON");
        return Result(d);
    });
    Trigger(view, V::IdImageProp);
    ImagePropRecord record;
    document.ImageProperties(record, false);
    EXPECT_EQ(record.name, typed);
    EXPECT_TRUE(canvas.isModified());

    ASSERT_TRUE(canvas.writeImageFile(Path("named.gif"), FileTypeGif));
    IMAGEFILEINFO info;
    ASSERT_EQ(LoadGif(Path("named.gif"), info, nullptr, 0), CodecError::Ok);
    EXPECT_EQ(info.comment, typed.left(30).toLatin1());
    Close(view);
}

} // namespace
