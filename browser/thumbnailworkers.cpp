#include "browser/thumbnailworkers.h"

#include <QCoreApplication>
#include <QHash>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

constexpr char kPoolName[] = "thumbnailWorkers";

// The pool belongs to the application: it outlives every file list, so that
// closing a list never waits for a worker. It is emptied and waited for
// before the application goes.
void ReleasePool()
{
    if (auto* pool = qApp->findChild<QThreadPool*>(QLatin1String(kPoolName), Qt::FindDirectChildrenOnly)) {
        pool->clear();
        pool->waitForDone();
        delete pool;
    }
}

QThreadPool& Pool()
{
    auto* pool = qApp->findChild<QThreadPool*>(QLatin1String(kPoolName), Qt::FindDirectChildrenOnly);
    if (!pool) {
        pool = new QThreadPool(qApp);
        pool->setObjectName(QLatin1String(kPoolName));
        // One processor stays for the GUI thread, which gives the thumbnails out.
        pool->setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
        qAddPostRoutine(ReleasePool);
    }
    return *pool;
}

// The bytes the decodes of every list's workers hold at once.
class WorkerMemory {
public:
    // Waits until the bytes fit beside what is held, or nothing is held (a
    // picture larger than the whole budget is decoded alone); gives up once
    // the picture is no longer wanted.
    bool Take(int64_t bytes, const std::function<bool()>& wanted)
    {
        std::unique_lock lock(m_mutex);
        while (m_held > 0 && m_held + bytes > ThumbnailWorkers::kDecodeBytes) {
            if (!wanted())
                return false;
            m_freed.wait_for(lock, std::chrono::milliseconds(20));
        }
        m_held += bytes;
        return true;
    }

    void Give(int64_t bytes)
    {
        {
            std::lock_guard lock(m_mutex);
            m_held -= bytes;
        }
        m_freed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_freed;
    int64_t m_held = 0;
};

WorkerMemory& Memory()
{
    static WorkerMemory memory;
    return memory;
}

// One request's share of the workers' memory.
class RequestBudget final : public DecodeBudget {
public:
    explicit RequestBudget(std::function<bool()> wanted) : m_wanted(std::move(wanted)) {}
    bool Take(int64_t bytes) override { return Memory().Take(bytes, m_wanted); }
    void Give(int64_t bytes) override { Memory().Give(bytes); }

private:
    std::function<bool()> m_wanted;
};

} // namespace

// What the workers share with the list. A worker keeps it alive while it
// runs; its request is wanted while the serial it was given is still the
// one held under its name.
struct ThumbnailWorkers::Shared {
    std::mutex mutex;
    std::condition_variable made;
    QObject* receiver = nullptr;
    quint64 lastSerial = 0;
    // The requests submitted and not yet taken. Written by the list's thread
    // alone, under the mutex; that thread reads it without.
    QHash<QString, quint64> wanted;
    bool readyPosted = false;
    QHash<QString, ThumbnailResult> results;

    // Under the mutex.
    bool isWanted(const QString& name, quint64 serial) const { return wanted.value(name) == serial; }
};

ThumbnailWorkers::ThumbnailWorkers(QObject* receiver) : m_shared(std::make_shared<Shared>())
{
    m_shared->receiver = receiver;
}

ThumbnailWorkers::~ThumbnailWorkers()
{
    cancel();
    std::lock_guard lock(m_shared->mutex);
    m_shared->receiver = nullptr;
}

QEvent::Type ThumbnailWorkers::readyEventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

int ThumbnailWorkers::capacity()
{
    return Pool().maxThreadCount() * kPerThread;
}

void ThumbnailWorkers::setMaker(ThumbnailMaker maker)
{
    m_maker = std::move(maker);
}

bool ThumbnailWorkers::submitted(const QString& name) const
{
    return m_shared->wanted.contains(name);
}

int ThumbnailWorkers::submittedCount() const
{
    return int(m_shared->wanted.size());
}

void ThumbnailWorkers::submit(const ThumbnailRequest& request)
{
    if (submitted(request.name))
        return;
    quint64 serial;
    {
        std::lock_guard lock(m_shared->mutex);
        serial = ++m_shared->lastSerial;
        m_shared->wanted.insert(request.name, serial);
    }
    ThumbnailMaker maker = m_maker;
    if (!maker) {
        maker = [shared = m_shared, serial](const ThumbnailRequest& made) {
            RequestBudget budget([&shared, &made, serial] {
                std::lock_guard lock(shared->mutex);
                return shared->isWanted(made.name, serial);
            });
            ThumbnailResult result;
            result.image = MakeThumbnailImage(made.path, -1, made.box, made.colours, &result.info, &budget);
            return result;
        };
    }
    Pool().start([shared = m_shared, serial, request, maker] {
        {
            std::lock_guard lock(shared->mutex);
            if (!shared->isWanted(request.name, serial))
                return;
        }
        ThumbnailResult result = maker(request);
        std::lock_guard lock(shared->mutex);
        // Late: the list has moved on, or wants the file made again.
        if (!shared->isWanted(request.name, serial))
            return;
        shared->results.insert(request.name, std::move(result));
        shared->made.notify_all();
        if (shared->receiver && !shared->readyPosted) {
            shared->readyPosted = true;
            QCoreApplication::postEvent(shared->receiver, new QEvent(readyEventType()));
        }
    });
}

int ThumbnailWorkers::inFlight() const
{
    std::lock_guard lock(m_shared->mutex);
    return int(m_shared->wanted.size() - m_shared->results.size());
}

bool ThumbnailWorkers::take(const QString& name, ThumbnailResult& out)
{
    std::lock_guard lock(m_shared->mutex);
    const auto it = m_shared->results.find(name);
    if (it == m_shared->results.end())
        return false;
    out = std::move(it.value());
    m_shared->results.erase(it);
    m_shared->wanted.remove(name);
    return true;
}

bool ThumbnailWorkers::waitFor(const QString& name, int msecs) const
{
    std::unique_lock lock(m_shared->mutex);
    return m_shared->made.wait_for(lock, std::chrono::milliseconds(msecs),
                                   [this, &name] { return m_shared->results.contains(name); });
}

void ThumbnailWorkers::clearReady()
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->readyPosted = false;
}

void ThumbnailWorkers::forget(const QString& name)
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->wanted.remove(name);
    m_shared->results.remove(name);
}

void ThumbnailWorkers::cancel()
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->wanted.clear();
    m_shared->results.clear();
}
