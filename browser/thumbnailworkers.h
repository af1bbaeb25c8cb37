#pragma once
// Thumbnails made on worker threads for one file list. Requests run on a
// thread pool of the browser's own (a thread for each processor but one,
// beside Qt's global pool, which Qt's own image code waits on), and each
// result waits, under the file's name, until the list takes it on the GUI
// thread. Cancelling drops the requests not yet started and every result
// that comes later: nothing reaches a list that has moved on to another
// folder or box.

#include "browser/preview.h"

#include <QEvent>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>

class QObject;

struct ThumbnailRequest {
    QString name;   // the file's name in the listed folder: the result's key
    QString path;
    CGeoSize box;
    ThumbnailColours colours;
};

struct ThumbnailResult {
    QImage image;   // the whole box; null when the file gave no picture
    PreviewInfo info;
};

// Makes one thumbnail on a worker thread. Tests put their own in place.
using ThumbnailMaker = std::function<ThumbnailResult(const ThumbnailRequest&)>;

class ThumbnailWorkers {
public:
    // Requests in flight for each thread: the one it works on and one that
    // waits, so that no thread idles between files.
    static constexpr int kPerThread = 2;
    // The memory the decodes in flight may hold, across every list: a folder
    // of large pictures is decoded a few at a time, and a picture larger
    // than all of it alone.
    static constexpr int64_t kDecodeBytes = int64_t(256) << 20;

    // The receiver gets an event of readyEventType() when a result comes in
    // (one at a time: the next only once it called clearReady).
    explicit ThumbnailWorkers(QObject* receiver);
    // Cancels; never waits for a worker.
    ~ThumbnailWorkers();
    ThumbnailWorkers(const ThumbnailWorkers&) = delete;
    ThumbnailWorkers& operator=(const ThumbnailWorkers&) = delete;

    static QEvent::Type readyEventType();
    // The most requests in flight (waiting for a thread or being made) at
    // once: a few for each thread.
    static int capacity();

    void setMaker(ThumbnailMaker maker);
    void submit(const ThumbnailRequest& request);
    bool submitted(const QString& name) const;
    // Requests submitted and not yet taken, made or not.
    int submittedCount() const;
    // Requests not made yet.
    int inFlight() const;
    // The name's result once it is made; false while it is not.
    bool take(const QString& name, ThumbnailResult& out);
    // Blocks until the name's result is made or msecs have passed.
    bool waitFor(const QString& name, int msecs) const;
    // The receiver may be told of the next result.
    void clearReady();
    // Drops the name's request: its result, made or still to come, is not
    // kept, and the name may be submitted again.
    void forget(const QString& name);
    void cancel();

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
    ThumbnailMaker m_maker;
};
