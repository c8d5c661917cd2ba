#include "services/texts.h"

#include "services/app_settings.h"

#include <QQmlEngine>

namespace tavix {

Texts::Texts(QObject *parent) : QObject(parent)
{
    connect(Settings::instance(), &Settings::languageChanged, this, &Texts::changed);
}

Texts *Texts::instance()
{
    static Texts *texts = new Texts();
    return texts;
}

Texts *Texts::create(QQmlEngine *, QJSEngine *)
{
    Texts *t = instance();
    QQmlEngine::setObjectOwnership(t, QQmlEngine::CppOwnership);
    return t;
}

const QString &Texts::code() const
{
    return Settings::instance()->language();
}

QString Texts::text(const QString &key) const
{
    return tavixText(code(), key);
}

} // namespace tavix
