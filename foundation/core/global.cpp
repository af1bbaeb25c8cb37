#include "foundation/core/global.h"

#include <QByteArray>
#include <QtGlobal>

CGlobal g_global;

CGlobal::CGlobal()
{
    DetectLocale();
}

CGlobal::~CGlobal() = default;

void CGlobal::DetectLocale()
{
    // Compared whole and case-sensitively: other spellings of the Korean
    // encoding name do not count.
    m_localeKind = qgetenv("LANG") == "ko_KR.eucKR" ? LocaleKorean : LocaleDefault;
}

