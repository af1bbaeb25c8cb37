// The file list's thumbnail loader. Worker threads decode the files (see
// ThumbnailWorkers); the GUI thread only gives each made thumbnail to its
// item, in list order, a few at a time within a tick's budget. Each step
// does what one timed step of a single-threaded loader would: the first
// pending item becomes a plain file item and takes its thumbnail when one
// was made, the pending count goes down, and when none is left the size
// order is made again.

#include "browser/libfile.h"

#include "foundation/core/pathutil.h"

#include <QTimerEvent>

void CLibFile::setThumbnailMaker(ThumbnailMaker maker)
{
    m_workers->setMaker(std::move(maker));
}

void CLibFile::startLoader()
{
    if (m_pendingCount < 1 || m_loaderActive)
        return;
    m_loaderActive = true;
    m_nextPending = 0;
    m_nextSubmit = 0;
    // The first tick hands out the work, once the list has its order.
    if (m_loaderTimer == 0)
        m_loaderTimer = startTimer(0);
}

void CLibFile::stopLoader()
{
    m_pendingCount = 0;
    m_loaderActive = false;
    m_workers->cancel();
    m_nextPending = 0;
    m_nextSubmit = 0;
    if (m_loaderTimer != 0) {
        killTimer(m_loaderTimer);
        m_loaderTimer = 0;
    }
}

void CLibFile::restartLoaderOrder()
{
    if (!m_loaderActive)
        return;
    m_workers->cancel();
    m_nextPending = 0;
    m_nextSubmit = 0;
    feedWorkers();
}

void CLibFile::rewindLoader()
{
    if (!m_loaderActive) {
        startLoader();
        return;
    }
    m_nextPending = 0;
    m_nextSubmit = 0;
    // Now, as the loader may be idle, waiting for this very item.
    feedWorkers();
}

void CLibFile::submitItem(const CBmpListItem& item)
{
    ThumbnailRequest request;
    request.name = item.name;
    request.path = m_directory;
    JoinPath(request.path, item.name);
    request.box = m_thumbnailBox;
    request.colours = ThumbnailColoursOf(this);
    m_workers->submit(request);
}

void CLibFile::feedWorkers()
{
    if (!m_loaderActive)
        return;
    // Made thumbnails wait for the ones before them, so the workers run
    // ahead of the list: past a large picture, the files after it are made
    // meanwhile, up to a few screens ahead. The item the list waits for goes
    // to the workers whatever they made ahead of it: a file that joined the
    // list may come before those.
    const int capacity = ThumbnailWorkers::capacity();
    const int ahead = kAheadPerRequest * capacity;
    const int first = firstPending();
    m_nextSubmit = std::max(m_nextSubmit, m_nextPending);
    const auto room = [&] {
        return m_nextSubmit < count() && (m_workers->submittedCount() < ahead || m_nextSubmit == first)
               && m_workers->inFlight() < capacity;
    };
    while (room()) {
        const CBmpListItem* item = itemAt(m_nextSubmit++);
        // A name of one character is taken as no file. After a rewind the
        // walk passes items the workers have already.
        if (item->kind == CBmpListItem::KindPending && item->name.size() >= 2 && !m_workers->submitted(item->name))
            submitItem(*item);
    }
}

int CLibFile::firstPending()
{
    // Items before the mark stay done until the list changes, which resets it.
    while (m_nextPending < count() && itemAt(m_nextPending)->kind != CBmpListItem::KindPending)
        ++m_nextPending;
    return m_nextPending < count() ? m_nextPending : -1;
}

CLibFile::LoadStepResult CLibFile::loadStep()
{
    if (m_pendingCount < 1)
        return StepNoneLeft;
    feedWorkers();
    const int index = firstPending();
    if (index < 0) {
        m_pendingCount = 0;
    } else {
        CBmpListItem* item = itemAt(index);
        ThumbnailResult result;
        if (item->name.size() >= 2 && !m_workers->take(item->name, result))
            return StepWaiting;
        item->kind = CBmpListItem::KindFile;
        if (!result.image.isNull())
            setItemImage(index, std::make_unique<QPixmap>(QPixmap::fromImage(result.image)), &result.info);
        --m_pendingCount;
        ++m_nextPending;
        feedWorkers();
    }
    if (m_pendingCount == 0) {
        m_loaderActive = false;
        if (m_sortMode == SortSize) {
            sortItems(SortSize);
            updateAll();
        }
    }
    return index < 0 ? StepNoneLeft : StepMade;
}

bool CLibFile::loadTick()
{
    const Clock::time_point start = m_clock();
    bool more = false;
    while (loadStep() == StepMade && m_pendingCount > 0) {
        if (m_clock() - start >= kTickBudget) {
            more = true;
            break;
        }
    }
    m_longestTick = std::max<std::chrono::nanoseconds>(m_longestTick, m_clock() - start);
    return more;
}

bool CLibFile::waitForThumbnail(int msecs, int index)
{
    if (m_pendingCount < 1)
        return true;
    feedWorkers();
    if (index < 0) {
        index = firstPending();
        // Nothing to wait for: the next step finds no item or makes none.
        if (index < 0 || itemAt(index)->name.size() < 2)
            return true;
    }
    const CBmpListItem* item = itemAt(index);
    if (!item || !m_workers->submitted(item->name))
        return false;
    return m_workers->waitFor(item->name, msecs);
}

bool CLibFile::event(QEvent* event)
{
    // A worker made a thumbnail: ticks follow until the next one in order
    // is not made yet.
    if (event->type() == ThumbnailWorkers::readyEventType()) {
        m_workers->clearReady();
        if (m_loaderActive && m_loaderTimer == 0)
            m_loaderTimer = startTimer(0);
        return true;
    }
    return CBmpList::event(event);
}

void CLibFile::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_loaderTimer || m_loaderTimer == 0)
        return;
    if (!loadTick()) {
        killTimer(m_loaderTimer);
        m_loaderTimer = 0;
    }
}
