#include "player/now_playing.h"

#include <algorithm>

namespace tavix {

namespace {

// Only a web picture, and none that carries a user's name or password in its address.
QUrl shownArt(const QUrl &art)
{
    if (art.isEmpty())
        return {};
    const QUrl web = webImageAddress(art.toString());
    return web.userInfo().isEmpty() ? web : QUrl();
}

} // namespace

NowPlaying *NowPlaying::instance()
{
    // Never deleted, so owners destroyed late in shutdown can still reach it.
    static NowPlaying *nowPlaying = new NowPlaying();
    return nowPlaying;
}

const NowPlaying::Source *NowPlaying::current() const
{
    // An owner or player already gone counts for nothing until it is forgotten.
    for (auto it = m_sources.rbegin(); it != m_sources.rend(); ++it)
        if (it->owner && it->player)
            return &*it;
    return nullptr;
}

void NowPlaying::show(QObject *owner, MpvPlayer *player, Track track, Controls controls)
{
    if (!owner || !player)
        return;
    // Looked up before the erase below: an owner shown earlier still has its destroyed()
    // connection, and a second one would run forget() twice.
    const bool known = std::any_of(m_sources.begin(), m_sources.end(),
                                   [owner](const Source &s) { return s.owner == owner; });
    // Erasing before pushing moves a known owner to the top: with A then B shown, show(A) leaves
    // B, A. Entries whose owner has died are swept out as well.
    std::erase_if(m_sources, [owner](const Source &s) { return !s.owner || s.owner == owner; });
    track.art = shownArt(track.art);
    m_sources.push_back({owner, player, std::move(track), std::move(controls)});
    if (!known)
        connect(owner, &QObject::destroyed, this, [this, owner] { forget(owner); });
    ++m_trackNumber;
    m_lastOnAir = onAir();
    emit changed();
}

void NowPlaying::update(QObject *owner, Track track)
{
    // An owner that was never shown is ignored without a signal. A source below the top is updated
    // too, and still raises the track number.
    for (Source &source : m_sources)
        if (source.owner == owner) {
            track.art = shownArt(track.art);
            source.track = std::move(track);
            ++m_trackNumber;
            m_lastOnAir = onAir();
            emit changed();
            return;
        }
}

void NowPlaying::withdraw(QObject *owner)
{
    const auto before = m_sources.size();
    std::erase_if(m_sources, [owner](const Source &s) { return !s.owner || s.owner == owner; });
    if (m_sources.size() == before)
        return;
    // A later show() by this owner finds it unknown and connects again, so the old connection must
    // go now.
    disconnect(owner, &QObject::destroyed, this, nullptr);
    ++m_trackNumber;
    m_lastOnAir = onAir();
    emit changed();
}

void NowPlaying::forget(QObject *owner)
{
    // owner is being destroyed: only its address is compared, never used.
    const auto before = m_sources.size();
    // QPointers are cleared before destroyed() is emitted, so the entry is found by its null
    // owner.
    std::erase_if(m_sources, [owner](const Source &s) { return !s.owner || s.owner == owner; });
    if (m_sources.size() == before)
        return;
    ++m_trackNumber;
    m_lastOnAir = onAir();
    emit changed();
}

MpvPlayer *NowPlaying::player() const
{
    const Source *source = current();
    return source ? source->player.data() : nullptr;
}

const NowPlaying::Track &NowPlaying::track() const
{
    // Static so that the returned reference stays valid. A reference to a source's track lasts
    // only until the sources next change.
    static const Track none;
    const Source *source = current();
    return source ? source->track : none;
}

bool NowPlaying::canStep() const
{
    const Source *source = current();
    return source && source->controls.step && source->controls.canStep &&
           source->controls.canStep();
}

bool NowPlaying::step(int delta)
{
    // The step may show another source or update this one: work on a copy of the call.
    const Source *source = current();
    if (!source || !canStep())
        return false;
    const auto step = source->controls.step;
    return step(delta);
}

bool NowPlaying::canStop() const
{
    const Source *source = current();
    return source && source->controls.stop;
}

void NowPlaying::stop()
{
    const Source *source = current();
    if (!source || !source->controls.stop)
        return;
    const auto stop = source->controls.stop;
    const QPointer<QObject> owner = source->owner;
    stop();
    // Stopped, the source plays nothing more even while it is still going (a player screen
    // closing): the one before it, or nothing, is what the desktop sees from now on.
    withdraw(owner);
}

void NowPlaying::setOnAir(OnAir lookup)
{
    m_onAir = std::move(lookup);
    onAirChanged();
}

QString NowPlaying::onAir() const
{
    const Source *source = current();
    if (!m_onAir || !source || !source->track.live || source->track.channel.isMissing())
        return {};
    return m_onAir(source->track.channel);
}

void NowPlaying::onAirChanged()
{
    QString now = onAir();
    // An unchanged answer emits nothing. A changed one leaves the track number alone, since the
    // track itself is the same.
    if (now == m_lastOnAir)
        return;
    m_lastOnAir = std::move(now);
    emit changed();
}

} // namespace tavix
