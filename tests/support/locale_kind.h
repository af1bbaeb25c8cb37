#pragma once
// The locale kind a test reads and writes texts under, put back when the
// scope ends, however the test leaves it.

#include "foundation/core/global.h"

class LocaleKind {
public:
    explicit LocaleKind(int kind) : m_saved(g_global.m_localeKind) { g_global.m_localeKind = kind; }
    ~LocaleKind() { g_global.m_localeKind = m_saved; }
    LocaleKind(const LocaleKind&) = delete;
    LocaleKind& operator=(const LocaleKind&) = delete;

private:
    int m_saved;
};
