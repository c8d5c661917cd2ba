#pragma once

#include "screens/common/player_opener.h"
#include "ui/navigator.h"

#include <QFuture>
#include <QList>
#include <QPointer>
#include <QPromise>

#include <memory>

namespace tavix::test {

// The playable of a player screen the navigator was asked to push, from the arguments of its
// pushRequested signal.
inline Playable pushedPlayable(const QList<QVariant> &pushRequest)
{
    return pushRequest.value(1).toMap().value(QStringLiteral("playable")).value<Playable>();
}

// Stands in for the player screens that states open, where no window shows them: records each
// open (also as the navigator's push request) and closes the screen at once, or when told.
class PlayerOpens
{
public:
    explicit PlayerOpens(bool closeAtOnce = true) : m_closeAtOnce(closeAtOnce)
    {
        PlayerOpener::instance()->setPush([this](const Playable &playable, Zapper *zapper) {
            opened.append(playable);
            zappers.append(zapper);
            Navigator::instance()->push(QStringLiteral("PlayerScreen"),
                                        PlayerOpener::screenProperties(playable, zapper));
            if (m_closeAtOnce)
                return QtFuture::makeReadyFuture();
            m_closing = std::make_unique<QPromise<void>>();
            m_closing->start();
            return m_closing->future();
        });
    }
    ~PlayerOpens()
    {
        close();
        PlayerOpener::instance()->setPush({});
    }
    PlayerOpens(const PlayerOpens &) = delete;
    PlayerOpens &operator=(const PlayerOpens &) = delete;

    // Closes the player screen that is open.
    void close()
    {
        if (m_closing)
            m_closing->finish();
        m_closing.reset();
    }

    QList<Playable> opened;
    // The zapper each was opened with, if any.
    QList<QPointer<Zapper>> zappers;

private:
    bool m_closeAtOnce;
    std::unique_ptr<QPromise<void>> m_closing;
};

} // namespace tavix::test
