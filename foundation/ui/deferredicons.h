#pragma once
// A style whose tool bar overflow arrows are read when first drawn. Every
// menu bar and tool bar asks for them when it is built, though they show
// only when the bar is too narrow, and Qt reads them by guessing their
// format, which loads every image format plugin on the system: a cost the
// first window does not need.

#include <QProxyStyle>

class CDeferredIconStyle : public QProxyStyle {
public:
    // Wraps `base` (taking it), or the default style of the application.
    explicit CDeferredIconStyle(QStyle* base = nullptr) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
