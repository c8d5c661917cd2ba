#pragma once

#include "screens/player/player_opener.h"
#include "ui/navigator.h"

#include <QFuture>
#include <QList>
#include <QPromise>
#include <QVariantMap>

#include <memory>

namespace tavix::test {

// Stands in for the player screens that states open, where no window shows them: records each
// open (also as the navigator's push request) and closes the screen at once, or when told.
class PlayerOpens
{
public:
    explicit PlayerOpens(bool closeAtOnce = true) : m_closeAtOnce(closeAtOnce)
    {
        PlayerOpener::instance()->setPush([this](const QVariantMap &arguments) {
            opened.append(arguments);
            Navigator::instance()->push(QStringLiteral("PlayerScreen"), arguments);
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

    QList<QVariantMap> opened;

private:
    bool m_closeAtOnce;
    std::unique_ptr<QPromise<void>> m_closing;
};

} // namespace tavix::test
