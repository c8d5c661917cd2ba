#pragma once

#include <QSemaphore>
#include <QThreadPool>

namespace tavix::test {

// Holds every worker of Qt's global pool busy until release() (or the end of its life), so a
// test can see what a call does before its work on a worker has run.
class BusyWorkers
{
public:
    BusyWorkers() : m_pool(QThreadPool::globalInstance()), m_workers(m_pool->maxThreadCount())
    {
        for (int i = 0; i < m_workers; ++i)
            m_pool->start([this] {
                m_busy.release();
                m_gate.acquire();
            });
    }
    ~BusyWorkers()
    {
        release();
        m_pool->waitForDone();
    }
    BusyWorkers(const BusyWorkers &) = delete;
    BusyWorkers &operator=(const BusyWorkers &) = delete;

    // Every worker has started waiting.
    bool holding(int timeoutMs = 5000) { return m_busy.tryAcquire(m_workers, timeoutMs); }
    void release()
    {
        if (!m_released)
            m_gate.release(m_workers);
        m_released = true;
    }

private:
    QThreadPool *m_pool;
    int m_workers;
    QSemaphore m_gate;
    QSemaphore m_busy;
    bool m_released = false;
};

} // namespace tavix::test
