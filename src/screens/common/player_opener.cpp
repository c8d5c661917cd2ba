#include "screens/common/player_opener.h"

#include "core/async.h"
#include "ui/navigator.h"

#include <QTimer>

namespace tavix {

namespace {

// A player that is never released must not keep anything else silent for good.
constexpr int screenReleaseLimitMs = 10000;

// Runs then once future has finished or the time limit has passed, whichever comes first.
void afterAtMost(const QFuture<void> &future, QObject *context, std::function<void()> then)
{
    if (!future.isValid() || future.isFinished()) {
        then();
        return;
    }
    auto once = std::make_shared<bool>(false);
    auto run = [once, then = std::move(then)] {
        if (!std::exchange(*once, true))
            then();
    };
    deliver(future, context, run, [run](const TavixError &) { run(); });
    QTimer::singleShot(screenReleaseLimitMs, context, run);
}

} // namespace

PlayerOpener *PlayerOpener::instance()
{
    static PlayerOpener *opener = new PlayerOpener();
    return opener;
}

void PlayerOpener::setBackground(QObject *owner, Background background)
{
    m_backgroundOwner = owner;
    m_background = std::move(background);
}

void PlayerOpener::clearBackground(QObject *owner)
{
    if (m_backgroundOwner != owner)
        return;
    m_backgroundOwner.clear();
    m_background = {};
}

void PlayerOpener::watchScreenStream(QFuture<void> closed)
{
    if (m_open)
        m_screenStream = std::move(closed);
}

QVariantMap PlayerOpener::screenProperties(const Playable &playable, Zapper *zapper)
{
    QVariantMap properties{{QStringLiteral("playable"), QVariant::fromValue(playable)}};
    if (zapper)
        properties.insert(QStringLiteral("zapper"), QVariant::fromValue<QObject *>(zapper));
    return properties;
}

bool PlayerOpener::open(const Playable &playable, Zapper *zapper, QObject *context,
                        std::function<void()> closed)
{
    if (m_open)
        return false;
    m_open = true;
    ++m_generation;
    emit openChanged();

    const QPointer<QObject> closedContext(context);
    const QPointer<Zapper> steps(zapper);
    auto show = [this, playable, steps, closedContext, closed] {
        const QFuture<void> screenClosed =
            m_push ? m_push(playable, steps)
                   : Navigator::instance()->push(QStringLiteral("PlayerScreen"),
                                                 screenProperties(playable, steps));
        deliver(screenClosed, this, [=, this] { closedScreen(closedContext, closed); },
                [=, this](const TavixError &) { closedScreen(closedContext, closed); });
    };
    // The stream of a player screen closed a moment ago may still be open: it goes first.
    afterAtMost(m_screenStream, this, [this, show] {
        if (!m_backgroundOwner || !m_background.stop) {
            show();
            return;
        }
        // A stop that failed still lets the player open: the wait has its own time limit.
        deliver(m_background.stop(), this, show, [show](const TavixError &) { show(); });
    });
    return true;
}

bool PlayerOpener::openPrepared(Prepare prepare, QObject *context, std::function<void()> closed)
{
    if (m_open)
        return false;
    m_open = true;
    ++m_generation;
    emit openChanged();

    const QPointer<QObject> closedContext(context);
    auto show = [this, prepare = std::move(prepare), closedContext, closed] {
        const auto gone = [=, this] { closedScreen(closedContext, closed); };
        deliver(prepare(), this, [=, this](const Playable &playable) {
            const QFuture<void> screenClosed =
                m_push ? m_push(playable, nullptr)
                       : Navigator::instance()->push(QStringLiteral("PlayerScreen"),
                                                     screenProperties(playable));
            deliver(screenClosed, this, gone, [gone](const TavixError &) { gone(); });
        }, [gone](const TavixError &) { gone(); });
    };
    afterAtMost(m_screenStream, this, [this, show] {
        if (!m_backgroundOwner || !m_background.stop) {
            show();
            return;
        }
        deliver(m_background.stop(), this, show, [show](const TavixError &) { show(); });
    });
    return true;
}

void PlayerOpener::closedScreen(const QPointer<QObject> &context,
                                const std::function<void()> &closed)
{
    if (context && closed)
        closed();
    m_open = false;
    const bool silently = std::exchange(m_silentClose, false);
    emit openChanged();
    // The screen's player lets go of its stream only as it is released, a moment after the
    // screen has gone: the background plays again once that is done, unless another player
    // screen has opened meanwhile.
    const int generation = m_generation;
    afterAtMost(m_screenStream, this, [this, generation, silently] {
        if (m_open || generation != m_generation || !m_backgroundOwner)
            return;
        if (silently) {
            if (m_background.silence)
                m_background.silence();
        } else if (m_background.resume) {
            m_background.resume();
        }
    });
}

void PlayerOpener::keepBackgroundSilent()
{
    if (m_open)
        m_silentClose = true;
}

} // namespace tavix
