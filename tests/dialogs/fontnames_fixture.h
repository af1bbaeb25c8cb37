#pragma once
// A server's font list as XListFonts gives it: one family from three
// foundries, a family whose first font is in another encoding (and a later
// one in iso8859-1), families whose names hold a dot or a blank, and names
// that are not X logical font descriptions.

#include <QListWidget>
#include <QStringList>

namespace fontnames {

inline QStringList ServerList()
{
    return {
        QStringLiteral("-freefont-gothic-medium-r-normal--12-120-75-75-p-60-iso8859-1"),
        QStringLiteral("-sharefont-gothic-medium-r-normal--14-140-75-75-p-70-iso8859-1"),
        QStringLiteral("-adobe-gothic-demibold-r-normal--10-100-75-75-p-60-iso8859-1"),
        QStringLiteral("-freefont-gothic-bold-r-normal--12-120-75-75-p-70-iso8859-1"),
        QStringLiteral("-adobe-gothic-bold-r-normal--10-100-75-75-p-60-iso8859-1"),
        QStringLiteral("-adobe-gothic-medium-r-normal--10-100-75-75-p-60-iso8859-1"),
        QStringLiteral("-adobe-gothic-bold-r-normal--14-140-75-75-p-80-iso8859-1"),
        QStringLiteral("-daewoo-mincho-medium-r-normal--16-160-75-75-c-160-ksc5601.1987-0"),
        QStringLiteral("-daewoo-mincho-medium-r-normal--100-1000-75-75-c-1000-ksc5601.1987-0"),
        QStringLiteral("-daewoo-mincho-medium-r-normal--80-800-75-75-c-800-ksc5601.1987-0"),
        QStringLiteral("-daewoo-mincho-medium-r-normal--0-0-75-75-c-0-ksc5601.1987-0"),
        QStringLiteral("-daewoo-mincho-medium-r-normal--16-160-75-75-c-160-ksc5601.1987-0"),
        QStringLiteral("-daewoo-mincho-bold-r-normal--24-240-75-75-c-240-ksc5601.1987-0"),
        QStringLiteral("-daewoo-mincho-bold-r-normal--1-5-75-75-c-10-ksc5601.1987-0"),
        QStringLiteral("-daewoo-mincho-light-r-normal--16-160-75-75-c-160-iso8859-1"),
        QStringLiteral("-misc-new century-medium-r-normal--12-120-75-75-p-70-iso8859-1"),
        QStringLiteral("-freefont-gulim.ko-medium-r-normal--12-120-75-75-p-70-iso8859-1"),
        QStringLiteral("-sharefont-dot.matrix-bold-r-normal--12-120-75-75-c-70-iso8859-1"),
        QStringLiteral("fixed"),
        QStringLiteral("6x13"),
        QStringLiteral("cursor"),
        QStringLiteral("-misc-short-medium-r-normal--12-120"),
    };
}

// The family list those names give, in its order.
inline QStringList Families()
{
    return {QStringLiteral("gothic"), QStringLiteral("gothic(adobe)"), QStringLiteral("gothic.."),
            QStringLiteral("mincho(daewoo)")};
}

inline QStringList FixedSizes()
{
    return {QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("11"),
            QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
            QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("26"),
            QStringLiteral("28"), QStringLiteral("36"), QStringLiteral("48"), QStringLiteral("72"),
            QStringLiteral("128")};
}

// The texts of a list's rows, in order.
inline QStringList Rows(const QListWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

} // namespace fontnames
