#include "services/texts.h"

#include "services/app_settings.h"
#include "ui/translation.h"

#include <QCoreApplication>
#include <QQmlEngine>

namespace tavix {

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
    QQmlEngine::setObjectOwnership(t, QQmlEngine::CppOwnership);
    return t;
}

const QString &Texts::code() const
{
    return Settings::instance()->language();
}

QString Texts::text(const QString &key) const
{
    const char *source = textSource(key);
    return source ? QCoreApplication::translate("Texts", source) : key;
}

} // namespace tavix
