// The thumbnail loader: workers make the thumbnails, ticks on the GUI thread
// give them to the items in list order within their budget, and nothing of
// a folder left behind reaches the list. A fake maker, held and released by
// the test, stands in for the decoder; its thumbnails are one colour, made
// from the file's path and the bytes it read as it began, so each item shows
// whose thumbnail it got, and from which bytes.

#include "browser_fixture.h"

#include "browser/libfile.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <chrono>
#include <condition_variable>
#include <mutex>

using namespace browsertest;

namespace {

QRgb ColourOf(const QString& path)
{
    return 0xFF000000u | ((qHash(path) ^ qHash(ReadBytes(path))) & 0xFFFFFFu);
}

// A maker that waits while its file is held, and notes where, when and how
// often it ran.
class Gate {
public:
    ThumbnailMaker maker(const std::shared_ptr<Gate>& self)
    {
        return [self](const ThumbnailRequest& request) { return self->make(request); };
    }
    void hold(const QString& path)
    {
        std::unique_lock lock(m_mutex);
        m_held.insert(path);
    }
    void release(const QString& path)
    {
        std::unique_lock lock(m_mutex);
        m_held.remove(path);
        m_changed.notify_all();
    }
    void releaseAll()
    {
        std::unique_lock lock(m_mutex);
        m_held.clear();
        m_open = true;
        m_changed.notify_all();
    }
    bool waitStarted(const QString& path, int times = 1)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_started.value(path) >= times; });
    }
    int starts(const QString& path) const
    {
        std::unique_lock lock(m_mutex);
        return m_started.value(path);
    }
    bool ranOnGuiThread() const
    {
        std::unique_lock lock(m_mutex);
        return m_onGuiThread;
    }
    bool timedOut() const
    {
        std::unique_lock lock(m_mutex);
        return m_timedOut;
    }

private:
    ThumbnailResult make(const ThumbnailRequest& request)
    {
        const QRgb colour = ColourOf(request.path);
        std::unique_lock lock(m_mutex);
        m_onGuiThread = m_onGuiThread || QThread::currentThread() == qApp->thread();
        ++m_started[request.path];
        m_changed.notify_all();
        if (!m_changed.wait_for(lock, std::chrono::seconds(10),
                                [&] { return m_open || !m_held.contains(request.path); }))
            m_timedOut = true;
        ThumbnailResult result;
        result.image = QImage(request.box.cx, request.box.cy, QImage::Format_RGB32);
        result.image.fill(colour);
        result.info.width = 7;
        result.info.height = 5;
        result.info.frames = 1;
        return result;
    }
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    QSet<QString> m_held;
    QHash<QString, int> m_started;
    bool m_open = false;
    bool m_onGuiThread = false;
    bool m_timedOut = false;
};

class Loader : public BrowserTest {
protected:
    void TearDown() override
    {
        // No worker stays held for the tests that follow.
        gate->releaseAll();
        list.reset();
        BrowserTest::TearDown();
    }

    // A list of small pictures in a folder, not yet told its folder.
    void MakeList()
    {
        list = std::make_unique<CLibFile>(nullptr, QStringLiteral("Files"));
        list->resize(400, 300);
        list->setExtensionFilter(CLibFile::ViewSmallPicture);
        list->setSortMode(CBmpList::SortNone);
        list->setThumbnailMaker(gate->maker(gate));
    }
    static void MakeFiles(const QString& dir, const QStringList& names)
    {
        ASSERT_TRUE(QDir().mkpath(dir));
        for (const QString& name : names)
            ASSERT_TRUE(Pattern(4, 4).save(dir + QLatin1Char('/') + name));
    }
    // The colour of item i's thumbnail, 0 when it has none.
    QRgb Shown(int i) const
    {
        const CBmpListItem* item = list->itemAt(i);
        return item->pixmap ? item->pixmap->toImage().pixel(24, 24) : 0u;
    }
    QString FileOf(int i) const { return list->directory() + QLatin1Char('/') + list->itemName(i); }
    // Until no worker runs: the browser's pool is the application's one
    // thread pool.
    static void WaitForWorkers()
    {
        auto* pool = qApp->findChild<QThreadPool*>();
        ASSERT_NE(pool, nullptr);
        ASSERT_TRUE(pool->waitForDone(10000));
    }
    void LoadAll()
    {
        while (list->pendingCount() > 0) {
            ASSERT_TRUE(list->waitForThumbnail(10000));
            list->loadStep();
        }
    }
    // Every item has the thumbnail of its own file and waits for nothing.
    void ExpectEachItemHasItsOwnThumbnail() const
    {
        EXPECT_EQ(list->pendingCount(), 0);
        for (int i = 0; i < list->count(); ++i) {
            EXPECT_EQ(list->itemAt(i)->kind, CBmpListItem::KindFile) << i;
            EXPECT_EQ(Shown(i), ColourOf(FileOf(i))) << qPrintable(FileOf(i));
            EXPECT_EQ(list->itemAt(i)->area, 35u) << i;
        }
    }

    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    std::unique_ptr<CLibFile> list;
};

} // namespace

// A tick takes what the workers have made and never waits for them: a file
// still being made holds back the items after it, however many are ready.
TEST_F(Loader, TicksApplyMadeThumbnailsInListOrderAndNeverWaitForAWorker)
{
    if (ThumbnailWorkers::capacity() < 4)
        GTEST_SKIP() << "needs two worker threads";
    const QString dir = path("pics");
    MakeFiles(dir, {"a.png", "b.png", "c.png", "d.png"});
    MakeList();
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
        gate->hold(dir + QLatin1Char('/') + QLatin1String(name));
    list->setDirectory(dir);
    EXPECT_FALSE(list->loadTick());
    ASSERT_TRUE(gate->waitStarted(FileOf(0)));

    gate->release(FileOf(1));
    gate->release(FileOf(3));
    ASSERT_TRUE(list->waitForThumbnail(10000, 1));
    ASSERT_TRUE(list->waitForThumbnail(10000, 3));
    EXPECT_FALSE(list->loadTick());
    EXPECT_EQ(list->pendingCount(), 4);
    EXPECT_EQ(Shown(1), 0u);

    gate->release(FileOf(0));
    ASSERT_TRUE(list->waitForThumbnail(10000, 0));
    EXPECT_FALSE(list->loadTick());
    EXPECT_EQ(list->pendingCount(), 2);
    EXPECT_EQ(Shown(0), ColourOf(FileOf(0)));
    EXPECT_EQ(Shown(1), ColourOf(FileOf(1)));
    EXPECT_EQ(Shown(2), 0u);
    EXPECT_EQ(list->itemAt(2)->kind, CBmpListItem::KindPending);
    EXPECT_EQ(Shown(3), 0u);
    EXPECT_TRUE(list->loaderRunning());

    // The rest through the event loop alone.
    gate->releaseAll();
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->pendingCount() == 0; })) << list->pendingCount();
    EXPECT_FALSE(list->loaderRunning());
    ExpectEachItemHasItsOwnThumbnail();
    EXPECT_FALSE(gate->timedOut());
    EXPECT_FALSE(gate->ranOnGuiThread());
}

// With every thumbnail made, a tick gives them out only while its budget
// lasts; the clock here moves 4 ms each time the loader reads it.
TEST_F(Loader, ATickStopsOnceItsBudgetIsSpent)
{
    if (ThumbnailWorkers::capacity() < 4)
        GTEST_SKIP() << "needs two worker threads";
    const QString dir = path("pics");
    const int files = std::min(ThumbnailWorkers::capacity(), 6);
    QStringList names;
    for (int i = 0; i < files; ++i)
        names << QStringLiteral("f%1.png").arg(i);
    MakeFiles(dir, names);
    MakeList();
    CLibFile::Clock::time_point now{};
    list->setLoaderClock([&now] { return now += std::chrono::milliseconds(4); });
    list->setDirectory(dir);
    for (int i = 0; i < files; ++i)
        ASSERT_TRUE(list->waitForThumbnail(10000, i));

    // Steps at 4, 8 and 12 ms: the third reaches the 10 ms budget.
    const int perTick = 3;
    int made = 0;
    while (list->pendingCount() > 0) {
        const bool more = list->loadTick();
        const int madeNow = files - list->pendingCount();
        EXPECT_EQ(madeNow - made, std::min(perTick, files - made));
        made = madeNow;
        EXPECT_EQ(more, list->pendingCount() > 0);
    }
    // The longest hold: the budget and one step more, read at the tick's end.
    EXPECT_EQ(list->longestTick(), std::chrono::milliseconds(16));
    ExpectEachItemHasItsOwnThumbnail();
}

// A folder change drops what the workers make for the folder left behind,
// even for a file of the same name.
TEST_F(Loader, ThumbnailsOfAFolderLeftBehindNeverReachTheList)
{
    const QString first = path("first");
    const QString second = path("second");
    MakeFiles(first, {"same.png"});
    MakeFiles(second, {"same.png"});
    MakeList();
    gate->hold(first + QStringLiteral("/same.png"));
    list->setDirectory(first);
    list->loadTick();
    ASSERT_TRUE(gate->waitStarted(first + QStringLiteral("/same.png")));

    list->setDirectory(second);
    gate->release(first + QStringLiteral("/same.png"));
    WaitForWorkers();
    list->loadTick();
    EXPECT_NE(Shown(0), ColourOf(first + QStringLiteral("/same.png")));
    LoadAll();
    EXPECT_EQ(Shown(0), ColourOf(second + QStringLiteral("/same.png")));
}

// A thumbnail already made for the folder left behind, but still waiting
// behind a slower file before it, never reaches the next folder's file of
// the same name (two camera folders each with IMG_0001.JPG).
TEST_F(Loader, AThumbnailMadeButNotYetGivenOutNeverReachesTheNextFolder)
{
    if (ThumbnailWorkers::capacity() < 4)
        GTEST_SKIP() << "needs two worker threads";
    const QString first = path("first");
    const QString second = path("second");
    MakeFiles(first, {"IMG_0000.JPG", "IMG_0001.JPG"});
    MakeList();
    gate->hold(first + QStringLiteral("/IMG_0000.JPG"));
    gate->hold(first + QStringLiteral("/IMG_0001.JPG"));
    list->setDirectory(first);
    list->loadTick();
    ASSERT_EQ(list->count(), 2);
    // The second in list order is made; the first is still being made.
    const QString name = list->itemName(1);
    gate->release(FileOf(1));
    ASSERT_TRUE(list->waitForThumbnail(10000, 1));
    list->loadTick();
    ASSERT_EQ(list->pendingCount(), 2);

    MakeFiles(second, {name});
    const QString again = second + QLatin1Char('/') + name;
    gate->hold(again);
    list->setDirectory(second);
    list->loadTick();
    EXPECT_EQ(list->pendingCount(), 1);
    EXPECT_EQ(list->itemAt(0)->kind, CBmpListItem::KindPending);
    EXPECT_EQ(Shown(0), 0u);
    gate->release(again);
    LoadAll();
    EXPECT_EQ(Shown(0), ColourOf(again));
}

// Through the event loop alone every thumbnail arrives, also those made
// after the loader had caught up and gone idle: each result wakes it again.
// Two files are held, so that the loader goes idle twice; the clock stands
// still, so that no tick ends for its budget and only a wake-up can start
// the next.
TEST_F(Loader, EachThumbnailMadeWhileTheLoaderIdlesWakesIt)
{
    const QString dir = path("pics");
    QStringList names;
    for (int i = 0; i < 8; ++i)
        names << QStringLiteral("f%1.png").arg(i);
    MakeFiles(dir, names);
    MakeList();
    list->setSortMode(CBmpList::SortName);
    list->setLoaderClock([] { return CLibFile::Clock::time_point{}; });
    const QString held[] = {dir + QStringLiteral("/f1.png"), dir + QStringLiteral("/f4.png")};
    for (const QString& file : held)
        gate->hold(file);
    list->setDirectory(dir);
    ASSERT_EQ(FileOf(1), held[0]);
    ASSERT_EQ(FileOf(4), held[1]);
    const auto pendingBecomes = [this](int count) {
        return QTest::qWaitFor([&] { return list->pendingCount() == count; }, 1000);
    };
    EXPECT_TRUE(pendingBecomes(7)) << list->pendingCount();
    gate->release(held[0]);
    EXPECT_TRUE(pendingBecomes(4)) << list->pendingCount();
    gate->release(held[1]);
    EXPECT_TRUE(pendingBecomes(0)) << list->pendingCount();
    ExpectEachItemHasItsOwnThumbnail();
}

// A list that goes while a worker still makes its thumbnail is never touched.
TEST_F(Loader, AListClosedWhileAWorkerRunsIsLeftAlone)
{
    const QString dir = path("pics");
    MakeFiles(dir, {"a.png", "b.png"});
    MakeList();
    gate->hold(dir + QStringLiteral("/a.png"));
    list->setDirectory(dir);
    list->loadTick();
    ASSERT_TRUE(gate->waitStarted(dir + QStringLiteral("/a.png")));
    list.reset();
    gate->release(dir + QStringLiteral("/a.png"));
    WaitForWorkers();
    // Its late result posts nothing to the list that is gone.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(gate->timedOut());
}

// Sorting or deleting while thumbnails are made: every item still gets its
// own thumbnail, none is skipped and none waits for ever.
TEST_F(Loader, NewOrderOrDeletedItemsWhileLoadingLeaveNoItemWithoutItsThumbnail)
{
    const QString dir = path("pics");
    QStringList names;
    for (int i = 0; i < 12; ++i)
        names << QStringLiteral("f%1.png").arg(i, 2, 10, QLatin1Char('0'));
    MakeFiles(dir, names);
    // Dates in the order of the names: the newest, last by name, comes first.
    const QDateTime noon(QDate(2024, 5, 20), QTime(12, 0));
    for (int i = 0; i < 12; ++i) {
        QFile f(dir + QLatin1Char('/') + names[i]);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(noon.addSecs(60 * i), QFileDevice::FileModificationTime));
    }
    MakeList();
    list->setDirectory(dir);
    for (int step = 0; step < 4; ++step) {
        ASSERT_TRUE(list->waitForThumbnail(10000));
        ASSERT_EQ(list->loadStep(), CLibFile::StepMade);
    }
    list->setSortMode(CBmpList::SortDate);
    ASSERT_EQ(list->itemName(0), QStringLiteral("f11.png"));
    // The steps go on from the top of the new order.
    for (int step = 0; step < 3; ++step) {
        ASSERT_TRUE(list->waitForThumbnail(10000));
        ASSERT_EQ(list->loadStep(), CLibFile::StepMade);
        EXPECT_EQ(Shown(step), ColourOf(FileOf(step))) << step;
    }
    // Two items before the ones still pending go, and one pending item.
    for (const QString& name : {QStringLiteral("f11.png"), QStringLiteral("f10.png"), QStringLiteral("f05.png")})
        list->toggleItem(int(names.size()) - 1 - int(names.indexOf(name)), false);
    m_scripted.ui.answers.push_back(UiServices::Yes);
    list->deleteFiles();
    ASSERT_EQ(list->count(), 9);
    LoadAll();
    ExpectEachItemHasItsOwnThumbnail();
    EXPECT_FALSE(gate->ranOnGuiThread());
}

// A paste lists each copied file at once and leaves the workers' thumbnails
// alone, made or in flight, however many are made ahead: each file is made
// once, except one replaced while it was made or being made, which is made
// again from its new bytes, even when the idle loader was waiting for it;
// and each copied file, before, among or after the others, gets its own
// thumbnail.
TEST_F(Loader, APasteKeepsTheThumbnailsMadeOrInFlight)
{
    // One worker stays held by the file in flight.
    if (ThumbnailWorkers::capacity() < 4)
        GTEST_SKIP() << "needs two worker threads";
    const QString dir = path("pics");
    const QString from = path("from");
    // As many as the workers make ahead of the list: the last still in flight.
    const int ahead = CLibFile::kAheadPerRequest * ThumbnailWorkers::capacity();
    QStringList names;
    for (int i = 0; i < ahead - 1; ++i)
        names << QStringLiteral("f%1.png").arg(i, 3, 10, QLatin1Char('0'));
    names << QStringLiteral("g.png");
    MakeFiles(dir, names);
    MakeFiles(from, {"a.png", "f000a.png", "m.png"});
    for (const char* name : {"f001.png", "g.png"})
        ASSERT_TRUE(WriteBytes(from + QLatin1Char('/') + QLatin1String(name), QByteArray("NEW-") + name));
    const QString inFlight = dir + QStringLiteral("/g.png");
    gate->hold(inFlight);
    MakeList();
    list->setSortMode(CBmpList::SortName);
    // No tick ends for its budget: the loader idles only when it waits.
    list->setLoaderClock([] { return CLibFile::Clock::time_point{}; });
    list->setDirectory(dir);
    for (int i = 0; i < ahead - 1; ++i)
        ASSERT_TRUE(list->waitForThumbnail(10000, i)) << i;
    ASSERT_TRUE(gate->waitStarted(inFlight));
    ASSERT_EQ(list->pendingCount(), ahead);

    const auto paste = [&](std::initializer_list<const char*> copied) {
        QString clip;
        for (const char* name : copied)
            clip += from + QLatin1Char('/') + QLatin1String(name) + QLatin1Char('|');
        QGuiApplication::clipboard()->setText(clip);
        m_scripted.ui.dialogs.push_back([](QDialog* dialog) {
            dialog->findChild<QPushButton*>(QStringLiteral("OVERBUTTON"))->click();
            return dialog->QDialog::result();
        });
        list->pasteFilesFromClipboard();
    };
    paste({"a.png", "f000a.png", "m.png"});
    ASSERT_EQ(list->count(), ahead + 3);
    EXPECT_EQ(list->itemName(0), QStringLiteral("a.png"));
    EXPECT_EQ(list->itemName(2), QStringLiteral("f000a.png"));
    EXPECT_EQ(list->itemName(ahead + 2), QStringLiteral("m.png"));
    // The list waits for the first: it is made at once, past those made ahead.
    EXPECT_TRUE(list->waitForThumbnail(10000, 0));

    // Made, not yet given out: the loader stops before it until it is made
    // again.
    const QString replaced = dir + QStringLiteral("/f001.png");
    gate->hold(replaced);
    paste({"f001.png"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->pendingCount() == ahead; })) << list->pendingCount();
    EXPECT_EQ(list->itemName(3), QStringLiteral("f001.png"));
    EXPECT_EQ(list->itemAt(3)->kind, CBmpListItem::KindPending);
    gate->release(replaced);

    // Being made while the loader, idle, waits for it: only the last file,
    // made after it, is still to be given out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->pendingCount() == 2; })) << list->pendingCount();
    ASSERT_TRUE(list->waitForThumbnail(10000, ahead + 2));
    // Its wake-up comes and goes.
    QTest::qWait(50);
    paste({"g.png"});
    EXPECT_EQ(m_scripted.ui.dialogsRun, 2);
    EXPECT_EQ(list->count(), ahead + 3);

    gate->releaseAll();
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->pendingCount() == 0; })) << list->pendingCount();
    ExpectEachItemHasItsOwnThumbnail();
    for (int i = 0; i < list->count(); ++i) {
        const QString name = list->itemName(i);
        const int times = name == QStringLiteral("f001.png") || name == QStringLiteral("g.png") ? 2 : 1;
        EXPECT_EQ(gate->starts(FileOf(i)), times) << qPrintable(name);
    }
}
