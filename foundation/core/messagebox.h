#pragma once
// The system's modal warning box, captioned "Orvel", shown through UiServices.

#include <QString>

void WarningBox(const QString& text);
void WarningBox(const char* text);
void WarningBox(const QString& caption, const QString& text);
void WarningBox(const char* caption, const char* text);
