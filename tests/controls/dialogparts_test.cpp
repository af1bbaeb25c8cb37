// The fixed layouts' labels: a text too wide for its place keeps every
// letter in a smaller font; one that fits keeps the dialog's font.

#include "controls/dialogparts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

TEST(DialogParts, ALabelTooNarrowForItsTextShrinksItsFontUntilItFits)
{
    QWidget parent;
    const struct {
        const char* text;
        int width;
        bool shrinks;
    } cases[] = {
        {"Channel:", 35, true},
        {"Background colour:", 82, true},
        {"&Width:", 82, false},
        {"Unit:", 40, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QFont before = parent.font();
        QLabel* label = AddLabel(&parent, QString::fromLatin1(c.text), QRect(0, 0, c.width, 14), Qt::AlignRight);
        QString shown = label->text();
        shown.remove(QLatin1Char('&'));
        EXPECT_EQ(label->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(label->font().pointSizeF() < before.pointSizeF(), c.shrinks);
        EXPECT_GE(label->font().pointSizeF(), 6.0);
        if (label->font().pointSizeF() > 6.0) {
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(shown), c.width);
        }
    }
}
