#include "screens/shell/shell_screen.h"

#include "services/account_info.h"
#include "services/app_settings.h"
#include "ui/navigator.h"
#include "services/preference_store.h"
#include "services/translation.h"

namespace tavix {

ShellScreenState::ShellScreenState(QObject *parent)
    : QObject(parent), m_api(new XtreamApi(this)), m_context(new AreaContext(m_api, this))
{
    // The store is the truth: what a login finds there shows once read. A failed read keeps
    // what Settings holds.
    Settings::instance()->load();
    // A channel chosen in the one search previews in Live TV, which comes forward; films and
    // series open screens of their own over the shell.
    connect(m_context, &AreaContext::openAsked, this, [this](FavoriteKind kind) {
        if (kind == FavoriteKind::Live)
            setSelectedIndex(0);
    });
    connect(m_context->recordings(), &RecordingSchedule::due, this,
            &ShellScreenState::startRecording);
    connect(Translation::instance(), &Translation::changed, this, [this] {
        if (m_expiryDaysShown)
            emit expiryWarningChanged();
    });
}

ShellScreenState::~ShellScreenState()
{
    m_api->close();
}

void ShellScreenState::setSession(const QVariant &session)
{
    m_session = session.value<TavixSessionPtr>();
    m_context->setSession(m_session);
    // The guide comes in the background: the kept one at once, a fresh one when it is stale.
    if (m_session)
        m_context->guide()->start(m_session);
    else
        m_context->guide()->stop();
    emit sessionChanged();
    checkExpiry(QDateTime::currentDateTime());
}

QString ShellScreenState::expiryWarningText(qint64 daysLeft)
{
    if (daysLeft <= 0)
        return tr("Your subscription ends today");
    return tr("Your subscription ends in %n day(s)", nullptr, int(daysLeft));
}

QString ShellScreenState::expiryWarningKey(const QString &subscriberKey)
{
    return QStringLiteral("tavix.expiryWarningShown/") + subscriberKey;
}

QString ShellScreenState::expiryWarning() const
{
    return m_expiryDaysShown ? expiryWarningText(*m_expiryDaysShown) : QString();
}

void ShellScreenState::checkExpiry(const QDateTime &now)
{
    const std::optional<qint64> days =
        m_session ? AccountInfo::read(m_session->userInfo()).daysLeft(now) : std::nullopt;
    if (!days || *days > expiryWarningDays) {
        m_expiryCheck.invalidate();
        if (std::exchange(m_expiryDaysShown, std::nullopt))
            emit expiryWarningChanged();
        return;
    }
    const QString key = expiryWarningKey(m_session->credentials().subscriberKey());
    const QString today = now.toLocalTime().date().toString(Qt::ISODate);
    deliverLatest(
        PreferenceStore().readText(key), this, m_expiryCheck,
        [this, key, today, days](const std::optional<QString> &shownOn) {
            if (shownOn == today)
                return;
            m_expiryDaysShown = days;
            emit expiryWarningChanged();
            // Kept as shown once on screen; a failed write only means it may come again today.
            (void)PreferenceStore().writeText(key, today);
        },
        // A store that cannot be read: better a warning twice than none.
        [this, days](const TavixError &) {
            m_expiryDaysShown = days;
            emit expiryWarningChanged();
        });
}

void ShellScreenState::dismissExpiryWarning()
{
    m_expiryCheck.invalidate();
    if (std::exchange(m_expiryDaysShown, std::nullopt))
        emit expiryWarningChanged();
}

void ShellScreenState::setSelectedIndex(int index)
{
    if (index < 0 || index > 4 || index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    emit selectedIndexChanged();
}

void ShellScreenState::startRecording(const ScheduledRecording &recording)
{
    if (!m_session)
        return;
    // Recording needs the stream of its channel, and the one open may be the only one allowed.
    if (m_context->opener()->isOpen()) {
        m_asked = recording;
        emit recordingAsked(recording.title);
        return;
    }
    openToRecord(recording);
}

void ShellScreenState::recordAsked()
{
    if (!m_asked)
        return;
    const ScheduledRecording recording = *std::exchange(m_asked, std::nullopt);
    PlayerOpener *opener = m_context->opener();
    if (!opener->isOpen()) {
        openToRecord(recording);
        return;
    }
    // The player screen open goes first; the channel opens once its stream is closed.
    disconnect(m_waitForClose);
    m_waitForClose = connect(opener, &PlayerOpener::openChanged, this, [this, recording] {
        if (m_context->opener()->isOpen())
            return;
        disconnect(m_waitForClose);
        openToRecord(recording);
    });
    Navigator::instance()->pop();
}

void ShellScreenState::openToRecord(const ScheduledRecording &recording)
{
    if (!m_session || recording.stop <= QDateTime::currentSecsSinceEpoch())
        return;
    PlayerOpener *opener = m_context->opener();
    opener->setRecordOrder({recording.title, recording.stop});
    const Playable channel{recording.channelName,
                           m_session->credentials().liveStreamUri(recording.streamId), true, {},
                           {}, {}};
    if (!opener->open(channel))
        opener->takeRecordOrder();
}

} // namespace tavix
