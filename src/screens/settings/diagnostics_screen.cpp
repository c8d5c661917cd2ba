/*
 * Gathers facts about the panel, the playing stream and the program into titled rows, for the page
 * and for the clipboard. A timer and the followed player's factsChanged both end in changed(), on
 * which QML reads the properties again. Rows aren't stored: rowList() builds them anew from the
 * session, the player and the program whenever asked. rows() and text() both go through it, so the
 * page and the copied text share order and wording.
 */
#include "screens/settings/diagnostics_screen.h"

#include "core/program_build.h"
#include "player/mpv_player.h"
#include "player/now_playing.h"
#include "services/account_info.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QUrl>

namespace tavix {

DiagnosticsScreenState::DiagnosticsScreenState(QObject *parent) : QObject(parent)
{
    m_refresh.setInterval(refreshMs);
    connect(&m_refresh, &QTimer::timeout, this, [this] {
        // Asked again on each tick, since another player may have taken over in the meantime.
        // m_player is a QPointer and turns null when its player is destroyed, hence the check
        // after it.
        follow(NowPlaying::instance()->player());
        if (m_player)
            m_player->readFacts();
        // The round trip and the clock are ours to read again.
        emit changed();
    });
    m_refresh.start();
    // Done once right away, so the page needn't wait a full interval for its first facts.
    follow(NowPlaying::instance()->player());
    if (m_player)
        m_player->readFacts();
}

void DiagnosticsScreenState::setContext(AreaContext *context)
{
    if (context == m_context)
        return;
    m_context = context;
    emit contextChanged();
    // The panel's rows are read through the context, so they change with it.
    emit changed();
}

void DiagnosticsScreenState::follow(MpvPlayer *player)
{
    if (player == m_player)
        return;
    // Cut first, so a player no longer followed can't trigger changed(). On the first call the
    // connection is still empty and disconnecting it does nothing.
    disconnect(m_factsConnection);
    m_player = player;
    if (player)
        m_factsConnection =
            connect(player, &MpvPlayer::factsChanged, this, &DiagnosticsScreenState::changed);
    emit changed();
}

QString DiagnosticsScreenState::shownAddress(const QString &baseUrl)
{
    const QUrl url(baseUrl);
    // A text without a scheme can be read by QUrl as a bare path; it then has no host and is shown
    // as unknown.
    if (!url.isValid() || url.host().isEmpty())
        return tr("Unknown");
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery |
                        QUrl::RemoveFragment)
        .toString();
}

std::optional<qint64> DiagnosticsScreenState::clockOffset(const PanelValue &serverInfo,
                                                          qint64 receivedAt)
{
    const auto panelTime = AccountInfo::unixTime(serverInfo.member("timestamp_now"));
    if (!panelTime)
        return std::nullopt;
    // Both sides are seconds since the epoch, so receivedAt has to be in seconds too: a panel time
    // of 1000 received at 990 gives 10, ahead.
    return panelTime->toSecsSinceEpoch() - receivedAt;
}

QList<DiagnosticsScreenState::Row> DiagnosticsScreenState::rowList() const
{
    const QString unknown = tr("Unknown");
    QList<Row> rows;
    auto heading = [&](const QString &title) { rows.append({true, title, {}}); };
    // An empty value is shown as "Unknown", so the code below passes an empty string for whatever
    // it couldn't find out.
    auto row = [&](const QString &title, const QString &value) {
        rows.append({false, title, value.isEmpty() ? unknown : value});
    };

    heading(tr("Panel"));
    const TavixSessionPtr session = m_context ? m_context->session() : TavixSessionPtr();
    // Without a session the address comes from panelBaseUrl(), and the zone, clock and connection
    // rows are left out.
    row(tr("Address"), shownAddress(session ? session->credentials().baseUrl() : panelBaseUrl()));
    if (session) {
        const PanelValue zone = session->serverInfo().member("timezone");
        // The zone's name as the panel sent it comes first; the zone the session works with stands
        // in when that isn't a string.
        row(tr("Time zone"), zone.isString() ? zone.shownTextForm().trimmed()
                                             : QString::fromUtf8(session->panelZone().id()));
        const auto offset = clockOffset(session->serverInfo(), session->receivedAt());
        QString clock;
        // The wording carries the direction, so the sign is dropped: -90 becomes 90 seconds
        // behind. The number is capped at INT_MAX because tr() takes its count as an int. Without
        // an offset the text stays empty and shows as unknown.
        if (offset && *offset == 0)
            clock = tr("Same as this computer's");
        else if (offset && *offset > 0)
            clock = tr("%n second(s) ahead of this computer's", nullptr, int(std::min<qint64>(*offset, INT_MAX)));
        else if (offset)
            clock = tr("%n second(s) behind this computer's", nullptr, int(std::min<qint64>(-*offset, INT_MAX)));
        row(tr("Panel clock"), clock);
    }
    // A value of -1 means there is no time to show, while 0 is a real one and appears as "0 ms".
    const qint64 roundTrip = m_context && m_context->api() ? m_context->api()->lastRoundTripMs() : -1;
    row(tr("Last request's round trip"),
        roundTrip >= 0 ? tr("%1 ms").arg(roundTrip) : QString());
    if (session) {
        const AccountInfo account = AccountInfo::read(session->userInfo());
        auto count = [&](const std::optional<qint64> &n) {
            return n ? QString::number(*n) : unknown;
        };
        row(tr("Connections"), tr("%1 in use of %2 allowed")
                                   .arg(count(account.activeConnections), count(account.maxConnections)));
    }

    heading(tr("Playing now"));
    const QMap<QByteArray, QString> facts =
        m_player && m_player->loaded() ? m_player->facts() : QMap<QByteArray, QString>();
    if (!m_player || !m_player->loaded()) {
        row(tr("Stream"), tr("Nothing plays"));
    } else {
        row(tr("Container"), facts.value("file-format"));
        row(tr("Video codec"), facts.value("video-codec"));
        row(tr("Audio codec"), facts.value("audio-codec-name"));
        const QString width = facts.value("width");
        const QString height = facts.value("height");
        row(tr("Resolution"),
            width.isEmpty() || height.isEmpty() ? QString() : width + u'\u00d7' + height);
        // Bits become rounded kilobits: 1234567 gives 1235 kbit/s. A missing fact, an unreadable
        // one or 0 gives an empty text, thus "Unknown".
        auto bitrate = [&](const QByteArray &name) {
            bool ok = false;
            const double bits = facts.value(name).toDouble(&ok);
            return ok && bits > 0 ? tr("%1 kbit/s").arg(qRound64(bits / 1000)) : QString();
        };
        row(tr("Video bitrate"), bitrate("video-bitrate"));
        row(tr("Audio bitrate"), bitrate("audio-bitrate"));
        const QString hwdec = facts.value("hwdec-current");
        // A missing fact counts as not in use here, rather than as unknown.
        row(tr("Hardware decoding"),
            hwdec.isEmpty() || hwdec == u"no" ? tr("Not in use") : tr("In use (%1)").arg(hwdec));
        // One counter alone is enough for the row, the other then reading 0; with neither the row
        // says "Unknown".
        row(tr("Dropped frames"),
            facts.contains("frame-drop-count") || facts.contains("decoder-frame-drop-count")
                ? tr("%1 by the output, %2 by the decoder")
                      .arg(facts.value("frame-drop-count", QStringLiteral("0")),
                           facts.value("decoder-frame-drop-count", QStringLiteral("0")))
                : QString());
    }

    heading(tr("Program"));
    row(tr("Version"), programBuild().isEmpty() ? QCoreApplication::applicationVersion()
                                                : programBuild());
    row(tr("Qt"), QString::fromLatin1(qVersion()));
    // Read from the player even when nothing is loaded, unlike the facts above. Without a player
    // the client API's version can still be shown alone.
    QString mpv = m_player ? m_player->facts().value("mpv-version") : QString();
    if (const QString api = MpvPlayer::clientApiVersion(); !api.isEmpty())
        mpv = (mpv.isEmpty() ? QString() : mpv + QStringLiteral(", ")) +
              tr("client API %1").arg(api);
    row(tr("libmpv"), mpv);
    return rows;
}

QVariantList DiagnosticsScreenState::rows() const
{
    QVariantList list;
    for (const Row &r : rowList())
        list.append(QVariantMap{{QStringLiteral("heading"), r.heading},
                                {QStringLiteral("title"), r.title},
                                {QStringLiteral("value"), r.value}});
    return list;
}

QString DiagnosticsScreenState::text() const
{
    QStringList lines;
    for (const Row &r : rowList()) {
        if (r.heading) {
            // A blank line parts the sections, but none goes before the first heading.
            if (!lines.isEmpty())
                lines.append(QString());
            lines.append(r.title);
        } else {
            lines.append(QStringLiteral("%1: %2").arg(r.title, r.value));
        }
    }
    return lines.join(u'\n') + u'\n';
}

void DiagnosticsScreenState::copy()
{
    // Only a program with a window system has a clipboard.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text());
}

} // namespace tavix
