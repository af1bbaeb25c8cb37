/*
 * Checks that CDeferredIconStyle hands out the same standard icons as its base style. The two
 * toolbar overflow arrows, with no option and with a right-to-left option, must render identical
 * pixmaps at three sizes, report the same available sizes and draw the same after being copied.
 * Other standard icons must match the base style's at 16 pixels.
 */
#include "foundation/ui/deferredicons.h"

#include <QIcon>
#include <QStyleOption>
#include <gtest/gtest.h>

namespace {

// Renders to a side×side pixmap and converts it to an image, so icons are compared pixel by pixel
// rather than by identity.
QImage Drawn(const QIcon& icon, int side)
{
    return icon.pixmap(QSize(side, side)).toImage();
}

} // namespace

TEST(DeferredIconStyle, OverflowArrowsDrawAsTheBaseStylesDo)
{
    CDeferredIconStyle style;
    const QStyle* base = style.baseStyle();
    QStyleOption rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;
    for (QStyle::StandardPixmap arrow :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        // The null option gives the default direction; the right-to-left option checks that the
        // layout direction reaches the icon as it does in the base style.
        const QStyleOption* options[] = {nullptr, &rightToLeft};
        for (const QStyleOption* option : options) {
            const QIcon icon = style.standardIcon(arrow, option);
            EXPECT_FALSE(icon.isNull()) << arrow;
            const QIcon expected = base->standardIcon(arrow, option);
            for (int side : {10, 16, 32})
                EXPECT_EQ(Drawn(icon, side), Drawn(expected, side)) << arrow << " at " << side;
            // Equal pixels at three sizes are not enough; the sizes the icon advertises must match
            // too.
            EXPECT_EQ(icon.availableSizes(), expected.availableSizes()) << arrow;
            // A copy draws the same.
            const QIcon copy = icon;
            EXPECT_EQ(Drawn(copy, 16), Drawn(expected, 16)) << arrow;
        }
    }
}

TEST(DeferredIconStyle, OtherIconsAreTheBaseStyles)
{
    CDeferredIconStyle style;
    for (QStyle::StandardPixmap which :
         {QStyle::SP_MessageBoxWarning, QStyle::SP_DialogOkButton, QStyle::SP_ArrowBack, QStyle::SP_FileIcon}) {
        EXPECT_EQ(Drawn(style.standardIcon(which), 16), Drawn(style.baseStyle()->standardIcon(which), 16)) << which;
    }
}
