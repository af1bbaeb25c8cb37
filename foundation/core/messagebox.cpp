/*
 * Every overload ends in the caption-and-text QString form, which hands the box to UiServices with
 * no parent; single-text forms add the caption "Orvel", and char texts are read as UTF-8.
 */
#include "foundation/core/messagebox.h"

#include "foundation/core/uiservices.h"

void WarningBox(const QString& text)
{
    WarningBox(QStringLiteral("Orvel"), text);
}

void WarningBox(const char* text)
{
    WarningBox(QString::fromUtf8(text));
}

void WarningBox(const QString& caption, const QString& text)
{
    UiServices::instance().warning(nullptr, caption, text);
}

void WarningBox(const char* caption, const char* text)
{
    WarningBox(QString::fromUtf8(caption), QString::fromUtf8(text));
}
