#pragma once
// Application-wide constants and shared resources: default resolution and
// unit of new images, undo depth, locale kind and the 32 tool cursors.

class QCursor;
class QString;

class CGlobal {
public:
    enum LocaleKind { LocaleDefault = 1, LocaleKorean = 2 };
    static constexpr int kCursorCount = 32;

    CGlobal();
    virtual ~CGlobal();
    CGlobal(const CGlobal&) = delete;
    CGlobal& operator=(const CGlobal&) = delete;

    // Reads "LANG" again; start-up and tests call it after changing the environment.
    void DetectLocale();
    // Makes the tool cursors available; needs the application object. Each
    // is built when it is first asked for, so start-up does not build all 32.
    void LoadCursors();
    // Releases the cursors; run before the application object goes.
    void FreeCursors();
    // The resource path of cursor i's picture.
    static QString CursorResource(int i);
    // Cursor i; none before LoadCursors, after FreeCursors or out of range.
    const QCursor* Cursor(int i) const;

    int m_resolution = 72;
    int m_unit = 0;
    int m_undoDepth = 10;
    int m_localeKind = LocaleDefault;
    mutable QCursor* m_cursors[kCursorCount] = {};
    bool m_cursorsLoaded = false;
};

extern CGlobal g_global;
