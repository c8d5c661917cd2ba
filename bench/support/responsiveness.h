#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>

// How the window answers while something happens: the longest wait of a 10 ms timer (events
// answered) and the frames drawn.
class Responsiveness
{
public:
    explicit Responsiveness(QQuickWindow *window)
    {
        QObject::connect(window, &QQuickWindow::frameSwapped, &m_timer, [this] { ++frames; });
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            longestStallMs = std::max(longestStallMs, double(m_tick.nsecsElapsed()) / 1e6);
            m_tick.start();
        });
    }
    void start()
    {
        frames = 0;
        longestStallMs = 0;
        m_tick.start();
        m_timer.start();
    }
    void stop() { m_timer.stop(); }

    int frames = 0;
    double longestStallMs = 0;

private:
    QTimer m_timer;
    QElapsedTimer m_tick;
};
