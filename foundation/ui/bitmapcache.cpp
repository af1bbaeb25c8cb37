/*
 * Keeps pixmaps in a list, each built once and found again by its XPM array pointer or its
 * resource path. FindOrAdd searches the list in order and builds a new record at the end when
 * nothing matches.
 */
#include "foundation/ui/bitmapcache.h"

#include "foundation/core/builtinpicture.h"

#include <algorithm>

namespace {

template <typename Match, typename Build>
const QPixmap* FindOrAdd(CRedTransBitmapList& list, Match match, Build build)
{
    // The search is linear over the list, and the first match wins.
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& record) { return match(*record); });
    if (it != list.end())
        return (*it)->pixmap.get();
    auto record = std::make_unique<CRedTransBitmap>();
    build(*record);
    list.push_back(std::move(record));
    // The record is owned through a unique_ptr, so the returned pixmap stays put when the vector
    // grows.
    return list.back()->pixmap.get();
}

} // namespace

const QPixmap* FindOrCreateBitmap(CRedTransBitmapList& list, const char* const* xpm)
{
    // The xpm test in each match keeps path records and XPM records apart, so a path record never
    // answers an XPM lookup.
    return FindOrAdd(
        list, [xpm](const CRedTransBitmap& r) { return r.xpm && r.xpm == xpm; },
        [xpm](CRedTransBitmap& r) {
            r.xpm = xpm;
            r.pixmap = std::make_unique<QPixmap>(xpm);
        });
}

const QPixmap* FindOrCreateBitmap(CRedTransBitmapList& list, const QString& resourcePath)
{
    return FindOrAdd(
        list, [&resourcePath](const CRedTransBitmap& r) { return !r.xpm && r.path == resourcePath; },
        [&resourcePath](CRedTransBitmap& r) {
            r.path = resourcePath;
            r.pixmap = std::make_unique<QPixmap>(LoadBuiltInPixmap(resourcePath));
        });
}
