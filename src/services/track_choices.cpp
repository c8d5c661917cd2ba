/*
 * Keeps the audio and subtitle languages chosen for a channel or series as two separate entries in
 * the preference store. channelKey() and seriesKey() build the key that callers pass to the read
 * and remember methods, which add the kind of entry to it. sameLanguage() touches no storage and
 * only compares two codes.
 */
#include "services/track_choices.h"

#include "services/preference_store.h"

#include <QCryptographicHash>
#include <QLocale>
#include <QRegularExpression>

namespace tavix {

namespace {

// A panel's id goes into a settings key only as letters, digits, '-' and '_' (any other id,
// a long or odd one, by its hash), so that no id can reach into another key.
QString keyPart(const QString &id)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]{1,40}$"));
    if (plain.match(id).hasMatch())
        return id;
    // Taken for an id such as "a/b" or an empty one; the result is 40 hex digits, which fit the
    // pattern above.
    return QString::fromLatin1(
        QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha1).toHex());
}

QString member(const QString &key, const char *kind)
{
    return QStringLiteral("tavix.tracks/") + key + u'/' + QLatin1String(kind);
}

QFuture<void> store(const QString &key, const QString &language)
{
    const PreferenceStore preferences;
    return language.isEmpty() ? preferences.remove(key) : preferences.writeText(key, language);
}

} // namespace

QString TrackChoices::channelKey(const QString &subscriberKey, const QString &streamId)
{
    // The prefix keeps channel 12 and series 12 of one subscriber apart.
    return subscriberKey + QStringLiteral("/channel-") + keyPart(streamId);
}

QString TrackChoices::seriesKey(const QString &subscriberKey, const QString &seriesId)
{
    return subscriberKey + QStringLiteral("/series-") + keyPart(seriesId);
}

QFuture<TrackChoices::Choice> TrackChoices::read(const QString &key) const
{
    const PreferenceStore preferences;
    const QString subtitleKey = member(key, "subtitle");
    // The reads run one after the other, and the callbacks hold copies, since this function has
    // returned by then.
    return andThen(preferences.readText(member(key, "audio")),
                   [preferences, subtitleKey](const std::optional<QString> &audio) {
                       return andThen(preferences.readText(subtitleKey),
                                      [audio](const std::optional<QString> &subtitle) {
                                          return Choice{audio.value_or(QString()),
                                                        subtitle.value_or(QString())};
                                      });
                   });
}

QFuture<void> TrackChoices::rememberAudio(const QString &key, const QString &language) const
{
    return store(member(key, "audio"), language);
}

QFuture<void> TrackChoices::rememberSubtitle(const QString &key, const QString &language) const
{
    return store(member(key, "subtitle"), language);
}

bool TrackChoices::sameLanguage(const QString &a, const QString &b)
{
    // Without this, two empty codes would compare equal, and no choice would match a track without
    // a language.
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (a.compare(b, Qt::CaseInsensitive) == 0)
        return true;
    const QLocale::Language la = QLocale::codeToLanguage(a.toLower());
    // Codes unknown to QLocale come back as AnyLanguage, so two different unknown ones must not
    // count as a match.
    return la != QLocale::AnyLanguage && la == QLocale::codeToLanguage(b.toLower());
}

} // namespace tavix
