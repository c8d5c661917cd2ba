/*
 * Looks up the interface's fixed labels by key and serves them to QML from one object. tavixText()
 * finds the key in a table and translates its English source; Texts calls it with the language of
 * the current catalogue and passes on the catalogue's change signal, so that bindings read their
 * labels again.
 */
#include "services/texts.h"

#include "core/wording.h"
#include "services/app_settings.h"
#include "services/translation.h"

#include <QQmlEngine>

namespace tavix {

namespace {

struct KeyedLabel
{
    const char16_t *key;
    const char *source; // in the catalogues' context "Texts"
};

// The macro only marks the strings for the catalogues; they are translated at each lookup.
constexpr KeyedLabel keyedLabels[] = {
    {u"live", QT_TRANSLATE_NOOP("Texts", "Live TV")},
    {u"movies", QT_TRANSLATE_NOOP("Texts", "Movies")},
    {u"series", QT_TRANSLATE_NOOP("Texts", "Series")},
    {u"favorites", QT_TRANSLATE_NOOP("Texts", "Favorites")},
    {u"settings", QT_TRANSLATE_NOOP("Texts", "Settings")},
    {u"logout", QT_TRANSLATE_NOOP("Texts", "Log out")},
    {u"account", QT_TRANSLATE_NOOP("Texts", "TAVIX IPTV account")},
    {u"language", QT_TRANSLATE_NOOP("Texts", "Language")},
};

} // namespace

QString tavixText(const QString &language, const QString &key)
{
    for (const KeyedLabel &label : keyedLabels) {
        if (key != QStringView(label.key))
            continue;
        const QString text = Translation::translate(language, "Texts", label.source);
        return text.isEmpty() ? QString::fromUtf8(label.source) : text;
    }
    return key;
}

Texts::Texts(QObject *parent) : QObject(parent)
{
    // After the catalogue is swapped, not when the choice is stored: bindings read it at once.
    connect(Translation::instance(), &Translation::changed, this, &Texts::changed);
}

Texts *Texts::instance()
{
    static Texts *texts = new Texts();
    return texts;
}

Texts *Texts::create(QQmlEngine *, QJSEngine *)
{
    Texts *t = instance();
    // The object is shared with C++ callers of instance(), so the QML engine must not delete it.
    QQmlEngine::setObjectOwnership(t, QQmlEngine::CppOwnership);
    return t;
}

const QString &Texts::code() const
{
    return Settings::instance()->language();
}

QString Texts::text(const QString &key) const
{
    // Takes the catalogue's code, not the one stored in Settings, as the two can differ until the
    // catalogue is swapped.
    return tavixText(Translation::instance()->code(), key);
}

QString Texts::fill(const QString &text, const QStringList &values) const
{
    return fillPlaceMarkers(text, values);
}

} // namespace tavix
